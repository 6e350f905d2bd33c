// Commands chosen while a run pumps its messages, through the main window's
// and the design canvas's real handlers on the virtual sound card: the ones
// that change the design stop the run, which ends cleanly before its next
// block; Copy Form stops it and starts a new run inside its own handler.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "design/DesignForm.h"
#include "engine/RunFlags.h"
#include "engine/SourceBuffers.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "program_fixture.h"

namespace {

using namespace std::chrono_literals;

class RunCommandTest : public ProgramTest {
 public:
  static constexpr const char* kSaved = "C:\\Varelium\\running.cfg";

  // Load Design answered with the design saved before the run.
  static void LoadSavedDesign() {
    Doubles().FileDialogs.answers = {HostPath(kSaved)};
    VareliumForm->LoadDesign1Click(nullptr);
  }

 protected:
  // A source with LP1 wired from its first output and Bars1 from LP1, so
  // every turn reads and writes the terminal buffers the commands relink.
  void SetUp() override {
    ProgramTest::SetUp();
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->DualChanAM1Click(nullptr);
    VareliumForm->LP1Click(nullptr);
    VareliumForm->Bars11Click(nullptr);
    Wire(ToInt(TerminalId::DualChanAM_Out1), ToInt(TerminalId::LP1_In1));
    Wire(ToInt(TerminalId::LP1_Out1), ToInt(TerminalId::Bars1_In1));
    Doubles().FileDialogs.answers = {HostPath(kSaved)};
    VareliumForm->SaveDesign1Click(nullptr);
    VareliumForm->ClrMsgBtnClick(nullptr);
  }

  // Starts a run with RUN; `during` runs from a timer inside the run's
  // message pumping. A run still going after 5 s is stopped and reported.
  static void RunWith(const std::function<void()>& during) {
    bool forcedStop = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      if (RunState.EngineRunning == 0) return;
      forcedStop = true;
      VareliumForm->StopBtnClick(nullptr);
    });
    guard.start(5000);
    QTimer::singleShot(200, during);
    VareliumForm->StartBtnClick(nullptr);
    guard.stop();
    EXPECT_FALSE(forcedStop) << "the run went on after the command";
    EXPECT_EQ(RunState.EngineRunning, 0);
    EXPECT_EQ(RunState.StopRequested, 1);
  }

  static int CountLines(const std::string& line) {
    const std::vector<std::string> lines = StatusLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

struct InsideCase {
  const char* name;
  std::function<void()> command;
  std::size_t messageBoxes = 0;
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class StoppingCommandTest : public RunCommandTest,
                            public ::testing::WithParamInterface<InsideCase> {};

TEST_P(StoppingCommandTest, StopsTheRunWhichReturnsAndCanStartAgain) {
  int runningBefore = -1;
  RunWith([&] {
    runningBefore = RunState.EngineRunning;
    GetParam().command();
  });

  EXPECT_EQ(runningBefore, 1);
  const std::vector<std::string> lines = StatusLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Running");
  EXPECT_EQ(lines[1], "Stopped");
  EXPECT_EQ(CountLines("Running"), 1);
  EXPECT_EQ(CountLines("Stopped"), 1);
  EXPECT_EQ(Doubles().MessageBoxes.calls.size(), GetParam().messageBoxes);

  // The design as the command left it runs again and stops.
  VareliumForm->ClrMsgBtnClick(nullptr);
  RunWith([] { VareliumForm->StopBtnClick(nullptr); });
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StoppingCommandTest,
    ::testing::Values(
        // A second source is refused with its message box, shown inside the
        // run's pumping once the run is stopped.
        InsideCase{"InsertSecondSource", [] { VareliumForm->TestGen11Click(nullptr); }, 1},
        InsideCase{"InsertFilter", [] { VareliumForm->BP11Click(nullptr); }},
        InsideCase{"DeleteSelectedBlock",
                   [] {
                     CanvasState.SelectedBlock = ToInt(BlockId::LP1);
                     DesignForm->Delete1Click(nullptr);
                   }},
        InsideCase{"DeleteSource",
                   [] {
                     CanvasState.SelectedBlock = ToInt(BlockId::DualChanAM);
                     DesignForm->Delete1Click(nullptr);
                   }},
        InsideCase{"LoadDesign", [] { RunCommandTest::LoadSavedDesign(); }},
        InsideCase{"New", [] { VareliumForm->New1Click(nullptr); }}),
    [](const ::testing::TestParamInfo<InsideCase>& info) { return info.param.name; });

TEST_F(RunCommandTest, DeleteInsideARunTakesTheBlockAndItsWiresAway) {
  RunWith([] {
    CanvasState.SelectedBlock = ToInt(BlockId::LP1);
    DesignForm->Delete1Click(nullptr);
  });
  EXPECT_FALSE(VareliumForm->BlockOnCanvas(BlockId::LP1));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_In1)].Connected, 0);
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::Bars1_In1)].Connected, 0);
}

TEST_F(RunCommandTest, LoadDesignInsideARunLeavesTheSourceOnItsChannelBuffers) {
  RunWith([] { LoadSavedDesign(); });
  EXPECT_EQ(StatusLines(),
            (std::vector<std::string>{"Running", "Stopped", "Design file retrieved"}));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::DualChanAM_Out1)].OutBuffer, SourceChannelBuffer(1));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_In1)].InBuffer, SourceChannelBuffer(1));
}

// Copy Form stops the run, copies the window and starts a run inside its own
// handler; that run goes on until STOP, and then both return.
TEST_F(RunCommandTest, CopyFormRestartsTheRunUntilStopped) {
  int nestedRunning = -1;
  RunWith([&] {
    QTimer::singleShot(300, [&] {
      nestedRunning = RunState.EngineRunning;
      VareliumForm->StopBtnClick(nullptr);
    });
    VareliumForm->CopyForm1Click(nullptr);
  });
  EXPECT_EQ(nestedRunning, 1);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped", "Running", "Stopped"}));
  EXPECT_EQ(Doubles().Clipboard.images.size(), 1u);
}

}  // namespace
