// The open MIDI outputs of the process and the device list they come from.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mm/midi_backend.h"
#include "platform/mm/recording_midi_device.h"

namespace platform::midi {

// One entry of the device list.
struct DeviceEntry {
  enum class Kind { Null, Sequencer, Synth, Recording } kind;
  std::string name;
  SequencerPort port;     // Sequencer
  std::string soundFont;  // Synth
};

// A handle given to the program is the address of its Port; the handle type
// stays incomplete, so a handle is only ever compared, never followed, until
// the registry has found it open.
struct Port {
  std::unique_ptr<MidiBackend> backend;     // null for a null or recording output
  RecordingMidiDevice* recorder = nullptr;  // the double that records this output, if any
  // An outside device keeps sounding what it was sent after the output
  // closes: the close first silences each channel the output used.
  bool silenceOnClose = false;
  uint16_t usedChannels = 0;  // bit n: a message went to channel n + 1
};

// Every open output. The registry lives until the process ends; at exit it
// closes whatever is still open and shuts the built-in synthesizer down, so
// no synthesizer stream outlives the program.
class Registry {
 public:
  static Registry& instance();

  std::mutex mutex;
  std::vector<Port*> ports;
  RecordingMidiDevice* recorder = nullptr;
  bool shutDown = false;

  // Under `mutex`: the port of a handle still open.
  Port* find(const void* handle) const;
};

}  // namespace platform::midi
