// The window registry: every window created under its own name, found by its
// layout entry and by the blocks that open it, and the run's feeds it
// installs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "app/WindowRegistry.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "model/LayoutTables.h"
#include "program_fixture.h"
#include "tests/support/display_feeds.h"

namespace {

using WindowRegistryTest = ProgramTest;

// Checks the registry's rows against the windows and tables they must agree with. The first two
// tests follow a row or block to its window through the lookup functions and demand that names,
// layout indexes and settings windows resolve as the tables say. The other two compare the
// registry and the installed feeds with expected lists, position by position, so adding, removing
// or reordering a row means editing the matching list as well. Both compare the lengths first,
// because the loops index the two lists together.
TEST_F(WindowRegistryTest, EveryWindowIsCreatedUnderItsNameAndHoldsOneLayoutEntry) {
  std::set<int> layoutEntries;
  for (const WindowRow& row : WindowRegistry()) {
    SCOPED_TRACE(row.Global);
    TForm* window = row.Form();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(window->Name), row.Global);
    EXPECT_EQ(Application->FindComponent(row.Global), window);
    EXPECT_EQ(WindowAtLayoutIndex(row.LayoutIndex), window);
    // insert reports false for an index already seen, so two windows sharing a layout entry fail
    // here.
    EXPECT_TRUE(layoutEntries.insert(row.LayoutIndex).second);
  }
  std::set<int> tableEntries;
  for (const LayoutWindowEntry& entry : kLayoutWindows) tableEntries.insert(entry.Index);
  // Equal sets rule out both a window whose index is not in the layout table and a table entry
  // that no window holds.
  EXPECT_EQ(layoutEntries, tableEntries);
  // This index belongs to no window, and the lookup must answer null rather than some default
  // window.
  EXPECT_EQ(WindowAtLayoutIndex(LayoutIndex::NeuroServerBlock), nullptr);
}

TEST_F(WindowRegistryTest, EveryBlockWithAWindowOpensItAndFamiliesKnowTheirNumber) {
  for (const BlockType& block : BlockTypeTable()) {
    SCOPED_TRACE(block.Name);
    TForm* window = PropertiesWindow(block.SettingsWindow);
    // Compares two truth values, so a block marked None that gets a window fails just like a block
    // whose window is not found.
    EXPECT_EQ(window != nullptr, block.SettingsWindow != BlockWindow::None);
  }
  // Family members count from 1, so the third spectrum window carries Index 3.
  EXPECT_EQ(PropertiesWindow(BlockWindow::SpectrumForm3), SpectrumForm3);
  EXPECT_EQ(SpectrumForm3->Index, 3);
  EXPECT_EQ(TimeLineForm2->Index, 2);
  EXPECT_EQ(TimeLineForm2->Width, 748);
}

