// Buffers with guard bytes and small helpers for the wave device tests.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/mm/wave_audio.h"

namespace wavetest {

inline constexpr uint32_t kFrames = 2756;  // frames per buffer, as the program uses
inline constexpr char kGuard = 0x5A;
inline constexpr size_t kGuardBytes = 16;

inline WaveFormat pcm(uint16_t channels, uint32_t rate = 44100) {
  WaveFormat f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.nBlockAlign = static_cast<uint16_t>(2 * channels);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  f.wBitsPerSample = 16;
  return f;
}

// A buffer of `length` bytes followed by guard bytes, with its header.
struct Buffer {
  explicit Buffer(uint32_t length, char fill = 0x11) : bytes(length + kGuardBytes, kGuard) {
    std::fill(bytes.begin(), bytes.begin() + length, fill);
    arm(length);
  }
  void arm(uint32_t length) {
    header.lpData = bytes.data();
    header.dwBufferLength = length;
    header.dwFlags = 0;
    header.dwLoops = 0;
  }
  bool done() const { return (header.dwFlags & WHDR_DONE) != 0; }
  bool guardIntact() const {
    return std::all_of(bytes.end() - kGuardBytes, bytes.end(), [](char c) { return c == kGuard; });
  }
  std::vector<int16_t> samples() const {
    std::vector<int16_t> out(header.dwBufferLength / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
  }
  void setSamples(const std::vector<int16_t>& s) {
    std::memcpy(bytes.data(), s.data(), s.size() * 2);
  }

  std::vector<char> bytes;
  WaveHeader header{};
};

inline constexpr uint32_t kHeaderSize = sizeof(WaveHeader);

// Polls a header's done flag as the program does; false on time-out.
inline bool waitDone(const Buffer& buffer, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!buffer.done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The default capture device with `slots` buffers of kFrames frames kept
// queued, as the program keeps them: next() waits for the oldest buffer,
// returns its samples and queues it again.
class CaptureQueue {
 public:
  CaptureQueue(const WaveFormat& format, int slots) : bytes_(kFrames * format.nBlockAlign) {
    if (waveInOpen(&in_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return;
    for (int i = 0; i < slots; ++i) {
      buffers_.push_back(std::make_unique<Buffer>(bytes_));
      if (!queue(*buffers_.back())) return;
    }
    started_ = waveInStart(in_) == MMSYSERR_NOERROR;
  }
  ~CaptureQueue() { close(); }
  CaptureQueue(const CaptureQueue&) = delete;
  CaptureQueue& operator=(const CaptureQueue&) = delete;

  bool started() const { return started_; }
  // The samples of the next buffer; empty when it did not come back in time.
  std::vector<int16_t> next(std::chrono::milliseconds timeout) {
    Buffer& b = *buffers_[next_++ % buffers_.size()];
    if (!waitDone(b, timeout) ||
        waveInUnprepareHeader(in_, &b.header, kHeaderSize) != MMSYSERR_NOERROR) {
      return {};
    }
    std::vector<int16_t> samples = b.samples();
    b.arm(bytes_);
    return queue(b) ? samples : std::vector<int16_t>{};
  }
  // Resets and closes the device; the result of the close.
  MMRESULT close() {
    if (in_ == nullptr) return MMSYSERR_NOERROR;
    waveInReset(in_);
    for (auto& b : buffers_) waveInUnprepareHeader(in_, &b->header, kHeaderSize);
    const MMRESULT result = waveInClose(in_);
    in_ = nullptr;
    return result;
  }

 private:
  bool queue(Buffer& b) {
    return waveInPrepareHeader(in_, &b.header, kHeaderSize) == MMSYSERR_NOERROR &&
           waveInAddBuffer(in_, &b.header, kHeaderSize) == MMSYSERR_NOERROR;
  }

  uint32_t bytes_;
  HWAVEIN in_ = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  size_t next_ = 0;
  bool started_ = false;
};

inline std::vector<int16_t> ramp(size_t count, int16_t start = 1) {
  std::vector<int16_t> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = static_cast<int16_t>(start + static_cast<int>(i));
  return s;
}

}  // namespace wavetest
