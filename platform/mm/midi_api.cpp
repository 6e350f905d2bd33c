// The MIDI output calls: the device list chosen by VARELIUM_MIDI, argument
// and handle checks, and the hand-over of each message to its device.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "platform/mm/error_text.h"
#include "platform/mm/midi_device.h"
#include "platform/mm/midi_out.h"
#include "platform/mm/process_registry.h"
#include "platform/mm/sound_font.h"

namespace platform::midi {
namespace {

// One text shared by all ports: each restoreSound on a valid handle clears it and passes it to the
// backend to fill.
std::string& lastSoundProblem() {
  static std::string problem;
  return problem;
}

// Setting the flag and taking the ports under one lock means no port can be added after the list
// is emptied. The ports are deleted with the mutex released, and before the synthesizer, which
// must outlive its outputs.
void shutDownAll() {
  Registry& registry = Registry::instance();
  std::vector<Port*> open;
  {
    std::lock_guard lock(registry.mutex);
    registry.shutDown = true;
    open.swap(registry.ports);
  }
  for (Port* port : open) delete port;
  shutDownBuiltInSynth();
}

DeviceEntry builtInSynth() {
  return {DeviceEntry::Kind::Synth, "Built-in General MIDI synthesizer", {}, findSoundFont()};
}

// The devices present now, in number order.
std::vector<DeviceEntry> deviceList() {
  Registry& registry = Registry::instance();
  {
    std::lock_guard lock(registry.mutex);
    // A recorder replaces the whole list, whatever VARELIUM_MIDI says. The block ends the lock
    // before the environment and the sequencer are asked.
    if (registry.recorder != nullptr) {
      std::vector<DeviceEntry> list;
      for (int i = 0; i < registry.recorder->deviceCount(); ++i) {
        list.push_back({DeviceEntry::Kind::Recording,
                        "Recording MIDI output " + std::to_string(i + 1),
                        {},
                        {}});
      }
      return list;
    }
  }
  const char* value = std::getenv("VARELIUM_MIDI");
  const std::string_view choice = value != nullptr ? value : "";
  if (choice == "null") return {{DeviceEntry::Kind::Null, "Null MIDI output", {}, {}}};
  if (choice == "synth") return {builtInSynth()};
  if (!choice.empty()) {
    reportMidiProblem("VARELIUM_MIDI=" + std::string(choice) +
                      " names no device (leave it unset, or use synth or null)");
    // With an empty list the device count is 0 and opening fails with MMSYSERR_NODRIVER.
    return {};
  }
  std::vector<DeviceEntry> list;
  for (SequencerPort& port : sequencerPorts()) {
    std::string name = port.clientName + ": " + port.portName;
    list.push_back({DeviceEntry::Kind::Sequencer, std::move(name), std::move(port), {}});
  }
  // The built-in synthesizer comes last, so with two sequencer ports it is number 2, and with none
  // it is number 0 and so the one MIDI_MAPPER opens.
  list.push_back(builtInSynth());
  return list;
}

MMRESULT openDevice(HMIDIOUT* handle, uint32_t deviceId, uint32_t flags) {
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  if (flags != CALLBACK_NULL) return MMSYSERR_INVALFLAG;
  // The list is built afresh on each open, so a number means the device at that place now, which
  // may differ from an earlier count.
  const std::vector<DeviceEntry> list = deviceList();
  if (list.empty()) return MMSYSERR_NODRIVER;
  if (deviceId == MIDI_MAPPER) deviceId = 0;
  if (deviceId >= list.size()) return MMSYSERR_BADDEVICEID;
  const DeviceEntry& entry = list[deviceId];

  // Held by unique_ptr so that each early return below frees the port and any backend it has.
  auto port = std::make_unique<Port>();
  MMRESULT result = MMSYSERR_NOERROR;
  switch (entry.kind) {
    case DeviceEntry::Kind::Recording: {
      Registry& registry = Registry::instance();
      std::lock_guard lock(registry.mutex);
      // Looked up again because deviceList released the mutex, and the recorder may have gone
      // since.
      if (registry.recorder == nullptr) return MMSYSERR_NODRIVER;
      if (const MMRESULT r = registry.recorder->openFailure(); r != MMSYSERR_NOERROR) return r;
      port->recorder = registry.recorder;
      // The double stands for an outside device.
      port->silenceOnClose = true;
      break;
    }
    case DeviceEntry::Kind::Null:
      break;
    case DeviceEntry::Kind::Sequencer:
      port->backend = openSequencerPort(entry.port, result);
      port->silenceOnClose = true;
      break;
    case DeviceEntry::Kind::Synth:
      // silenceOnClose stays unset here because closing an output of the built-in synthesizer ends
      // its notes itself.
      port->backend = openBuiltInSynth(entry.soundFont, result);
      break;
  }
  if (result != MMSYSERR_NOERROR) return result;

  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  // The backend was opened without the mutex, so shutdown may have run meanwhile. On this return
  // the lock, declared after the port, is released before the port is destroyed.
  if (registry.shutDown) return MMSYSERR_NODRIVER;
  // From here the registry's list holds the port, until closeDevice or shutDownAll removes and
  // deletes it.
  Port* opened = port.release();
  registry.ports.push_back(opened);
  if (opened->recorder != nullptr)
    opened->recorder->record(RecordingMidiDevice::Kind::Open, deviceId);
  *handle = reinterpret_cast<HMIDIOUT>(opened);
  return MMSYSERR_NOERROR;
}

// Under the registry's mutex: one checked message to the port's device.
void deliver(Port& port, uint8_t status, uint8_t data1, uint8_t data2, int length) {
  // Remembers the channel for silencing at close: status 0x93 sets bit 3, 0x0008.
  port.usedChannels |= static_cast<uint16_t>(1u << (status & 0x0F));
  if (port.recorder != nullptr) {
    // Packed as in midiOutShortMsg: 0x90, 60, 100 becomes 0x643C90. A port with neither recorder
    // nor backend, the null device, drops the message.
    port.recorder->record(RecordingMidiDevice::Kind::Message,
                          status | (uint32_t{data1} << 8) | (uint32_t{data2} << 16));
  } else if (port.backend != nullptr) {
    port.backend->send(status, data1, data2, length);
  }
}

// Under the registry's mutex: all notes off, then all sound off (which also
// cuts the notes held by the sustain pedal and their release), on every
// channel the port used.
void silenceUsedChannels(Port& port) {
  constexpr uint8_t kControlChange = 0xB0;
  constexpr uint8_t kAllNotesOff = 123;
  constexpr uint8_t kAllSoundOff = 120;
  const uint16_t used = port.usedChannels;
  for (uint8_t channel = 0; channel < 16; ++channel) {
    if ((used & (1u << channel)) == 0) continue;
    deliver(port, kControlChange | channel, kAllNotesOff, 0, 3);
    deliver(port, kControlChange | channel, kAllSoundOff, 0, 3);
  }
}

MMRESULT sendMessage(const void* handle, uint32_t message) {
  const auto status = static_cast<uint8_t>(message & 0xFF);
  const int length = channelMessageLength(status);
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  Port* port = registry.find(handle);
  // The handle is judged before the message, so a bad handle is reported even when the status is
  // bad too.
  if (port == nullptr) return MMSYSERR_INVALHANDLE;
  if (length == 0) return MMSYSERR_INVALPARAM;
  // Masking keeps data bytes within 0..127, as the backends expect; a two-byte message gets 0 for
  // the second, whatever the caller packed there.
  const auto data1 = static_cast<uint8_t>((message >> 8) & 0x7F);
  const auto data2 = length == 3 ? static_cast<uint8_t>((message >> 16) & 0x7F) : uint8_t{0};
  deliver(*port, status, data1, data2, length);
  return MMSYSERR_NOERROR;
}

MMRESULT restoreSound(const void* handle) {
  Registry& registry = Registry::instance();
  std::lock_guard lock(registry.mutex);
  Port* port = registry.find(handle);
  if (port == nullptr) return MMSYSERR_INVALHANDLE;
  lastSoundProblem().clear();
  // Recorder and null ports have no sound output to bring back, so they succeed.
  if (port->backend == nullptr) return MMSYSERR_NOERROR;
  return port->backend->restoreSound(lastSoundProblem());
}

MMRESULT closeDevice(const void* handle) {
  Registry& registry = Registry::instance();
  Port* port = nullptr;
  {
    std::lock_guard lock(registry.mutex);
    port = registry.find(handle);
    if (port == nullptr) return MMSYSERR_INVALHANDLE;
    // Must come before the erase and the Close record, so that a recorder sees the silencing
    // messages ahead of the close.
    if (port->silenceOnClose) silenceUsedChannels(*port);
    std::erase(registry.ports, port);
    if (port->recorder != nullptr) port->recorder->record(RecordingMidiDevice::Kind::Close, 0);
  }
  // Messages are delivered under the mutex to ports found in the list, so once the port is erased
  // nobody is still using it and it can be deleted outside the lock.
  delete port;
  return MMSYSERR_NOERROR;
}

}  // namespace

Registry& Registry::instance() { return processRegistry<Registry>(shutDownAll); }

// Compares addresses only, so a null or already closed handle is turned away without being
// dereferenced. The caller holds the mutex, and must keep it while using the result.
Port* Registry::find(const void* handle) const {
  const auto it = std::find(ports.begin(), ports.end(), handle);
  return it != ports.end() ? *it : nullptr;
}

void reportMidiProblem(const std::string& what) {
  std::fprintf(stderr, "varelium: MIDI device: %s\n", what.c_str());
}

}  // namespace platform::midi

