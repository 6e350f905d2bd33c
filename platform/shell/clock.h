// Time and short pauses: a replaceable clock service, Sleep, and the timer
// resolution requests that the program makes around its short pauses.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

class ClockService {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~ClockService() = default;
  virtual TimePoint now() = 0;
  virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

// The service in use: the system's steady clock unless a test replaced it.
ClockService& clockService();
// Replaces the service (nullptr restores the system clock); returns the
// previous replacement, or nullptr when the system clock was in use.
ClockService* setClockService(ClockService* replacement);

// Installs a clock service for the lifetime of the guard.
class ScopedClockService {
 public:
  explicit ScopedClockService(ClockService& service) : previous_(setClockService(&service)) {}
  ~ScopedClockService() { setClockService(previous_); }
  ScopedClockService(const ScopedClockService&) = delete;
  ScopedClockService& operator=(const ScopedClockService&) = delete;

 private:
  ClockService* previous_;
};

// Timer periods currently requested with timeBeginPeriod and not yet
// released, in the order they were requested.
std::vector<uint32_t> activeTimerPeriods();
// The finest period requested (0 when there is no request).
uint32_t finestTimerPeriod();

}  // namespace platform

inline constexpr uint32_t TIMERR_NOERROR = 0;
inline constexpr uint32_t TIMERR_NOCANDO = 97;

// Pauses the calling thread through the clock service.
void Sleep(uint32_t milliseconds);

// Requests a timer resolution of `period` ms until the matching
// timeEndPeriod. Linux sleeps are already fine-grained, so the request is
// only recorded. A period of 0 is refused, as is an end without a begin.
uint32_t timeBeginPeriod(uint32_t period);
uint32_t timeEndPeriod(uint32_t period);
