// The main window as the run's host: what the run asks of it, and the end of
// the run's state and of the engine's reports to it when the window is
// destroyed.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/WaterfallForm.h"
#include "engine/DataFileRecorder.h"
#include "engine/ProgramWindows.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SoundDevices.h"
#include "engine/SyncLed.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/Timer.h"
#include "program_fixture.h"
#include "settings/EEGCursorForm.h"
#include "settings/EyeCursorForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/VoiceCursorForm.h"

namespace {

using RunHostTest = ProgramTest;

// Shows one window at a time and asks about all nine blocks, so a block answered from the wrong
// window fails, including a mix-up between the two FFT windows.
TEST_F(RunHostTest, ABlockWindowCountsAsVisibleOnlyWhileItsOwnWindowIsShown) {
  const std::vector<std::pair<BlockId, TForm*>> windows = {{BlockId::FFT1, SpectrumForm1},
                                                           {BlockId::FFT4, SpectrumForm4},
                                                           {BlockId::Waterfall2, WaterfallForm2},
                                                           {BlockId::Bars3, BarsForm3},
                                                           {BlockId::Chart, GraphForm},
                                                           {BlockId::EyeCursor, EyeCursorForm},
                                                           {BlockId::EEGCursor, EEGCursorForm},
                                                           {BlockId::VoiceCursor, VoiceCursorForm},
                                                           {BlockId::NeuroServer, NeuroServerForm}};
  for (const auto& [block, window] : windows) {
    // Names the block's number in a failure, since every pass runs the same expectations.
    SCOPED_TRACE(static_cast<int>(block));
    EXPECT_FALSE(VareliumForm->BlockWindowVisible(block));
    window->Visible = true;
    EXPECT_TRUE(VareliumForm->BlockWindowVisible(block));
    // No other block's window is taken for it.
    for (const auto& [other, otherWindow] : windows) {
      if (other == block) continue;
      EXPECT_FALSE(VareliumForm->BlockWindowVisible(other));
    }
    // Hidden again before the next pass, whose inner loop expects every window but its own to be
    // hidden.
    window->Visible = false;
  }
  EXPECT_FALSE(VareliumForm->BlockWindowVisible(BlockId::Scope1));
}

TEST_F(RunHostTest, ABlockIsOnTheCanvasWhileItsBodyIsShown) {
  EXPECT_FALSE(VareliumForm->BlockOnCanvas(BlockId::Scope2));
  // Showing one body must not affect its numbered sibling, and BlockId::None is a valid question
  // that is answered with false.
  DesignForm->ShowBlock(BlockId::Scope2);
  EXPECT_TRUE(VareliumForm->BlockOnCanvas(BlockId::Scope2));
  EXPECT_FALSE(VareliumForm->BlockOnCanvas(BlockId::Scope1));
  EXPECT_FALSE(VareliumForm->BlockOnCanvas(BlockId::None));
}

// Calls the host's methods directly, with no run going, so each effect on the window comes from
// the call just before it.
TEST_F(RunHostTest, StatusLinesTimerAndLedReachTheWindow) {
  VareliumForm->AddStatusLine("Running");
  VareliumForm->AddStatusLine("Stopped");
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
  VareliumForm->ClrMsgBtnClick(nullptr);
  EXPECT_TRUE(StatusLines().empty());

  // The run counts a lost capture in the timer's intervals.
  EXPECT_EQ(VareliumForm->TimeOutTimer->Interval, static_cast<unsigned>(CaptureTimeOutMs));
  VareliumForm->SetTimeOutTimerEnabled(true);
  EXPECT_TRUE(VareliumForm->TimeOutTimer->Enabled);
  // The handler is called by hand instead of waiting for the interval. It switches its own timer
  // off and raises InputTimedOut, so one enabling gives one time-out.
  VareliumForm->TimeOutTimerTimer(nullptr);
  EXPECT_FALSE(VareliumForm->TimeOutTimer->Enabled);
  EXPECT_EQ(RunState.InputTimedOut, 1);

  VareliumForm->SetTcpUdpLed(true);
  EXPECT_TRUE(VareliumForm->TCP_UDP_LED->Checked);
  VareliumForm->StopBtnClick(nullptr);  // STOP switches the LED off, run or not
  EXPECT_FALSE(VareliumForm->TCP_UDP_LED->Checked);
  // The list was emptied above, so this shows that neither the time-out nor a STOP without a run
  // writes a status line.
  EXPECT_TRUE(StatusLines().empty());
}

// The window must be the installed host at first, otherwise the checks after its destruction would
// prove nothing.
TEST_F(RunHostTest, DestroyingTheMainWindowEndsTheRunStateAndTheEnginesReportsToIt) {
  ASSERT_EQ(&InstalledWindows(), static_cast<ProgramWindows*>(VareliumForm));
  // Set by hand without a run, so that the destructor has a state to reset.
  RunState.EngineRunning = 1;
  delete VareliumForm;
  // The global would otherwise still point at the deleted window.
  VareliumForm = nullptr;
  EXPECT_EQ(RunState.EngineRunning, 0);
  // What the engine reports from now on reaches no window.
  EXPECT_EQ(InstalledFeedCount(), 0);
  // These calls have to return without a window to report to. The LED's state is held on the
  // engine's side, so it still reads as on at the end, even after StopRun.
  SwitchSyncLed(true);
  StopDataFiles();
  StopRun();
  EXPECT_TRUE(SyncLedOn());
}

}  // namespace
