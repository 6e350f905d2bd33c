/*
 * Opens and closes a MIDI output and sends it note and program messages packed into 32-bit short
 * messages. The two message builders clamp and pack the bytes; Send then drops a message when no
 * output is open or the channel is outside 1..16. The open result, the device number and the
 * silence flag are kept between calls, so that a later failure text or status line can refer to
 * them.
 */
#include "engine/MidiOutput.h"

#include <algorithm>

#include "engine/ProgramWindows.h"

HMIDIOUT MidiOutHandle = nullptr;

namespace {

constexpr int kMidiChannels = 16;
constexpr int kMaxProgram = 127;

MMRESULT LastOpenResult = MMSYSERR_NOERROR;
// The device number of the output open now.
int OpenDevice = 0;
// The status list has said that the open output cannot be heard, and it has
// not been heard since.
bool SilenceSaid = false;

std::uint32_t DataByte(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 127)); }

bool ValidChannel(int channel) { return channel >= 1 && channel <= kMidiChannels; }

// Channels count from 1, so each base is one below the MIDI status byte: a note-on on channel 1 is
// 0x8F + 1 = 0x90. Note 60 at velocity 100 there packs to 0x643C90, with the status in the lowest
// byte.
std::uint32_t ShortMessage(int statusBase, int channel, int data1, int data2) {
  return static_cast<std::uint32_t>(statusBase + channel) | (DataByte(data1) << 8) |
         (DataByte(data2) << 16);
}

void Send(HMIDIOUT handle, int channel, std::uint32_t message) {
  if (handle == nullptr || !ValidChannel(channel)) return;
  // A message the device does not take is lost, as on any MIDI cable.
  midiOutShortMsg(handle, message);
}

}  // namespace

std::uint32_t MidiNoteOnMessage(int channel, int note, int velocity) {
  return ShortMessage(0x8F, channel, note, velocity);
}

std::uint32_t MidiProgramChangeMessage(int channel, int program) {
  return ShortMessage(0xBF, channel, program, 0);
}

int OpenMidiOut(HMIDIOUT& handle, int device) {
  CloseMidiOut(handle);
  // The old output is already closed and its handle null, so a failed open leaves the caller with
  // no output, not with a stale handle.
  HMIDIOUT opened = nullptr;
  LastOpenResult = midiOutOpen(&opened, static_cast<std::uint32_t>(device), 0, 0, CALLBACK_NULL);
  if (LastOpenResult != MMSYSERR_NOERROR) return 0;
  handle = opened;
  OpenDevice = device;
  RestoreMidiSound(handle);
  return 1;
}

void RestoreMidiSound(HMIDIOUT handle) {
  if (handle == nullptr) return;
  // Only MMSYSERR_NODRIVER counts as silence; another result clears the flag, so the next silence
  // is reported again.
  if (midiOutRestoreSound(handle) != MMSYSERR_NODRIVER) {
    SilenceSaid = false;
    return;
  }
  if (SilenceSaid) return;
  SilenceSaid = true;
  const std::string line = "MIDI output device " + std::to_string(OpenDevice) +
                           " cannot be heard: " + midiOutLastSoundProblem();
  InstalledWindows().AddStatusLine(line.c_str());
}

void CloseMidiOut(HMIDIOUT& handle) {
  if (handle == nullptr) return;
  midiOutClose(handle);
  handle = nullptr;
}

void MidiProgramChange(HMIDIOUT& handle, int channel, int program) {
  // A program above 127 is dropped, because clamping would select program 127 instead; a negative
  // one is clamped to 0.
  if (program > kMaxProgram) return;
  Send(handle, channel, MidiProgramChangeMessage(channel, program));
}

void MidiNoteOn(HMIDIOUT& handle, int channel, int note, int velocity) {
  Send(handle, channel, MidiNoteOnMessage(channel, note, velocity));
}

void MidiNoteOff(HMIDIOUT& handle, int channel, int note) { MidiNoteOn(handle, channel, note, 0); }

std::string MidiOutOpenFailureText(int device) {
  char reason[128] = {};
  midiOutGetErrorText(LastOpenResult, reason, sizeof reason);
  return "MIDI output device " + std::to_string(device) + " could not be opened: " + reason;
}

std::vector<std::string> MidiOutDeviceNames() {
  std::vector<std::string> names;
  const std::uint32_t count = midiOutGetNumDevs();
  for (std::uint32_t id = 0; id < count; ++id) {
    MidiOutCaps caps{};
    if (midiOutGetDevCaps(id, &caps, sizeof caps) == MMSYSERR_NOERROR)
      names.emplace_back(caps.szPname);
  }
  return names;
}

void ResetMidiOutput() {
  CloseMidiOut(MidiOutHandle);
  LastOpenResult = MMSYSERR_NOERROR;
  OpenDevice = 0;
  SilenceSaid = false;
}
