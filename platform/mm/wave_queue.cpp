/*
 * Moves sample bytes between a device's thread and a fixed ring of program buffers, first in,
 * first out. Adding appends at the tail; the capture and playback calls advance the front entry's
 * used count under the mutex, and once it reaches the entry's length the buffer's result is
 * published in its header and the slot is freed. The capture calls wake the program only after
 * their lock scope has ended, while the playback calls and returnAll wake nobody.
 */
#include "platform/mm/wave_queue.h"

#include <algorithm>
#include <cstring>

#include "platform/mm/sound_trace.h"
#include "platform/shell/wake_up.h"

namespace platform::wave {

bool WaveQueue::add(WaveHeader* header) {
  std::lock_guard lock(mutex_);
  if (count_ == kCapacity) return false;
  // Only whole frames are queued: with a block align of 4, a length of 1023 becomes 1020 and the
  // last 3 bytes are left alone.
  const uint32_t length = header->dwBufferLength - header->dwBufferLength % blockAlign_;
  // The tail wraps round the ring: head_ 60 with count_ 10 gives slot 70 % 64 = 6.
  ring_[(head_ + count_) % kCapacity] = {header, reinterpret_cast<uint8_t*>(header->lpData), length,
                                         0};
  ++count_;
  return true;
}

bool WaveQueue::contains(const WaveHeader* header) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < count_; ++i) {
    if (ring_[(head_ + i) % kCapacity].header == header) return true;
  }
  return false;
}

size_t WaveQueue::size() const {
  std::lock_guard lock(mutex_);
  return count_;
}

void WaveQueue::setRunning(bool running) {
  std::lock_guard lock(mutex_);
  running_ = running;
}

bool WaveQueue::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

// Needs the mutex held and count_ above zero. The byte count is stored and WHDR_INQUEUE cleared
// before WHDR_DONE is set, so a poller that sees the done flag finds the other fields final.
void WaveQueue::completeFront() {
  Entry& entry = front();
  entry.header->dwBytesRecorded.store(entry.used);
  entry.header->dwFlags.fetch_and(~WHDR_INQUEUE);
  entry.header->dwFlags.fetch_or(WHDR_DONE);
  entry = {};
  head_ = (head_ + 1) % kCapacity;
  --count_;
}

size_t WaveQueue::frontRemaining() const {
  std::lock_guard lock(mutex_);
  if (count_ == 0) return 0;
  const Entry& entry = ring_[head_];
  return entry.length - entry.used;
}

void WaveQueue::wakeProgram() const {
  if (wakesProgram_) wakeProgramThread();
}

void WaveQueue::returnAll() {
  std::lock_guard lock(mutex_);
  while (count_ > 0) completeFront();
}

size_t WaveQueue::fill(const uint8_t* data, size_t bytes) {
  size_t stored = 0;
  bool completed = false;
  {
    std::lock_guard lock(mutex_);
    if (!running_) return 0;
    // 1000 bytes over two 600-byte buffers complete the first and leave the second in front with
    // used at 400, where the next call resumes.
    while (count_ > 0) {
      Entry& entry = front();
      const size_t n = std::min<size_t>(bytes - stored, entry.length - entry.used);
      if (n > 0) std::memcpy(entry.data + entry.used, data + stored, n);
      entry.used += static_cast<uint32_t>(n);
      stored += n;
      if (entry.used == entry.length) {
        completeFront();
        completed = true;
      } else {
        break;
      }
      if (stored == bytes) break;
    }
  }
  traceSound(TraceEvent::Captured, static_cast<std::int64_t>(bytes / blockAlign_), completed);
  if (completed) wakeProgram();
  return stored;
}

bool WaveQueue::fillOne(const uint8_t* data, size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || count_ == 0) return false;
    Entry& entry = front();
    const size_t n = std::min<size_t>(bytes, entry.length - entry.used);
    if (n > 0) std::memcpy(entry.data + entry.used, data, n);
    std::memset(entry.data + entry.used + n, 0, entry.length - entry.used - n);
    // The zero padding counts as recorded, so the header reports the full length even for short
    // data.
    entry.used = entry.length;
    completeFront();
  }
  wakeProgram();
  return true;
}

size_t WaveQueue::drain(uint8_t* out, size_t bytes) {
  const size_t taken = take(out, bytes);
  std::memset(out + taken, 0, bytes - taken);
  return taken;
}

size_t WaveQueue::take(uint8_t* out, size_t bytes) {
  std::lock_guard lock(mutex_);
  size_t taken = 0;
  while (count_ > 0) {
    Entry& entry = front();
    const size_t n = std::min<size_t>(bytes - taken, entry.length - entry.used);
    if (n > 0) std::memcpy(out + taken, entry.data + entry.used, n);
    entry.used += static_cast<uint32_t>(n);
    taken += n;
    if (entry.used == entry.length) {
      completeFront();
    } else {
      break;
    }
    if (taken == bytes) break;
  }
  return taken;
}

bool WaveQueue::drainOne(std::vector<uint8_t>& played) {
  std::lock_guard lock(mutex_);
  if (count_ == 0) return false;
  Entry& entry = front();
  // Starts at used, so bytes an earlier take already copied out are not appended again.
  played.insert(played.end(), entry.data + entry.used, entry.data + entry.length);
  entry.used = entry.length;
  completeFront();
  return true;
}

}  // namespace platform::wave
