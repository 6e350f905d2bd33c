// MIDI output in the shape the program drives it: a device list, open a
// device by number, send short messages (status byte, then up to two data
// bytes, packed low byte first into 32 bits), close.
//
// The devices behind the numbers are chosen by VARELIUM_MIDI:
//   unset   the output ports of the ALSA sequencer, synthesizer ports first
//           (where /dev/snd/seq exists), then the built-in synthesizer
//   synth   the built-in synthesizer only: FluidSynth with a General MIDI
//           sound font, playing through the sound output (VARELIUM_AUDIO);
//           one synthesizer for the process, made at its first open, that
//           keeps its channels' programs when an output closes (a close ends
//           the notes sounding) and when its sound output is lost and
//           restored (see midiOutRestoreSound)
//   null    one device that accepts everything and sends it nowhere
// A platform::RecordingMidiDevice alive in the process takes precedence over
// all of them (see recording_midi_device.h).
//
// The calls are made from the program's thread.
#pragma once

#include <cstdint>

#include "platform/mm/wave_audio.h"

struct MidiOutPort;
using HMIDIOUT = MidiOutPort*;

// Device number that opens the default device (number 0).
inline constexpr uint32_t MIDI_MAPPER = 0xFFFFFFFFu;

inline constexpr MMRESULT MIDIERR_NODEVICE = 68;  // the device went away

struct MidiOutCaps {
  char szPname[64];  // NUL-terminated device name
};

// Number of output devices now present.
uint32_t midiOutGetNumDevs();
// Name of device `deviceId`; MMSYSERR_BADDEVICEID when there is none.
MMRESULT midiOutGetDevCaps(uint32_t deviceId, MidiOutCaps* caps, uint32_t capsSize);

// Opens device `deviceId` (or MIDI_MAPPER); callbacks are not supported
// (flags must be CALLBACK_NULL). MMSYSERR_BADDEVICEID for a number with no
// device, MMSYSERR_NODRIVER when there is no device at all or it cannot run.
MMRESULT midiOutOpen(HMIDIOUT* handle, uint32_t deviceId, uintptr_t callback, uintptr_t instance,
                     uint32_t flags);
// Sends one message: bits 0-7 status (0x80..0xEF), bits 8-15 and 16-23 the
// data bytes (their top bit is dropped). MMSYSERR_INVALPARAM for a status
// below 0x80 or a system message.
MMRESULT midiOutShortMsg(HMIDIOUT handle, uint32_t message);
// Closes the device; MMSYSERR_INVALHANDLE for a handle not open. An output
// to an outside device (a sequencer port) first ends the notes and the
// sound on every channel it sent to, so nothing keeps sounding there.
MMRESULT midiOutClose(HMIDIOUT handle);

// Brings back the sound of the output's device when that device plays
// through the sound output and has lost it (the built-in synthesizer, whose
// sound server went away or was not there at its open): its sound is opened
// again once the sound output is there. MMSYSERR_NOERROR when the device can
// be heard or sounds by itself; MMSYSERR_NODRIVER while it cannot play, with
// the reason in midiOutLastSoundProblem(); MMSYSERR_INVALHANDLE for a handle
// not open.
MMRESULT midiOutRestoreSound(HMIDIOUT handle);
const char* midiOutLastSoundProblem();

// Text of a result code, copied (truncated, NUL-terminated) into `text`.
MMRESULT midiOutGetErrorText(MMRESULT error, char* text, uint32_t textSize);
