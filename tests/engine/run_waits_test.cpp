// The run's waits on a main window that sleeps on its message queue instead
// of polling it: one wait per capture buffer, the time-out restart 350 ms
// after the wait began, and the network LED switched off when no block has
// come for as long as a hundred polls took (100 ms TCP, 200 ms UDP).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "engine/RunLoop.h"
#include "run_fixture.h"

namespace {

using namespace std::chrono_literals;
using platform::WaveCall;
using TimePoint = RunHost::TimePoint;

// Each wait handles what is waiting (the test's hook). When the hook says
// nothing came (Idle), the host sleeps: the clock moves on to what wakes it
// first, the wait's deadline or the time-out timer.
class SleepingHost : public FakeRunHost {
 public:
  struct Wait {
    TimePoint Entered;
    TimePoint Deadline;
  };
  explicit SleepingHost(platform::FakeClock& clock) : clock_(clock) {}

  std::vector<Wait> Waits;
  std::vector<TimePoint> LedOffAt;
  bool Idle = false;

  void WaitForMessages(TimePoint deadline, std::chrono::milliseconds) override {
    Waits.push_back({clock_.now(), deadline});
    Idle = false;
    ProcessMessages();
    if (!Idle) return;
    TimePoint wake = deadline;
    if (TimerEnabled) wake = std::min(wake, armedAt_ + 350ms);
    if (wake == TimePoint::max()) {
      ADD_FAILURE() << "a wait that nothing ends";
      StopRun();
      return;
    }
    clock_.advance(wake - clock_.now());
    if (TimerEnabled && clock_.now() - armedAt_ >= 350ms) CaptureWaitTimedOut();
  }
  void SetTimeOutTimerEnabled(bool enabled) override {
    if (enabled && !TimerEnabled) armedAt_ = clock_.now();
    FakeRunHost::SetTimeOutTimerEnabled(enabled);
  }
  void SetTcpUdpLed(bool on) override {
    if (!on) LedOffAt.push_back(clock_.now());
    FakeRunHost::SetTcpUdpLed(on);
  }

 private:
  platform::FakeClock& clock_;
  TimePoint armedAt_{};
};

class RunWaitTest : public RunTest {
 protected:
  RunWaitTest() {
    sleeper.Feeds = host.Feeds;
    InstallProgramWindows(&sleeper);
  }
  SleepingHost sleeper{clock};
};

TEST_F(RunWaitTest, WaitsOncePerCaptureBufferWithoutPolling) {
  sleeper.OnPump = [this](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 3) {
      StopRun();
    } else {
      device.completeCapture(Samples);
    }
  };
  StartRun();
  EXPECT_EQ(TurnsDone(), 3);
  ASSERT_EQ(sleeper.Waits.size(), 4u);  // three buffers, then the STOP
  for (const SleepingHost::Wait& w : sleeper.Waits) EXPECT_EQ(w.Deadline, TimePoint::max());
  EXPECT_TRUE(clock.sleeps().empty()) << "no pause between polls";
}

TEST_F(RunWaitTest, StalledCaptureIsRestartedThreeHundredFiftyMillisecondsAfterTheWaitBegan) {
  sleeper.OnPump = [this](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 2) {
      StopRun();
    } else {
      sleeper.Idle = true;  // the card delivers nothing
    }
  };
  StartRun();
  EXPECT_EQ(TurnsDone(), 2);  // the second wait found its buffer handed back by the reset
  ASSERT_EQ(sleeper.Waits.size(), 2u);
  EXPECT_EQ(sleeper.Waits[1].Entered - sleeper.Waits[0].Entered, 350ms);
  EXPECT_EQ(device.callCount(WaveCall::InReset), 1 + 1);  // the time-out and the close
  EXPECT_EQ(device.callCount(WaveCall::InStart), 1 + 1);
}

struct LedCase {
  const char* Name;
  int SourceType;
  std::chrono::milliseconds LedOffAfter;
};

void PrintTo(const LedCase& c, std::ostream* os) { *os << c.Name; }

class NetworkLedWait : public RunWaitTest, public ::testing::WithParamInterface<LedCase> {};

// First turn: the block comes exactly when the LED time is up, so the LED
// stays on. Second turn: nothing comes; the wait sleeps until just past the
// LED time, switches the LED off and then sleeps without a deadline until
// the STOP.
TEST_P(NetworkLedWait, LedGoesOffOnceNoBlockCameForTheTimeOfAHundredPolls) {
  const LedCase c = GetParam();
  Settings.SourceType = c.SourceType;
  sleeper.Place(static_cast<BlockId>(c.SourceType));
  RunState.TcpBlockReady = RunState.UdpBlockReady = 0;
  int networkRounds = 0;
  sleeper.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (h.TimerEnabled) {
      device.completeCapture(Samples);
      return;
    }
    switch (++networkRounds) {
      case 1:
        clock.advance(c.LedOffAfter);
        RunState.TcpBlockReady = RunState.UdpBlockReady = 1;
        break;
      case 2:
        sleeper.Idle = true;
        break;
      default:
        StopRun();
    }
  };
  StartRun();

  EXPECT_EQ(TurnsDone(), 2);
  std::vector<SleepingHost::Wait> network;
  for (const SleepingHost::Wait& w : sleeper.Waits)
    if (w.Deadline != TimePoint::max()) network.push_back(w);
  ASSERT_EQ(network.size(), 2u) << "one wait with the LED deadline in each turn";
  for (const SleepingHost::Wait& w : network)
    EXPECT_EQ(w.Deadline - w.Entered, c.LedOffAfter + 1ms);
  // Off first by the second turn's wait, at its deadline; then by STOP and by
  // the wait's round that STOP ends.
  ASSERT_EQ(sleeper.LedOffAt.size(), 3u);
  EXPECT_EQ(sleeper.LedOffAt[0], network[1].Deadline);
  EXPECT_EQ(sleeper.Waits.back().Deadline, TimePoint::max()) << "no deadline once the LED is off";
}

INSTANTIATE_TEST_SUITE_P(Sources, NetworkLedWait,
                         ::testing::Values(LedCase{"Tcp", 11, 100ms}, LedCase{"Udp", 12, 200ms}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