// Creation order (the first window becomes the main window), layout entries,
// the windows Properties opens and the source types each window re-reads
// the store for keep these exact values.
TEST_F(WindowRegistryTest, RowsKeepTheirOrderEntriesWindowsAndRefreshRanges) {
  using W = BlockWindow;
  // The full range of a 32-bit integer, used for windows whose refresh is not tied to particular
  // source types.
  constexpr std::int32_t kAll0 = INT32_MIN, kAll1 = INT32_MAX;
  struct Row {
    const char* global;
    int layoutIndex;
    BlockWindow properties;
    // Whether the row has a refresh function; rows without one expect 0 and 0 as their range.
    bool refreshed;
    // The three narrow ranges below do not overlap: 1 to 6, 7 to 9, and 10 alone.
    std::int32_t first, last;
  };
  // clang-format off
  const Row expected[] = {
      {"VareliumForm",    106, W::None,            false, 0, 0},
      {"AvgForm",         122, W::AvgForm,         true,  kAll0, kAll1},
      {"BallForm",         90, W::None,            false, 0, 0},
      {"BarsForm1",        91, W::BarsForm1,       true,  kAll0, kAll1},
      {"BarsForm2",        92, W::BarsForm2,       true,  kAll0, kAll1},
      {"BarsForm3",        93, W::BarsForm3,       true,  kAll0, kAll1},
      {"BarsForm4",        94, W::BarsForm4,       true,  kAll0, kAll1},
      {"BPForm",           95, W::BPForm,          true,  kAll0, kAll1},
      {"CompareForm",      96, W::CompareForm,     true,  kAll0, kAll1},
      {"DesignForm",       97, W::None,            false, 0, 0},
      {"EEGCursorForm",    98, W::EEGCursorForm,   false, 0, 0},
      {"EMGSourceForm",   129, W::EMGSourceForm,   false, 0, 0},
      {"EyeCursorForm",    99, W::EyeCursorForm,   false, 0, 0},
      {"FreqCntrForm1",   100, W::FreqCntrForm1,   false, 0, 0},
      {"FreqCntrForm2",   101, W::FreqCntrForm2,   false, 0, 0},
      {"GraphForm",       102, W::GraphForm,       true,  kAll0, kAll1},
      {"LPForm",          103, W::LPForm,          true,  kAll0, kAll1},
      {"MidiForm",        104, W::MidiForm,        true,  kAll0, kAll1},
      {"MuxSourceForm",   105, W::MuxSourceForm,   true,  7, 9},
      {"NeuroServerForm", 123, W::NeuroServerForm, true,  kAll0, kAll1},
      {"RewardForm",      107, W::RewardForm,      true,  kAll0, kAll1},
      {"SpectrumForm1",   110, W::SpectrumForm1,   true,  kAll0, kAll1},
      {"SpectrumForm2",   111, W::SpectrumForm2,   true,  kAll0, kAll1},
      {"SpectrumForm3",   112, W::SpectrumForm3,   true,  kAll0, kAll1},
      {"SpectrumForm4",   113, W::SpectrumForm4,   true,  kAll0, kAll1},
      {"SuppressForm",    114, W::SuppressForm,    true,  kAll0, kAll1},
      {"SoundForm",       108, W::SoundForm,       true,  kAll0, kAll1},
      {"SourceForm",      109, W::SourceForm,      true,  1, 6},
      {"TestGenForm",     115, W::TestGenForm,     true,  10, 10},
      {"TimeLineForm1",   116, W::TimeLineForm1,   true,  kAll0, kAll1},
      {"TimeLineForm2",   117, W::TimeLineForm2,   true,  kAll0, kAll1},
      {"VocabularyForm",  127, W::None,            false, 0, 0},
      {"VoiceCursorForm", 125, W::VoiceCursorForm, false, 0, 0},
      {"WaterfallForm1",  118, W::WaterfallForm1,  true,  kAll0, kAll1},
      {"WaterfallForm2",  119, W::WaterfallForm2,  true,  kAll0, kAll1},
      {"WaterfallForm3",  120, W::WaterfallForm3,  true,  kAll0, kAll1},
      {"WaterfallForm4",  121, W::WaterfallForm4,  true,  kAll0, kAll1},
  };
  // clang-format on
  const auto rows = WindowRegistry();
  ASSERT_EQ(rows.size(), std::size(expected));
  // The main window must be the first row's, so putting another row in front would break this
  // check.
  EXPECT_EQ(Application->MainForm, rows.front().Form());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& e = expected[i];
    const WindowRow& row = rows[i];
    SCOPED_TRACE(e.global);
    EXPECT_STREQ(row.Global, e.global);
    EXPECT_EQ(row.LayoutIndex, e.layoutIndex);
    EXPECT_EQ(row.Properties, e.properties);
    // Only the presence of the function is compared, not which function it is.
    EXPECT_EQ(row.Refresh != nullptr, e.refreshed);
    EXPECT_EQ(row.RefreshFor.First, e.first);
    EXPECT_EQ(row.RefreshFor.Last, e.last);
  }
}

// The program's feeds run in the order, with the blocks, guards, run
// switches and modes that the run's own suites drive.
TEST_F(WindowRegistryTest, InstalledFeedsMatchTheRunSuitesFeeds) {
  const auto& expected = test_support::kDisplayFeeds;
  ASSERT_EQ(InstalledFeedCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < InstalledFeedCount(); ++i) {
    const FeedRow& row = InstalledFeed(i);
    SCOPED_TRACE(expected[i].Operation);
    EXPECT_STREQ(row.Operation, expected[i].Operation);
    EXPECT_EQ(row.Block, expected[i].Block);
    EXPECT_EQ(row.Guard, expected[i].Guard);
    EXPECT_EQ(row.Mode, expected[i].Mode);
    // The run suites record the window feeds; the program draws them.
    if (expected[i].Run != nullptr) {
      // Checked one way: where the expected row has no Run, whatever the installed row holds
      // passes.
      EXPECT_NE(row.Run, nullptr);
    }
    EXPECT_EQ(row.RunSwitch, expected[i].RunSwitch);
  }
}

}  // namespace
