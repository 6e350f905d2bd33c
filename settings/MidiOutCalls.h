// The MIDI output as the MIDI window reaches it: the program's routines on
// the one open output, behind a replaceable table so that tests can record
// every call.
#pragma once

#include <cstdint>

struct MidiOutCalls {
  // Closes the output when one is open, then opens device `device`.
  void (*Open)(std::int32_t device);
  // Closes the output; closing a closed output does nothing.
  void (*Close)();
  void (*ProgramChange)(std::int32_t channel, std::int32_t program);
  void (*NoteOn)(std::int32_t channel, std::int32_t note, std::int32_t velocity);
};

// The table in use.
MidiOutCalls& MidiOut();
