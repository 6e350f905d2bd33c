/*
 * Routes pauses through a replaceable clock and keeps a list of timer resolution requests. Sleep
 * asks clockService for the clock on each call, so a replacement acts from the next call on. The
 * request list has its own mutex and does not affect how long the system clock sleeps.
 */
#include "platform/shell/clock.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace platform {
namespace {

class SystemClock final : public ClockService {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  void sleepFor(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration);
  }
};

SystemClock systemClock;
std::atomic<ClockService*> replacementClock{nullptr};

std::mutex periodMutex;
// One entry for each request, duplicates included, so two begins of the same period need two ends.
std::vector<uint32_t> periods;

}  // namespace

ClockService& clockService() {
  ClockService* replacement = replacementClock.load();
  return replacement != nullptr ? *replacement : systemClock;
}

ClockService* setClockService(ClockService* replacement) {
  // Swaps in one atomic step; the returned pointer lets nested guards restore each other in
  // reverse order.
  return replacementClock.exchange(replacement);
}

std::vector<uint32_t> activeTimerPeriods() {
  std::lock_guard lock(periodMutex);
  return periods;
}

uint32_t finestTimerPeriod() {
  std::lock_guard lock(periodMutex);
  return periods.empty() ? 0 : *std::min_element(periods.begin(), periods.end());
}

}  // namespace platform

void Sleep(uint32_t milliseconds) {
  platform::clockService().sleepFor(std::chrono::milliseconds(milliseconds));
}

uint32_t timeBeginPeriod(uint32_t period) {
  if (period == 0) return TIMERR_NOCANDO;
  std::lock_guard lock(platform::periodMutex);
  platform::periods.push_back(period);
  return TIMERR_NOERROR;
}

uint32_t timeEndPeriod(uint32_t period) {
  std::lock_guard lock(platform::periodMutex);
  auto& periods = platform::periods;
  // Release the latest matching request.
  const auto found = std::find(periods.rbegin(), periods.rend(), period);
  if (found == periods.rend()) return TIMERR_NOCANDO;
  // A reverse iterator's base is one element further on, hence the next: with 1, 5, 1 held, ending
  // 1 erases index 2 and leaves 1, 5.
  periods.erase(std::next(found).base());
  return TIMERR_NOERROR;
}
