/*
 * Keeps a time that moves only through sleepFor and advance, so a pause returns at once and is
 * recorded with the timer period in force.
 */
#include "platform/shell/fake_clock.h"

namespace platform {

ClockService::TimePoint FakeClock::now() {
  std::lock_guard lock(mutex_);
  return now_;
}

void FakeClock::sleepFor(std::chrono::milliseconds duration) {
  // Read before mutex_ is taken, so this lock and the period list's lock are never held together
  // here.
  const uint32_t period = finestTimerPeriod();
  std::lock_guard lock(mutex_);
  sleeps_.push_back({duration, period});
  // A zero or negative pause is recorded but never moves time back.
  if (duration.count() > 0) now_ += duration;
}

void FakeClock::advance(std::chrono::nanoseconds step) {
  std::lock_guard lock(mutex_);
  now_ += step;
}

std::vector<FakeClock::SleepRecord> FakeClock::sleeps() const {
  std::lock_guard lock(mutex_);
  return sleeps_;
}

std::chrono::milliseconds FakeClock::totalSlept() const {
  std::lock_guard lock(mutex_);
  std::chrono::milliseconds total{0};
  for (const SleepRecord& s : sleeps_) total += s.duration;
  return total;
}

}  // namespace platform
