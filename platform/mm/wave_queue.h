// The buffers queued on one wave device, in order. The program's thread adds
// and returns buffers; the device's thread moves samples into (capture) or
// out of (playback) the buffer at the front and marks it done when it is
// full or taken whole. One mutex guards the queue, so once a buffer has been
// returned no thread touches it again. A capture queue wakes the program's
// thread whenever a buffer is marked done, so a wait on its message queue
// sees the buffer at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/mm/wave_audio.h"

namespace platform::wave {

class WaveQueue {
 public:
  static constexpr size_t kCapacity = 64;

  WaveQueue(uint32_t blockAlign, bool wakesProgram)
      : blockAlign_(blockAlign), wakesProgram_(wakesProgram) {}

  // Takes the header's buffer as it stands now (data pointer and length,
  // rounded down to whole frames). False when the queue is full.
  bool add(WaveHeader* header);
  bool contains(const WaveHeader* header) const;
  size_t size() const;

  // Whether incoming samples are taken (capture runs between start and
  // reset); samples arriving while stopped are dropped.
  void setRunning(bool running);
  bool running() const;

  // Marks every queued buffer done with what it holds and empties the queue.
  void returnAll();

  // Bytes the front buffer still takes before it is done (0: none queued).
  size_t frontRemaining() const;

  // Capture: copies whole frames into the queued buffers in order, marking
  // each done when full. Returns the bytes stored; the rest is dropped.
  size_t fill(const uint8_t* data, size_t bytes);
  // Capture: fills the front buffer with `data` (zeros after it, nothing
  // past its length) and marks it done. False when stopped or empty.
  bool fillOne(const uint8_t* data, size_t bytes);

  // Playback: copies up to `bytes` queued bytes out in order, marking each
  // buffer done once all of it is taken. Returns the bytes taken.
  size_t take(uint8_t* out, size_t bytes);
  // Playback: as take, and zero-fills what no buffer covers.
  size_t drain(uint8_t* out, size_t bytes);
  // Playback: appends the front buffer's whole content to `played` and
  // marks it done. False when empty.
  bool drainOne(std::vector<uint8_t>& played);

 private:
  struct Entry {
    WaveHeader* header;
    uint8_t* data;
    uint32_t length;
    uint32_t used;
  };

  Entry& front() { return ring_[head_]; }
  void completeFront();
  // Called with the mutex released, after buffers were marked done.
  void wakeProgram() const;

  const uint32_t blockAlign_;
  const bool wakesProgram_;
  mutable std::mutex mutex_;
  std::array<Entry, kCapacity> ring_{};
  size_t head_ = 0;
  size_t count_ = 0;
  bool running_ = false;
};

}  // namespace platform::wave
