/*
 * Starts the program behind recording doubles and gives the tests the means to drive it. SetUp
 * swaps the services in first and creates the windows last, and the pump helpers then let timers
 * and queued events run. StartBtnClick returns only when its run has ended, so whatever stops a
 * run has to be armed as a timer beforehand, as RunTurns does through StopTheNextRunWhen.
 */
#include "program_fixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/WindowRegistry.h"
#include "engine/FeedTable.h"
#include "engine/RunFlags.h"
#include "model/TerminalTable.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "tests/support/stage_call_log.h"
#include "tests/support/terminal_wiring.h"

ProgramDoubles& ProgramTest::Doubles() {
  static auto* doubles = [] {
    auto* made = new ProgramDoubles;
    if (RecordMidi) made->Midi.emplace();
    return made;
  }();
  return *doubles;
}

void ProgramTest::SetUp() {
  // A run paces itself on a virtual sound card that keeps real time.
  if (SoundCard) {
    unsetenv("VARELIUM_AUDIO");
  } else {
    setenv("VARELIUM_AUDIO", "null", 1);
  }
  ProgramDoubles& d = Doubles();
  Service<MessageBoxService>::Replace(&d.MessageBoxes);
  Service<ClipboardService>::Replace(&d.Clipboard);
  Service<FileDialogService>::Replace(&d.FileDialogs);
  platform::setShellOpener(&d.ShellOpener);
  platform::setClockService(&d.Clock);
  // The feeds of windows whose drawing is not there yet record their calls.
  StageLog.Enabled = true;
  SetStandInFeedOperation(RecordFeedCall);
  SetWindowRefreshObserver([](const WindowRow& row) { RefreshedWindows().push_back(row.Global); });
  // The pointer doubles as the started flag: a later SetUp in the same process installs the
  // doubles again but keeps the existing windows.
  if (VareliumForm == nullptr) {
    InitializeProgram();
    CreateProgramWindows();
  }
}

std::vector<std::string>& ProgramTest::RefreshedWindows() {
  static std::vector<std::string> refreshed;
  return refreshed;
}

int ProgramTest::RefreshCount(const std::string& global) {
  const std::vector<std::string>& refreshed = RefreshedWindows();
  return static_cast<int>(std::count(refreshed.begin(), refreshed.end(), global));
}

void ProgramTest::PumpFor(std::chrono::milliseconds duration) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < duration.count()) {
    Application->ProcessMessages();
    QThread::msleep(5);
  }
}

bool ProgramTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    // The condition is asked once more at the limit, so an event handled by the last pump still
    // counts. A condition that holds on entry returns without pumping.
    if (timer.elapsed() >= limit.count()) return done();
    PumpFor(std::chrono::milliseconds(5));
  }
  return true;
}

void ProgramTest::FinishStartupLoad() {
  EXPECT_TRUE(PumpUntil([] { return !VareliumForm->StartTimer->Enabled; }))
      << "the start-up load did not run";
}

void ProgramTest::StopTheNextRunWhen(std::function<bool()> arrived) {
  // Both objects live on the heap because this function returns before the run starts. The tick
  // that stops the run also frees them, and the timer is stopped first so that no later tick reads
  // the deleted clock.
  auto* timer = new QTimer;
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, arrived = std::move(arrived)] {
    if (!arrived() && waited->elapsed() < 10000) return;
    VareliumForm->StopBtnClick(nullptr);
    timer->stop();
    timer->deleteLater();
    delete waited;
  });
  timer->start(5);
}

void ProgramTest::RunTurns(int turns) {
  // The target is relative to the turns already counted: with 7 completed and 3 asked for, it is
  // 10. The check comes every 5 ms and the count may pass the target between two looks, hence the
  // >= comparison.
  const std::int64_t until = RunState.TurnsCompleted + turns;
  StopTheNextRunWhen([until] { return RunState.TurnsCompleted >= until; });
  VareliumForm->StartBtnClick(nullptr);
  ASSERT_GE(RunState.TurnsCompleted, until);
}

std::vector<std::string> ProgramTest::StatusLines() {
  std::vector<std::string> lines;
  TStrings* items = VareliumForm->MsgList->Items;
  for (int i = 0; i < items->Count; ++i) lines.push_back(items->Strings[i]);
  return lines;
}

std::string ProgramTest::HostPath(const char* programPath) {
  return platform::hostPath(programPath);
}

void ProgramTest::Wire(int output, int input) { test_support::WireTerminals(output, input); }
