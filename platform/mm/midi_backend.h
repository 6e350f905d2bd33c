// What carries the messages of one open MIDI output: an ALSA sequencer port,
// the built-in synthesizer, or nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mm/wave_audio.h"

namespace platform::midi {

class MidiBackend {
 public:
  // Destruction stops the device: no message reaches it afterwards.
  virtual ~MidiBackend() = default;
  // One channel message, already checked: status 0x80..0xEF, data bytes
  // 0..127, `length` 2 or 3 bytes.
  virtual void send(uint8_t status, uint8_t data1, uint8_t data2, int length) = 0;
  // Brings the device's sound back when it plays through the sound output
  // and has lost it. MMSYSERR_NOERROR when it can be heard; otherwise why
  // not is in `problem`.
  virtual MMRESULT restoreSound(std::string& /*problem*/) { return MMSYSERR_NOERROR; }
};

// Bytes in a channel message with this status (program change and channel
// pressure carry one data byte, the others two); 0 for anything else.
inline int channelMessageLength(uint8_t status) {
  if (status < 0x80 || status >= 0xF0) return 0;
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// An output port of the ALSA sequencer as its port list gives it.
struct SequencerPort {
  int client = 0;
  int port = 0;
  std::string clientName;
  std::string portName;
  unsigned type = 0;          // SND_SEQ_PORT_TYPE_* bits
  unsigned capabilities = 0;  // SND_SEQ_PORT_CAP_* bits
};

// The ports a program may play to, in device order: writable ports other
// than the system ports and the MIDI through port, synthesizer ports first,
// each group in the sequencer's own order.
std::vector<SequencerPort> playablePorts(std::vector<SequencerPort> ports);

// The sequencer's playable ports now; empty where there is no sequencer.
std::vector<SequencerPort> sequencerPorts();
std::unique_ptr<MidiBackend> openSequencerPort(const SequencerPort& target, MMRESULT& result);

// An output of the built-in synthesizer, playing through the sound output.
// The synthesizer is made on `soundFont` at the first open and lives until
// shutDownBuiltInSynth; closing an output ends its notes on every channel
// and keeps the programs the channels have.
std::unique_ptr<MidiBackend> openBuiltInSynth(const std::string& soundFont, MMRESULT& result);
// Stops the built-in synthesizer's sound and frees it; no open succeeds
// afterwards. Run at exit, after the last output is closed.
void shutDownBuiltInSynth();
// For tests: renders the next `frames` stereo frames of the built-in
// synthesizer into `out`, as its sound output would play them. Only where
// that output is virtual (VARELIUM_AUDIO=null), so nothing else
// pulls its frames; false when no synthesizer has been made yet or a sound
// card stream plays it.
bool renderBuiltInSynth(int16_t* out, size_t frames);

// Writes a diagnostic line for a MIDI device that could not be used.
void reportMidiProblem(const std::string& what);

}  // namespace platform::midi
