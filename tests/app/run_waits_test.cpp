// The run's waits in the program: the main window sleeps on its message
// queue while the run waits, a buffer filled on the sound card's own thread
// wakes it at once, and a card that delivers nothing is restarted by the
// time-out timer 350 ms after each wait began.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "platform/mm/scripted_wave_device.h"
#include "platform/vcl/Timer.h"
#include "program_fixture.h"

namespace {

using namespace std::chrono_literals;
using platform::WaveCall;
using SteadyClock = std::chrono::steady_clock;

class RunWaitTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The start-up load runs first, so that no turn waits for it.
    FinishStartupLoad();
    Settings.SourceType = 0;
    VareliumForm->ClrMsgBtnClick(nullptr);
  }

  // Runs with RUN until `done` says so (checked every 5 ms from a timer
  // inside the run), then presses STOP; a run still going after 5 s is
  // stopped and fails the test.
  static void RunUntil(const std::function<bool()>& done) {
    const auto start = SteadyClock::now();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (RunState.EngineRunning == 0) return;
      const bool late = SteadyClock::now() - start > 5s;
      if (!done() && !late) return;
      EXPECT_FALSE(late) << "the run was still waiting after 5 s";
      VareliumForm->StopBtnClick(nullptr);
    });
    watch.start(5);
    VareliumForm->StartBtnClick(nullptr);
  }
};

// The virtual card's own thread fills each capture buffer when its frames
// are due, 62.5 ms apart, and wakes the main window, which sleeps in the
// run's wait meanwhile: nothing else wakes it sooner than the 350 ms
// time-out (the run is stopped by one timer, at its end). Were the card's
// wake-up lost, each wait would end only at its time-out, which finds two
// buffers filled: about 8 turns in the 1.5 s instead of 23 or 24.
TEST_F(RunWaitTest, ABufferFilledOnTheCardsThreadEndsTheWaitWithoutATimeOut) {
  const std::int64_t turnsBefore = RunState.TurnsCompleted;
  QTimer::singleShot(1500ms, [] { VareliumForm->StopBtnClick(nullptr); });
  VareliumForm->StartBtnClick(nullptr);
  EXPECT_GE(RunState.TurnsCompleted - turnsBefore, 16) << "waits ended by the time-out";
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
}

TEST_F(RunWaitTest, AStalledCardIsRestartedThreeHundredFiftyMillisecondsAfterEachWaitBegan) {
  platform::ScriptedWaveDevice card;
  std::vector<SteadyClock::duration> resets;
  const auto start = SteadyClock::now();
  RunUntil([&] {
    if (card.callCount(WaveCall::InReset) > static_cast<int>(resets.size()))
      resets.push_back(SteadyClock::now() - start);
    return resets.size() == 2;
  });
  ASSERT_EQ(resets.size(), 2u);
  // The first wait began as the run started; the second, after the wait that
  // found its buffer handed back by the restart, right after the first reset.
  EXPECT_GE(resets[0], 345ms);
  EXPECT_LT(resets[0], 450ms);
  EXPECT_GE(resets[1] - resets[0], 340ms);
  EXPECT_LT(resets[1] - resets[0], 450ms);
  EXPECT_EQ(card.callCount(WaveCall::InStart), 1 + 2);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
}

}  // namespace
