// The run's waits in the program: the main window sleeps on its message
// queue while the run waits, a buffer filled on the sound card's own thread
// wakes it at once, and a card that delivers nothing is restarted by the
// time-out timer 350 ms after each wait began.
#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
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

  platform::ScriptedWaveDevice card;
};

TEST_F(RunWaitTest, ABufferFilledOnTheCardsThreadEndsTheWaitWithoutATimeOut) {
  constexpr int kBuffers = 8;
  std::atomic<int> delivered{0};
  std::atomic<bool> feeding{true};
  std::thread cardThread([&] {
    const std::vector<std::int16_t> samples(2756, 0);
    auto next = SteadyClock::now() + 62ms;
    while (feeding && delivered < kBuffers) {
      std::this_thread::sleep_until(next);
      next += 62ms;
      if (card.completeCapture(samples)) ++delivered;
    }
  });
  const std::int64_t turnsBefore = RunState.TurnsCompleted;
  int resetsWhileRunning = -1;
  RunUntil([&] {
    if (RunState.TurnsCompleted - turnsBefore < kBuffers) return false;
    feeding = false;
    cardThread.join();  // before the run closes the card's devices
    resetsWhileRunning = card.callCount(WaveCall::InReset);
    return true;
  });
  feeding = false;
  if (cardThread.joinable()) cardThread.join();
  EXPECT_EQ(RunState.TurnsCompleted - turnsBefore, kBuffers);
  EXPECT_EQ(resetsWhileRunning, 0) << "a wait ended only by the time-out timer";
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
}

TEST_F(RunWaitTest, AStalledCardIsRestartedThreeHundredFiftyMillisecondsAfterEachWaitBegan) {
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