uint32_t midiOutGetNumDevs() { return static_cast<uint32_t>(platform::midi::deviceList().size()); }

MMRESULT midiOutGetDevCaps(uint32_t deviceId, MidiOutCaps* caps, uint32_t capsSize) {
  // The size must match exactly; a smaller or larger structure is refused.
  if (caps == nullptr || capsSize != sizeof(MidiOutCaps)) return MMSYSERR_INVALPARAM;
  const auto list = platform::midi::deviceList();
  // With no devices the number is left alone and fails the range check below.
  if (deviceId == MIDI_MAPPER && !list.empty()) deviceId = 0;
  if (deviceId >= list.size()) return MMSYSERR_BADDEVICEID;
  std::snprintf(caps->szPname, sizeof caps->szPname, "%s", list[deviceId].name.c_str());
  return MMSYSERR_NOERROR;
}

// The callback and its instance value are ignored, since openDevice accepts only CALLBACK_NULL.
MMRESULT midiOutOpen(HMIDIOUT* handle, uint32_t deviceId, uintptr_t, uintptr_t, uint32_t flags) {
  return platform::midi::openDevice(handle, deviceId, flags);
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, uint32_t message) {
  return platform::midi::sendMessage(handle, message);
}

MMRESULT midiOutClose(HMIDIOUT handle) { return platform::midi::closeDevice(handle); }

MMRESULT midiOutRestoreSound(HMIDIOUT handle) { return platform::midi::restoreSound(handle); }

// The pointer leads into the shared text, so copy it before the next midiOutRestoreSound changes
// it.
const char* midiOutLastSoundProblem() { return platform::midi::lastSoundProblem().c_str(); }

MMRESULT midiOutGetErrorText(MMRESULT error, char* text, uint32_t textSize) {
  static constexpr MmErrorText kTexts[] = {
      {MMSYSERR_NOERROR, "The command completed successfully."},
      {MMSYSERR_ERROR, "The MIDI device failed."},
      {MMSYSERR_BADDEVICEID, "No MIDI output device has this number."},
      {MMSYSERR_INVALHANDLE, "The MIDI output is not open."},
      {MMSYSERR_NODRIVER, "No MIDI output device is available."},
      {MMSYSERR_NOMEM, "The MIDI device is out of memory."},
      {MMSYSERR_INVALFLAG, "The flags are not supported."},
      {MMSYSERR_INVALPARAM, "A parameter is not valid."},
      {MIDIERR_NODEVICE, "The MIDI output device is no longer there."},
  };
  return CopyMmErrorText(kTexts, "Unknown MIDI device error.", error, text, textSize);
}
