/*
 * Copies sound from the wave queue into a ring buffer and hands it to the device on request.
 * bufferQueued sets the ring's size; play refills the ring through takeQueued, then copies from it
 * or writes silence. One mutex guards the ring and the playing state, since the two calls come
 * from different threads.
 */
#include "platform/mm/playback_cushion.h"

#include <algorithm>
#include <cstring>

#include "platform/mm/sound_trace.h"

namespace platform::wave {

void PlaybackCushion::bufferQueued(size_t bytes) {
  // Rounded down to whole frames: with 4-byte frames, 1002 bytes give a ring of 2000.
  const size_t cushion = 2 * (bytes - bytes % blockAlign_);
  std::lock_guard lock(mutex_);
  if (cushion <= ring_.size()) return;
  // A longer buffer than any before: the cushion grows, keeping what it
  // holds in order.
  std::vector<uint8_t> grown(cushion);
  for (size_t i = 0; i < count_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
  ring_.swap(grown);
  head_ = 0;
}

void PlaybackCushion::takeQueued() {
  while (count_ < ring_.size()) {
    // With size 8, head 2 and count 4 the tail is 6: two bytes fit there, and the next pass starts
    // at 0.
    const size_t tail = (head_ + count_) % ring_.size();
    const size_t room = std::min(ring_.size() - count_, ring_.size() - tail);
    const size_t taken = queue_.take(ring_.data() + tail, room);
    count_ += taken;
    if (taken < room) return;
  }
}

void PlaybackCushion::play(uint8_t* out, size_t bytes) {
  std::lock_guard lock(mutex_);
  if (!ring_.empty()) takeQueued();
  traceSound(TraceEvent::Played, static_cast<std::int64_t>(bytes / blockAlign_),
             static_cast<std::int64_t>(count_ / blockAlign_));
  // Before the first buffer, count and size are both 0, which must not pass for full.
  if (!playing_ && count_ > 0 && count_ == ring_.size()) playing_ = true;
  size_t done = 0;
  if (playing_) {
    while (done < bytes && count_ > 0) {
      const size_t n = std::min({bytes - done, count_, ring_.size() - head_});
      std::memcpy(out + done, ring_.data() + head_, n);
      head_ = (head_ + n) % ring_.size();
      count_ -= n;
      done += n;
    }
    // Ran dry: silence until the cushion is full again.
    if (done < bytes) {
      traceSound(TraceEvent::Dry, static_cast<std::int64_t>((bytes - done) / blockAlign_));
      playing_ = false;
    }
  }
  if (done < bytes) std::memset(out + done, 0, bytes - done);
}

bool PlaybackCushion::playing() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

size_t PlaybackCushion::held() const {
  std::lock_guard lock(mutex_);
  return count_;
}

}  // namespace platform::wave
