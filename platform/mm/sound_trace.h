// Where the sound's time goes, for the benchmark that measures it: once a
// trace is started, the sound card's threads and the program's thread note
// each capture callback, each buffer queued for playback, each playback
// callback with the cushion's level, and each change of the cushion's lead,
// until the trace is taken. Without a trace started nothing is noted.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::wave {

enum class TraceEvent : std::uint8_t {
  Captured,       // a capture callback: frames, whether it completed a buffer
  Queued,         // a playback buffer queued: its frames
  Played,         // a playback callback: frames asked, frames in the cushion
  Dry,            // the cushion ran dry: frames short
  Lead,           // the cushion's lead changed: frames
  DeviceLatency,  // a stream opened: its device latency in frames (capture, playback)
};

struct TraceNote {
  std::int64_t ns;  // steady clock
  TraceEvent event;
  std::int64_t a, b;
};

// Starts a trace afresh; takeSoundTrace ends it and returns its notes in
// the order they were made (at most about a million).
void startSoundTrace();
std::vector<TraceNote> takeSoundTrace();

void traceSound(TraceEvent event, std::int64_t a, std::int64_t b = 0);

}  // namespace platform::wave
