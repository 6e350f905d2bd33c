// The window registry: every window created under its own name, found by its
// layout entry and by the blocks that open it, and the run's feeds it
// installs.
#include <gtest/gtest.h>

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

TEST_F(WindowRegistryTest, EveryWindowIsCreatedUnderItsNameAndHoldsOneLayoutEntry) {
  std::set<int> layoutEntries;
  for (const WindowRow& row : WindowRegistry()) {
    SCOPED_TRACE(row.Global);
    TForm* window = row.Form();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(window->Name), row.Global);
    EXPECT_EQ(Application->FindComponent(row.Global), window);
    EXPECT_EQ(WindowAtLayoutIndex(row.LayoutIndex), window);
    EXPECT_TRUE(layoutEntries.insert(row.LayoutIndex).second);
  }
  std::set<int> tableEntries;
  for (const LayoutWindowEntry& entry : kLayoutWindows) tableEntries.insert(entry.Index);
  EXPECT_EQ(layoutEntries, tableEntries);
  EXPECT_EQ(WindowAtLayoutIndex(LayoutIndex::NeuroServerBlock), nullptr);
}

TEST_F(WindowRegistryTest, EveryBlockWithAWindowOpensItAndFamiliesKnowTheirNumber) {
  for (const BlockType& block : BlockTypeTable()) {
    SCOPED_TRACE(block.Name);
    TForm* window = PropertiesWindow(block.SettingsWindow);
    EXPECT_EQ(window != nullptr, block.SettingsWindow != BlockWindow::None);
  }
  EXPECT_EQ(PropertiesWindow(BlockWindow::SpectrumForm3), SpectrumForm3);
  EXPECT_EQ(SpectrumForm3->Index, 3);
  EXPECT_EQ(TimeLineForm2->Index, 2);
  EXPECT_EQ(TimeLineForm2->Width, 748);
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
      EXPECT_NE(row.Run, nullptr);
    }
    EXPECT_EQ(row.RunSwitch != nullptr, expected[i].RunSwitch != nullptr);
  }
  // Each switch turned on alone: every row reads it as the run suites' row does.
  std::uint8_t* switches[] = {
      &Settings.Scope[1].Run,     &Settings.Scope[2].Run,     &Settings.FFT[1].Run,
      &Settings.FFT[2].Run,       &Settings.FFT[3].Run,       &Settings.FFT[4].Run,
      &Settings.ChartRun,         &Settings.Waterfall[1].Run, &Settings.Waterfall[2].Run,
      &Settings.Waterfall[3].Run, &Settings.Waterfall[4].Run, &Settings.EyeCursorRun};
  for (std::uint8_t* on : switches) {
    for (std::uint8_t* s : switches) *s = 0;
    *on = 1;
    for (int i = 0; i < InstalledFeedCount(); ++i) {
      const FeedRow& row = InstalledFeed(i);
      if (row.RunSwitch == nullptr || expected[i].RunSwitch == nullptr) continue;
      EXPECT_EQ(row.RunSwitch(), expected[i].RunSwitch()) << expected[i].Operation;
    }
  }
}

}  // namespace
