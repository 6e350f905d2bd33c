/*
 * Puts the object in the MIDI registry as the current recorder while it lives, and keeps an
 * ordered log of the events handed to record(), from which messages() picks out the short
 * messages. The constructor and destructor change the registry under its mutex.
 */
#include "platform/mm/recording_midi_device.h"

#include "platform/mm/midi_device.h"

namespace platform {

using midi::Registry;

RecordingMidiDevice::RecordingMidiDevice(int devices) : devices_(devices) {
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  registry.recorder = this;
}

RecordingMidiDevice::~RecordingMidiDevice() {
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  // A recorder made later may hold the place by now, so only this object's own entry is removed.
  if (registry.recorder == this) registry.recorder = nullptr;
  for (midi::Port* port : registry.ports) {
    if (port->recorder == this) port->recorder = nullptr;
  }
}

std::vector<uint32_t> RecordingMidiDevice::messages() const {
  std::vector<uint32_t> out;
  for (const Event& e : events_) {
    if (e.kind == Kind::Message) out.push_back(e.value);
  }
  return out;
}

std::vector<RecordingMidiDevice::Event> RecordingMidiDevice::closingSilence(
    const std::vector<int>& channels) {
  std::vector<Event> out;
  for (int channel : channels) {
    // Channel 1 gives status 0xB0 and channel 16 gives 0xBF. With the controller in the second
    // byte, channel 1 yields 0x7BB0, then 0x78B0.
    const auto status = static_cast<uint32_t>(0xB0 + channel - 1);
    out.push_back({Kind::Message, status | (123u << 8)});
    out.push_back({Kind::Message, status | (120u << 8)});
  }
  return out;
}

void RecordingMidiDevice::record(Kind kind, uint32_t value) {
  if (kind == Kind::Open) ++open_;
  if (kind == Kind::Close) --open_;
  events_.push_back({kind, value});
}

}  // namespace platform
