// What a sound card's playback stream plays from. A program writes one
// buffer at a time, when its own work allows; a stream that played each
// buffer as soon as it came would hold almost nothing when the next one is
// due, and any delay of the writing thread would be heard as a gap. So the
// buffers written are moved, as the device's thread asks for sound, into a
// cushion of two buffers' length (each buffer is marked done once it is in
// the cushion), and the stream starts to play only once the cushion is
// full: one buffer playing and one more behind it. When it runs dry it
// plays silence until the cushion is full again, rather than playing each
// sliver as it comes. A buffer waits in the queue while the cushion has no
// room for it, so the sound never lags the writes by more than the cushion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/mm/wave_queue.h"

namespace platform::wave {

class PlaybackCushion {
 public:
  PlaybackCushion(WaveQueue& queue, size_t blockAlign) : queue_(queue), blockAlign_(blockAlign) {}

  // Program's thread: a buffer of `bytes` was queued. The cushion holds two
  // of the longest buffer written so far.
  void bufferQueued(size_t bytes);

  // Device's thread: fills `out` with `bytes` bytes (whole frames) to play.
  void play(uint8_t* out, size_t bytes);

  // Whether the stream plays from the cushion (false: gathering it).
  bool playing() const;
  // Bytes in the cushion.
  size_t held() const;

 private:
  // Under mutex_: moves queued bytes in while there is room.
  void takeQueued();

  WaveQueue& queue_;
  const size_t blockAlign_;
  mutable std::mutex mutex_;
  std::vector<uint8_t> ring_;  // its size is the cushion
  size_t head_ = 0;
  size_t count_ = 0;
  bool playing_ = false;
};

}  // namespace platform::wave
