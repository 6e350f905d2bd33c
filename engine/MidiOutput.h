// The program's MIDI output and the four routines that drive it. Start-up,
// the run's MIDI step and the MIDI settings window all use these.
//
// Every routine that sends builds one short message with its data bytes held
// to 0..127 (values computed outside that range are clamped), sends nothing
// for a channel outside 1..16, and sends nothing while no output is open. A
// note-off is sent as a note-on with velocity 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mm/midi_out.h"

// The open MIDI output, or null when none is open.
extern HMIDIOUT MidiOutHandle;

// Closes the current output when one is open, then opens device `device`
// (-1 for the default device). 1 when the open succeeds, else 0; the reason
// of the last failure is kept for MidiOutOpenFailureText.
int OpenMidiOut(HMIDIOUT& handle, int device);
// Brings back the sound of the open output's device when it lost its sound
// output (the built-in synthesizer's sound server went away) and the sound
// is there again. While the output cannot be heard the status list says so
// once, and again only after it has been heard in between. An open that
// succeeds does this too.
void RestoreMidiSound(HMIDIOUT handle);
// Closes the output when one is open; closing again does nothing.
void CloseMidiOut(HMIDIOUT& handle);
// Closes the output and forgets the last failed open, as at program start.
void ResetMidiOutput();
// Program change on `channel`; a program of 128 or more sends nothing.
void MidiProgramChange(HMIDIOUT& handle, int channel, int program);
void MidiNoteOn(HMIDIOUT& handle, int channel, int note, int velocity);
void MidiNoteOff(HMIDIOUT& handle, int channel, int note);

// The message a routine sends: status 0x8F + channel for a note-on, 0xBF +
// channel for a program change, data bytes clamped to 0..127.
std::uint32_t MidiNoteOnMessage(int channel, int note, int velocity);
std::uint32_t MidiProgramChangeMessage(int channel, int program);

// The status line for a failed open of `device`, with the device layer's
// reason.
std::string MidiOutOpenFailureText(int device);

// Names of the MIDI output devices, in device-number order.
std::vector<std::string> MidiOutDeviceNames();
