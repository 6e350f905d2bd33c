/*
 * Collects timed notes from several threads without a lock: traceSound() claims a slot through an
 * atomic counter and fills it, and takeSoundTrace() copies the claimed slots out in time order.
 */
#include "platform/mm/sound_trace.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

namespace platform::wave {
namespace {

constexpr std::size_t kNotes = 1 << 20;

// Made at the first start and kept, so a late note of a stream's thread
// never writes into freed memory.
std::unique_ptr<TraceNote[]> notes;
std::atomic<bool> tracing{false};
std::atomic<std::size_t> next{0};

}  // namespace

void startSoundTrace() {
  tracing = false;
  if (!notes) notes = std::make_unique<TraceNote[]>(kNotes);
  next = 0;
  tracing = true;
}

std::vector<TraceNote> takeSoundTrace() {
  tracing = false;
  if (!notes) return {};
  // The counter goes on rising after the array is full, so it is capped here.
  const std::size_t n = std::min(next.load(), kNotes);
  std::vector<TraceNote> taken(notes.get(), notes.get() + n);
  // A slot is claimed before the clock is read, so two threads can leave their notes out of time
  // order.
  std::sort(taken.begin(), taken.end(),
            [](const TraceNote& x, const TraceNote& y) { return x.ns < y.ns; });
  return taken;
}

void traceSound(TraceEvent event, std::int64_t a, std::int64_t b) {
  if (!tracing.load(std::memory_order_relaxed)) return;
  const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
  if (i >= kNotes) return;
  const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
  notes[i] = {ns, event, a, b};
}

}  // namespace platform::wave
