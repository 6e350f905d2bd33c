/*
 * Checks that Sleep and the current time go through a replaceable clock service, and that timer
 * period requests are kept until released. A fake clock, in use for as long as its scoped guard
 * lives, moves its own time forward instead of waiting and records each sleep with the timer
 * period then in force. The requests are shared by the whole process, so each test releases what
 * it asked for.
 */
#include "platform/shell/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/shell/fake_clock.h"

namespace {

using namespace std::chrono_literals;

TEST(Clock, SleepGoesThroughTheReplacedClockAndRecordsTheTimerPeriod) {
  platform::FakeClock fake;
  platform::ScopedClockService use(fake);
  const auto start = platform::clockService().now();
  const auto realStart = std::chrono::steady_clock::now();

  Sleep(250);
  ASSERT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
  Sleep(1);
  ASSERT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
  Sleep(9);

  // The first sleep alone would take 250 ms, so one real wait is enough to break this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, 200ms);  // nothing really slept
  EXPECT_EQ(platform::clockService().now() - start, 260ms);
  const auto sleeps = fake.sleeps();
  ASSERT_EQ(sleeps.size(), 3u);
  EXPECT_EQ(sleeps[0].duration, 250ms);
  EXPECT_EQ(sleeps[0].timerPeriod, 0u);
  EXPECT_EQ(sleeps[1].duration, 1ms);
  EXPECT_EQ(sleeps[1].timerPeriod, 1u);
  EXPECT_EQ(sleeps[2].timerPeriod, 0u);
  EXPECT_EQ(fake.totalSlept(), 260ms);
}

TEST(Clock, ScopedServiceRestoresTheSystemClock) {
  {
    platform::FakeClock fake;
    platform::ScopedClockService use(fake);
    EXPECT_EQ(&platform::clockService(), &fake);
  }
  const auto before = std::chrono::steady_clock::now();
  Sleep(20);
  EXPECT_GE(std::chrono::steady_clock::now() - before, 20ms);
}

TEST(TimerPeriod, RequestsNestAndMustBeReleasedOneForOne) {
  EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
  EXPECT_EQ(timeEndPeriod(1), TIMERR_NOCANDO);  // nothing requested
  EXPECT_EQ(platform::finestTimerPeriod(), 0u);

  ASSERT_EQ(timeBeginPeriod(5), TIMERR_NOERROR);
  ASSERT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
  EXPECT_EQ(platform::activeTimerPeriods(), (std::vector<uint32_t>{5, 1}));
  EXPECT_EQ(platform::finestTimerPeriod(), 1u);

  // A release must name a period that was requested; 2 was not, though 5 and 1 are active.
  EXPECT_EQ(timeEndPeriod(2), TIMERR_NOCANDO);
  EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
  EXPECT_EQ(platform::finestTimerPeriod(), 5u);
  EXPECT_EQ(timeEndPeriod(5), TIMERR_NOERROR);
  EXPECT_TRUE(platform::activeTimerPeriods().empty());
}

}  // namespace
