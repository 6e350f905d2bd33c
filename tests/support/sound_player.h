// Shared by the tests that play into the PulseAudio null sink: a player of
// stereo frames on the default playback device.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/mm/wave_audio.h"

namespace soundcheck {

// Plays `blocks` blocks of 2756 stereo frames on the default playback
// device, queued a few blocks to a buffer (a device queues at most 64
// buffers); sample(n, channel) gives frame n's first (0) or second (1)
// sample.
class FramePlayer {
 public:
  using SampleFunction = std::function<std::int16_t(long n, int channel)>;

  FramePlayer(const SampleFunction& sample, int blocks) {
    WaveFormat f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 2;
    f.nSamplesPerSec = 44100;
    f.nBlockAlign = 4;
    f.nAvgBytesPerSec = 44100 * 4;
    f.wBitsPerSample = 16;
    if (waveOutOpen(&out_, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return;
    for (int first = 0; first < blocks; first += kBlocksPerBuffer) {
      const long frames = long(std::min(kBlocksPerBuffer, blocks - first)) * kBlockFrames;
      auto buffer = std::make_unique<Buffer>();
      buffer->samples.resize(2 * frames);
      for (long i = 0; i < frames; ++i) {
        const long n = long(first) * kBlockFrames + i;
        buffer->samples[2 * i] = sample(n, 0);
        buffer->samples[2 * i + 1] = sample(n, 1);
      }
      buffer->header.lpData = reinterpret_cast<char*>(buffer->samples.data());
      buffer->header.dwBufferLength = static_cast<std::uint32_t>(frames * 4);
      if (waveOutPrepareHeader(out_, &buffer->header, sizeof(WaveHeader)) != MMSYSERR_NOERROR ||
          waveOutWrite(out_, &buffer->header, sizeof(WaveHeader)) != MMSYSERR_NOERROR) {
        return;
      }
      buffers_.push_back(std::move(buffer));
    }
    playing_ = true;
  }
  ~FramePlayer() {
    if (out_ == nullptr) return;
    waveOutReset(out_);
    for (auto& b : buffers_) waveOutUnprepareHeader(out_, &b->header, sizeof(WaveHeader));
    waveOutClose(out_);
  }
  FramePlayer(const FramePlayer&) = delete;
  FramePlayer& operator=(const FramePlayer&) = delete;
  bool Playing() const { return playing_; }

 private:
  static constexpr int kBlockFrames = 2756;
  static constexpr int kBlocksPerBuffer = 8;
  struct Buffer {
    std::vector<std::int16_t> samples;
    WaveHeader header{};
  };

  HWAVEOUT out_ = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  bool playing_ = false;
};

}  // namespace soundcheck
