// Test double of the sound card. While one is alive, every wave device the
// process opens is scripted: nothing moves by itself; the test completes
// capture buffers with the samples it chooses, plays queued buffers into a
// record, makes chosen calls fail and counts the calls made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/mm/wave_audio.h"

namespace platform {

enum class WaveCall {
  InQuery,  // waveInOpen with WAVE_FORMAT_QUERY
  InOpen,
  InPrepare,
  InUnprepare,
  InAddBuffer,
  InStart,
  InReset,
  InClose,
  OutQuery,  // waveOutOpen with WAVE_FORMAT_QUERY
  OutOpen,
  OutPrepare,
  OutUnprepare,
  OutWrite,
  OutReset,
  OutClose,
};
inline constexpr size_t kWaveCallCount = static_cast<size_t>(WaveCall::OutClose) + 1;

class ScriptedWaveDevice {
 public:
  ScriptedWaveDevice();
  // Devices still open keep working as plain queues that nothing moves.
  ~ScriptedWaveDevice();
  ScriptedWaveDevice(const ScriptedWaveDevice&) = delete;
  ScriptedWaveDevice& operator=(const ScriptedWaveDevice&) = delete;

  // From now on `call` returns `result` without acting (MMSYSERR_NOERROR
  // makes it work again). Argument and handle checks come first.
  void failCall(WaveCall call, MMRESULT result);
  // Calls made on scripted devices (failed ones included).
  int callCount(WaveCall call) const;

  // The latest capture device still open: its format, whether it runs
  // (started and not reset since) and how many buffers it holds.
  std::optional<WaveFormat> captureFormat() const;
  bool captureRunning() const;
  size_t queuedCaptureBuffers() const;

  // Completes the front capture buffer with `samples` (interleaved; zeros
  // after them; never more than the buffer holds). False when the capture
  // does not run or no buffer is queued.
  bool completeCapture(std::span<const int16_t> samples);
  // Delivers samples as a running card would: into the queued buffers in
  // order, completing each that fills. Returns the samples taken.
  size_t feedCapture(std::span<const int16_t> samples);

  // Plays up to `buffers` queued playback buffers of the latest playback
  // device, in order, into played(); returns how many were played.
  size_t completePlayback(size_t buffers = 1);
  size_t queuedPlaybackBuffers() const;
  std::optional<WaveFormat> playbackFormat() const;
  // Interleaved 16-bit samples of every buffer played so far.
  const std::vector<int16_t>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

  // Used by the wave calls: counts the call, returns its scripted failure.
  MMRESULT intercept(WaveCall call);

 private:
  std::array<int, kWaveCallCount> counts_{};
  std::array<MMRESULT, kWaveCallCount> failures_{};
  std::vector<int16_t> played_;
};

}  // namespace platform
