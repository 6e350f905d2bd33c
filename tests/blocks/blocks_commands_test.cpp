// The canvas pop-up's Properties and Delete commands: which window each
// block opens or closes, the instance values of the shared windows, the
// flags Delete clears, the wires it removes, and stopping a run first.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "tests/blocks/blocks_support.h"

namespace {

using B = BlockId;

// Drives the Properties and Delete commands, directly and through mouse clicks, and compares the
// windows, flags and terminal records they leave behind. A table maps blocks to windows, and a
// lookup turns a block number into the expected window and its place in the row. The fixture's
// helpers reset and read the visibility of the host's windows around a command. The wire tests
// place blocks, connect them and then delete a block or a wire, checking the records as well as
// the canvas. Commands act on the selection in CanvasState, so it has to be set or clicked first.
struct WindowOfBlocks {
  std::vector<BlockId> blocks;
  BlockWindow window;  // the first block's window; a family of windows counts up
  bool familyOfWindows;
  std::int32_t* instance;  // the shared window's instance value: the block's place, 1 first
};

// The members of a numbered family, as many as the block list names.
std::vector<BlockId> Family(std::string_view stem) {
  // Members are added in number order from 1, which lets WindowOf derive a member's number from
  // its position.
  std::vector<BlockId> members;
  for (int k = 1; k <= FamilySize(stem); ++k) members.push_back(FamilyMember(stem, k));
  return members;
}

const std::vector<WindowOfBlocks>& PropertiesTable() {
  using W = BlockWindow;
  // Static because WindowOf hands out pointers to these rows, which have to outlive the call.
  static const std::vector<WindowOfBlocks> table = {
      {{B::SingleChanAM, B::SingleChanFM, B::DualChanAM, B::DualChanFM, B::FourChanAMStereo,
        B::FourChanFMStereo},
       W::SourceForm,
       false,
       nullptr},
      {{B::FourChanAMMono, B::EightChanAMStereo, B::EightChanAMMix},
       W::MuxSourceForm,
       false,
       nullptr},
      {{B::TestGen}, W::TestGenForm, false, nullptr},
      {{B::EMG}, W::EMGSourceForm, false, nullptr},
      {Family("LP"), W::LPForm, false, &Settings.LPInstance},
      {Family("BP"), W::BPForm, false, &Settings.BPInstance},
      {Family("Reward"), W::RewardForm, false, &Settings.RewardInstance},
      {Family("Suppress"), W::SuppressForm, false, &Settings.SuppressInstance},
      {Family("Avg"), W::AvgForm, false, &Settings.AvgInstance},
      {Family("Compare"), W::CompareForm, false, &Settings.CompareInstance},
      {Family("FFT"), W::SpectrumForm1, true, nullptr},
      {Family("Scope"), W::TimeLineForm1, true, nullptr},
      {Family("Waterfall"), W::WaterfallForm1, true, nullptr},
      {Family("Bars"), W::BarsForm1, true, nullptr},
      {{B::MIDIOut}, W::MidiForm, false, nullptr},
      {{B::WaveOut}, W::SoundForm, false, nullptr},
      {{B::EyeCursor}, W::EyeCursorForm, false, nullptr},
      {{B::EEGCursor}, W::EEGCursorForm, false, nullptr},
      {{B::Chart}, W::GraphForm, false, nullptr},
      {Family("FreqCntr"), W::FreqCntrForm1, true, nullptr},
      {{B::NeuroServer}, W::NeuroServerForm, false, nullptr},
      {{B::VoiceCursor}, W::VoiceCursorForm, false, nullptr},
  };
  return table;
}

// The window block s opens, its row, and its place in the row (1 first);
// no row for a number that opens none.
struct OpenedWindow {
  // Null marks a number without a window; the other two values then mean nothing.
  const WindowOfBlocks* row = nullptr;
  BlockWindow window{};
  int number = 0;
};

OpenedWindow WindowOf(int s) {
  for (const WindowOfBlocks& e : PropertiesTable()) {
    const auto at = std::find(e.blocks.begin(), e.blocks.end(), static_cast<BlockId>(s));
    if (s < 1 || at == e.blocks.end()) continue;
    const int number = static_cast<int>(at - e.blocks.begin()) + 1;
    const BlockWindow first = e.window;
    // FFT2 is second in a family of windows, so it gives SpectrumForm1 plus 1, SpectrumForm2; BP5
    // keeps BPForm with number 5. The sum needs the enumerators of a family to be consecutive.
    return {
        &e,
        e.familyOfWindows ? static_cast<BlockWindow>(static_cast<int>(first) + number - 1) : first,
        number};
  }
  return {};
}

class CommandsTest : public BlocksTest {
 protected:
  void SetUp() override {
    BlocksTest::SetUp();
    host.MakeWindows();
  }
  void HideAllWindows() {
    for (auto& [w, f] : host.windows) f->Visible = false;
    // Cleared after the hiding so that the counts cover only what the next command opens.
    host.shows.clear();
  }
  std::set<BlockWindow> Shown() {
    std::set<BlockWindow> shown;
    for (auto& [w, f] : host.windows)
      if (f->Visible) shown.insert(w);
    return shown;
  }
};

TEST_F(CommandsTest, PropertiesOpensTheWindowOfEveryBlock) {
  // Runs from below the first block to one past the last, so numbers that name no block are tried
  // too.
  for (int s = -1; s <= kBlockCount + 1; ++s) {
    SCOPED_TRACE(s);
    HideAllWindows();
    CanvasState.SelectedBlock = s;
    PropertiesCommand(*form, host, nullptr);
    const OpenedWindow opened = WindowOf(s);
    if (opened.row == nullptr) {
      EXPECT_TRUE(Shown().empty());
      continue;
    }
    EXPECT_EQ(Shown(), std::set<BlockWindow>{opened.window});
    EXPECT_EQ(host.shows[opened.window], 1);
    if (opened.row->instance) {
      EXPECT_EQ(*opened.row->instance, opened.number);
    }
  }
}

// BPForm serves all BP blocks, so opening it for BP5 while it stands at instance 2 has to change
// the instance and show it again. SpectrumForm2 belongs to FFT2 alone, so an open one is left as
// it is.
TEST_F(CommandsTest, PropertiesReopensASharedWindowButLeavesAnOpenWindowOfItsOwn) {
  Settings.BPInstance = 2;
  host.windows[BlockWindow::BPForm]->Visible = true;
  host.windows[BlockWindow::SpectrumForm2]->Visible = true;
  host.shows.clear();
  CanvasState.SelectedBlock = ToInt(BlockId::BP5);
  PropertiesCommand(*form, host, nullptr);
  EXPECT_EQ(Settings.BPInstance, 5);
  EXPECT_EQ(host.shows[BlockWindow::BPForm], 1);  // closed and opened again
  CanvasState.SelectedBlock = ToInt(BlockId::FFT2);
  PropertiesCommand(*form, host, nullptr);
  EXPECT_EQ(host.shows[BlockWindow::SpectrumForm2], 0);
  // A run goes on.
  RunState.EngineRunning = 1;
  // No host call may be recorded, in contrast to Delete, which stops a run first.
  PropertiesCommand(*form, host, nullptr);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(CommandsTest, DeleteClosesTheWindowsAndClearsTheFlagsOfItsTable) {
  // Blocks whose deletion closes their window. A block may have a window and still not be here:
  // BP16 shares BPForm with other blocks, and deleting it leaves that window open.
  const std::set<int> closes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  92, 49, 50, 51, 52,
                                55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 71, 91};
  for (int s = 1; s <= kBlockCount; ++s) {
    SCOPED_TRACE(s);
    // Windows and flags are raised again for each block, since the previous deletion may have
    // closed or cleared them.
    for (auto& [w, f] : host.windows) f->Visible = true;
    Settings.SourcePresent = 1;
    Settings.MIDIOutActive = 1;
    Settings.ChartRun = 1;
    CanvasState.SelectedBlock = s;
    DeleteCommand(*form, host, nullptr);
    std::set<BlockWindow> expected;
    for (auto& [w, f] : host.windows) expected.insert(w);
    if (closes.count(s)) expected.erase(WindowOf(s).window);
    EXPECT_EQ(Shown(), expected);
    // The source flag has a wider rule than the windows: blocks 10 to 12 clear it without closing
    // one.
    EXPECT_EQ(Settings.SourcePresent, (s <= 12 || s == 92) ? 0 : 1);
    EXPECT_EQ(Settings.MIDIOutActive, s == 63 ? 0 : 1);
    EXPECT_EQ(Settings.ChartRun, s == 71 ? 0 : 1);
  }
}

TEST_F(CommandsTest, DeleteRemovesEveryWireAtTheBlockAndOnlyThose) {
  Put(BlockId::TestGen, 20, 20);
  Put(BlockId::BP16, 200, 60);
  Put(BlockId::Scope1, 420, 20);
  Put(BlockId::Compare2, 200, 300);
  Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::BP16, "In1"));     // 93 from 35
  Wire(Pin(BlockId::BP16, "Out1"), Pin(BlockId::Scope1, "In1"));      // 151 from 94
  Wire(Pin(BlockId::BP16, "Out1"), Pin(BlockId::Compare2, "In2"));    // 257 from 94
  Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::Scope1, "In2"));   // 152 from 36
  Wire(Pin(BlockId::Compare2, "Out1"), Pin(BlockId::Scope1, "In3"));  // 153 from 258
  // Raised to 2 so that the resets to 0 checked below start from an unusual level.
  TerminalTable[151].InLevel = TerminalTable[257].InLevel = 2;
  TerminalTable[94].OutLevel = 2;
  host.windows[BlockWindow::BPForm]->Visible = true;

  CanvasState.SelectedBlock = ToInt(BlockId::BP16);
  DeleteCommand(*form, host, nullptr);
  EXPECT_FALSE(Body(BlockId::BP16)->Visible);
  for (int n : {93, 151, 257}) {
    EXPECT_EQ(TerminalTable[n].Connected, 0) << n;
    EXPECT_EQ(TerminalTable[n].InLevel, 0) << n;
    EXPECT_EQ(TerminalTable[n].InBuffer, IdleInputBuffer) << n;  // silence at once
  }
  EXPECT_EQ(TerminalTable[94].OutLevel, 0);
  EXPECT_EQ(TerminalTable[35].OutLevel, 1);  // the driving source output keeps its level
  // Wires 152 and 153 end at the same Scope1 as 151 but do not touch BP16.
  EXPECT_EQ(TerminalTable[152].Connected, 1);
  EXPECT_EQ(TerminalTable[153].Connected, 1);
  EXPECT_EQ(TerminalTable[151].OutLink, 94);  // kept
  EXPECT_EQ(TerminalTable[93].Present, 1);
  EXPECT_TRUE(host.windows[BlockWindow::BPForm]->Visible);
  EXPECT_TRUE(CanvasMatchesRecords());

  // A block without wires keeps every level.
  TerminalTable[153].InLevel = 3;
  CanvasState.SelectedBlock = ToInt(BlockId::Avg1);
  DeleteCommand(*form, host, nullptr);
  EXPECT_EQ(TerminalTable[153].InLevel, 3);
}

