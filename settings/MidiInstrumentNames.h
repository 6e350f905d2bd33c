// The names the MIDI window shows for the 128 General MIDI programs.
#pragma once

#include <cstdint>

// The name of program 0..127, or "" for any other number.
const char* MidiInstrumentName(std::int32_t program);
