// What moves samples for one open wave device: the sound card (through
// sound_card.h), a virtual device paced by the clock, or nothing (the
// scripted device, moved by the test itself).
#pragma once

#include <memory>
#include <string>

#include "platform/mm/wave_audio.h"
#include "platform/mm/wave_queue.h"

namespace platform::wave {

enum class Direction { Capture, Playback };

class WaveBackend {
 public:
  // Destruction stops the device: no call into the queue follows it.
  virtual ~WaveBackend() = default;
  // Capture has been started (again); the queue already runs.
  virtual MMRESULT start() { return MMSYSERR_NOERROR; }
  // Capture has been reset; the queue already stopped.
  virtual void stop() {}
  // A buffer of `bytes` bytes has been added to the queue.
  virtual void queued(size_t /*bytes*/) {}
};

// Virtual device at real pace. Capture yields silence, or loops the WAV
// file `wavPath` when it is not empty; playback discards.
std::unique_ptr<WaveBackend> openPacedDevice(Direction direction, const WaveFormat& format,
                                             WaveQueue& queue, const std::string& wavPath,
                                             MMRESULT& result);

// Writes a diagnostic line for a device that could not be used and keeps it
// as the reason of the call in progress (an open, or a restart of capture).
void reportDeviceProblem(const std::string& what);
// The reason kept by the last reportDeviceProblem since the last open began.
std::string& lastDeviceProblem();
// What the user can do about the failed open, kept like the reason.
std::string& lastDeviceAdvice();

}  // namespace platform::wave