// The wire at an input is the input's own record's, whatever its InLink
// says (a design file may hold anything there): Delete takes it away.
TEST_F(CommandsTest, DeleteRemovesTheWireAtAnInputWhoseRecordNamesAnotherLink) {
  Put(BlockId::TestGen, 20, 20);
  Put(BlockId::Bars3, 420, 20);
  Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::Bars3, "In1"));  // 195 from 35
  Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::Bars3, "In2"));  // 196 from 36
  // Record 195 names the other input and 196 names 17, so a search by InLink would miss or mix up
  // the wires.
  TerminalTable[195].InLink = 196;
  TerminalTable[196].InLink = 17;
  CanvasState.SelectedBlock = ToInt(BlockId::Bars3);
  DeleteCommand(*form, host, nullptr);
  EXPECT_EQ(TerminalTable[195].Connected, 0);
  EXPECT_EQ(TerminalTable[196].Connected, 0);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(CommandsTest, DeleteWithNoBlockSelectedRemovesTheSelectedWireOnly) {
  Put(BlockId::FourChanAMMono, 20, 20);
  Put(BlockId::Bars4, 420, 20);
  Wire(Pin(BlockId::FourChanAMMono, "Out1"), Pin(BlockId::Bars4, "In1"));
  Wire(Pin(BlockId::FourChanAMMono, "Out3"), Pin(BlockId::Bars4, "In3"));
  ASSERT_EQ(TerminalTable[199].InLevel, 1);
  // Left click near the first wire, then the canvas's own pop-up: Delete.
  const QPoint mid =
      (CentreOf(Pin(BlockId::FourChanAMMono, "Out1")) + CentreOf(Pin(BlockId::Bars4, "In1"))) / 2;
  Press(mid);
  Release(mid);
  ASSERT_EQ(TerminalTable[199].WireSelected, 1);
  // Marks a run as active, so the deletion has to record exactly one stop; the call list is
  // emptied to keep earlier calls out.
  RunState.EngineRunning = 1;
  host.calls.clear();
  // The answer must be queued before the right click, which brings up the pop-up that takes it.
  popups.answers.push_back("Delete");
  Press(QPoint(300, 400), Qt::RightButton);
  Release(QPoint(300, 400), Qt::RightButton);
  EXPECT_EQ(host.calls, std::vector<std::string>{"StopBtnClick"});
  const TerminalRecord& r = TerminalTable[199];
  EXPECT_EQ(r.Connected, 0);
  EXPECT_EQ(r.WireSelected, 0);
  EXPECT_EQ(r.InBuffer, IdleInputBuffer);
  EXPECT_EQ(r.InLevel, 0);
  EXPECT_EQ(r.OutLevel, 0);
  // The output's record keeps its level of 1; just the input's record is reset.
  EXPECT_EQ(TerminalTable[15].OutLevel, 1);
  EXPECT_EQ(TerminalTable[201].Connected, 1);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(CommandsTest, ThePopUpOfABlockRunsItsCommands) {
  Put(BlockId::MIDIOut, 100, 100);
  Put(BlockId::TestGen, 300, 100);
  Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::MIDIOut, "In2"));
  // Measured from where the body really stands, so the click lands on it and not on the bare
  // canvas.
  const QPoint onBody(Body(BlockId::MIDIOut)->Left + 60, Body(BlockId::MIDIOut)->Top + 70);
  popups.answers.push_back("Properties");
  Press(onBody, Qt::RightButton);
  Release(onBody, Qt::RightButton);
  EXPECT_TRUE(host.windows[BlockWindow::MidiForm]->Visible);
  EXPECT_EQ(Settings.MIDIOutActive, 1);
  popups.answers.push_back("Delete");
  Press(onBody, Qt::RightButton);
  Release(onBody, Qt::RightButton);
  EXPECT_FALSE(Body(BlockId::MIDIOut)->Visible);
  EXPECT_FALSE(host.windows[BlockWindow::MidiForm]->Visible);
  EXPECT_EQ(Settings.MIDIOutActive, 0);
  EXPECT_EQ(TerminalTable[208].Connected, 0);
  // The deleted block's number stays in the selection, so a set SelectedBlock does not prove that
  // the block is still on the canvas.
  EXPECT_EQ(CanvasState.SelectedBlock, 63);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
  EXPECT_TRUE(CanvasMatchesRecords());
}

}  // namespace
