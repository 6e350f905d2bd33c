// Where the sound's time goes, for the benchmark that measures it: once a
// trace is started, the sound card's threads and the program's thread note
// each capture callback and each buffer queued for playback; on PortAudio
// each playback callback with the cushion's level, and each change of the
// cushion's lead; on the sound server what it held ahead when a buffer was
// queued, and each underrun and overrun it reports; until the trace is
// taken. Without a trace started nothing is noted.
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
  ServerAhead,    // a playback buffer queued on the server: frames it held ahead of what is heard
  Underrun,       // the server found a playback stream empty: 0 the wave output, 1 the synthesizer
  Overrun,        // the server dropped capture the stream had not taken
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
