/*
 * Lets a test stand in for the sound card by registering itself as the registry's script and then
 * working on the queues of the devices tied to it. The methods that inspect or move buffers first
 * look up the latest open device of their direction, and report nothing or zero when there is
 * none. Scripted failures and call counts are kept in two arrays indexed by WaveCall, which
 * intercept() consults. Samples drained from playback gather in played_ until they are cleared.
 */
#include "platform/mm/scripted_wave_device.h"

#include <cstring>

#include "platform/mm/wave_device.h"

namespace platform {

using wave::Device;
using wave::Direction;
using wave::Registry;

namespace {

// The latest device of one direction that `script` drives, or null.
Device* latestDevice(const ScriptedWaveDevice* script, Direction direction) {
  // The lock covers the lookup only, so the callers rely on the device staying open while they use
  // the pointer.
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  return registry.latest(script, direction);
}

}  // namespace

ScriptedWaveDevice::ScriptedWaveDevice() {
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  registry.script = this;
}

ScriptedWaveDevice::~ScriptedWaveDevice() {
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  if (registry.script == this) registry.script = nullptr;
  // Devices opened under this script still point to it. Once that is cleared, the wave calls stop
  // asking it for failures and go ahead.
  for (const Registry::Entry& entry : registry.devices) {
    if (entry.device->script == this) entry.device->script = nullptr;
  }
}

void ScriptedWaveDevice::failCall(WaveCall call, MMRESULT result) {
  failures_[static_cast<size_t>(call)] = result;
}

int ScriptedWaveDevice::callCount(WaveCall call) const {
  return counts_[static_cast<size_t>(call)];
}

MMRESULT ScriptedWaveDevice::intercept(WaveCall call) {
  ++counts_[static_cast<size_t>(call)];
  // The array starts zeroed and zero stands for no error, so a call works until failCall() names
  // it.
  return failures_[static_cast<size_t>(call)];
}

std::optional<WaveFormat> ScriptedWaveDevice::captureFormat() const {
  const Device* device = latestDevice(this, Direction::Capture);
  if (device == nullptr) return std::nullopt;
  return device->format;
}

std::optional<WaveFormat> ScriptedWaveDevice::playbackFormat() const {
  const Device* device = latestDevice(this, Direction::Playback);
  if (device == nullptr) return std::nullopt;
  return device->format;
}

bool ScriptedWaveDevice::captureRunning() const {
  const Device* device = latestDevice(this, Direction::Capture);
  return device != nullptr && device->queue.running();
}

size_t ScriptedWaveDevice::queuedCaptureBuffers() const {
  const Device* device = latestDevice(this, Direction::Capture);
  return device != nullptr ? device->queue.size() : 0;
}

size_t ScriptedWaveDevice::queuedPlaybackBuffers() const {
  const Device* device = latestDevice(this, Direction::Playback);
  return device != nullptr ? device->queue.size() : 0;
}

bool ScriptedWaveDevice::completeCapture(std::span<const int16_t> samples) {
  Device* device = latestDevice(this, Direction::Capture);
  return device != nullptr &&
         device->queue.fillOne(reinterpret_cast<const uint8_t*>(samples.data()),
                               samples.size_bytes());
}

size_t ScriptedWaveDevice::feedCapture(std::span<const int16_t> samples) {
  Device* device = latestDevice(this, Direction::Capture);
  if (device == nullptr) return 0;
  // Whole frames only, as a card delivers them.
  const size_t usable = samples.size() - samples.size() % device->format.nChannels;
  // The queue counts in bytes, and the result is turned back into samples. Five samples for a
  // stereo device become four, handed over as 8 bytes.
  return device->queue.fill(reinterpret_cast<const uint8_t*>(samples.data()),
                            usable * sizeof(int16_t)) /
         sizeof(int16_t);
}

size_t ScriptedWaveDevice::completePlayback(size_t buffers) {
  Device* device = latestDevice(this, Direction::Playback);
  if (device == nullptr) return 0;
  size_t played = 0;
  std::vector<uint8_t> bytes;
  while (played < buffers && device->queue.drainOne(bytes)) ++played;
  // An odd last byte does not make a sample and is dropped by the division.
  const size_t samples = bytes.size() / sizeof(int16_t);
  if (samples > 0) {
    const size_t first = played_.size();
    played_.resize(first + samples);
    std::memcpy(played_.data() + first, bytes.data(), samples * sizeof(int16_t));
  }
  return played;
}

}  // namespace platform
