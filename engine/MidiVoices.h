// The run's MIDI step: the MIDI Out block's two inputs play four voices
// (1A and 2A from In1, 1B and 2B from In2), each on its own channel, with a
// velocity (amplitude mode) or a note (frequency mode) that follows the
// input's first sample. While the block is not active, or not on the canvas,
// the step silences the four voices once and closes the output.
#pragma once

#include <cstdint>

#include "engine/SinkInputs.h"

inline constexpr int kMidiVoices = 4;

// Per voice: the last amplitude value (amplitude mode) or the last note
// sent (frequency mode); 0 while the voice holds no note. Every RUN puts
// it back to 0 (RestMidiVoices).
extern std::int32_t MidiVoicePrevious[kMidiVoices];

// The step on the MIDI Out block's inputs, once per turn.
void PlayMidiVoices();
// The same on given inputs.
void PlayMidiVoices(const SinkInputSnapshot& inputs);
// The step of a turn in which the block is not on the canvas: every note the
// voices may hold ends and the output closes; with it closed, nothing.
void SilenceMidiVoices();
// At the start of a run: every voice that still holds a note from an
// earlier run ends it, so the run begins with the voices at rest, as the
// first run after the program's start does; the output stays open.
void RestMidiVoices();
