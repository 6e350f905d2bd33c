// Waiting on the message queue: a wait sleeps until an event, a wake-up from
// another thread or its time-out, handles what woke it and returns; nothing
// else ends it early and a wake-up given before it is not lost.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

#include "platform/shell/wake_up.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MessageWait.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

struct WaitCase {
  const char* Name;
  int TimeoutMs;                        // of the wait; -1 none
  std::chrono::milliseconds WakeAfter;  // when the waker acts; negative: before the wait
  enum { Nothing, ThreadWakeUp, TimerEvent } Waker;
  std::chrono::milliseconds AtLeast, Below;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.Name; }

class ApplicationWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ApplicationWait, SleepsUntilWhatWakesIt) {
  const WaitCase c = GetParam();
  Application->Initialize();  // installs the wake-up of the program's thread
  Application->ProcessMessages();

  // A wait that nothing ends is ended by this guard, and fails the test.
  bool guardFired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { guardFired = true; });
  guard.start(3000);

  bool timerHandled = false;
  QTimer event;
  event.setTimerType(Qt::PreciseTimer);
  event.setSingleShot(true);
  QObject::connect(&event, &QTimer::timeout, [&] { timerHandled = true; });
  std::thread waker;
  if (c.Waker == WaitCase::ThreadWakeUp) {
    if (c.WakeAfter < 0ms) {
      platform::wakeProgramThread();
    } else {
      waker = std::thread([&] {
        std::this_thread::sleep_for(c.WakeAfter);
        platform::wakeProgramThread();
      });
    }
  } else if (c.Waker == WaitCase::TimerEvent) {
    event.start(c.WakeAfter);
  }

  const auto start = SteadyClock::now();
  WaitAndProcessMessages(c.TimeoutMs);
  const auto waited = SteadyClock::now() - start;
  if (waker.joinable()) waker.join();

  EXPECT_FALSE(guardFired);
  EXPECT_GE(waited, c.AtLeast);
  EXPECT_LT(waited, c.Below);
  if (c.Waker == WaitCase::TimerEvent) {
    EXPECT_TRUE(timerHandled) << "what woke it is handled";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wakers, ApplicationWait,
    ::testing::Values(WaitCase{"TimeOut", 200, 0ms, WaitCase::Nothing, 195ms, 1000ms},
                      WaitCase{"ThreadWakeUp", -1, 100ms, WaitCase::ThreadWakeUp, 95ms, 1000ms},
                      WaitCase{"ThreadWakeUpBeforeTheWait", -1, -1ms, WaitCase::ThreadWakeUp, 0ms,
                               500ms},
                      WaitCase{"TimerEvent", -1, 100ms, WaitCase::TimerEvent, 95ms, 1000ms},
                      WaitCase{"NoTimeOutIsAPump", 0, 0ms, WaitCase::Nothing, 0ms, 500ms}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
