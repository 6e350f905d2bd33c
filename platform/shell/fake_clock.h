// Test double of the clock service: time stands still until a sleep or the
// test advances it, and every sleep is recorded with the timer period that
// was requested while it lasted.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/shell/clock.h"

namespace platform {

class FakeClock final : public ClockService {
 public:
  struct SleepRecord {
    std::chrono::milliseconds duration;
    uint32_t timerPeriod;  // finest period requested during the sleep, 0 for none
  };

  TimePoint now() override;
  // Returns at once, moving the clock on by the duration.
  void sleepFor(std::chrono::milliseconds duration) override;

  void advance(std::chrono::nanoseconds step);
  std::vector<SleepRecord> sleeps() const;
  std::chrono::milliseconds totalSlept() const;

 private:
  mutable std::mutex mutex_;
  TimePoint now_{std::chrono::hours(1)};
  std::vector<SleepRecord> sleeps_;
};

}  // namespace platform
