// The MIDI output calls: the device list that VARELIUM_MIDI chooses, the
// argument and handle checks, what a recording device receives, and the
// order of the ALSA sequencer's ports.
#include "platform/mm/midi_out.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/mm/midi_backend.h"
#include "platform/mm/recording_midi_device.h"

namespace {

// Asks for the count and names afresh on each call, so the result follows the environment and any
// recording device present at that moment.
std::vector<std::string> DeviceNames() {
  std::vector<std::string> names;
  for (uint32_t id = 0; id < midiOutGetNumDevs(); ++id) {
    MidiOutCaps caps{};
    EXPECT_EQ(midiOutGetDevCaps(id, &caps, sizeof caps), MMSYSERR_NOERROR);
    names.emplace_back(caps.szPname);
  }
  return names;
}

TEST(MidiOut, DeviceListFollowsTheEnvironment) {
  struct Case {
    const char* value;  // nullptr: unset
    std::vector<std::string> names;
  };
  // This machine has no ALSA sequencer: unset lists the synthesizer alone.
  const std::vector<Case> cases = {
      {"null", {"Null MIDI output"}},
      {"synth", {"Built-in General MIDI synthesizer"}},
      {nullptr, {"Built-in General MIDI synthesizer"}},
      {"alsa-please", {}},
  };
  for (const Case& c : cases) {
    if (c.value) {
      setenv("VARELIUM_MIDI", c.value, 1);
    } else {
      unsetenv("VARELIUM_MIDI");
      // With a sequencer present the list depends on the machine's ports, so the unset case is
      // passed over there.
      if (access("/dev/snd/seq", F_OK) == 0) continue;
    }
    EXPECT_EQ(DeviceNames(), c.names) << (c.value ? c.value : "unset");
  }
  // Relies on the last case having left an unknown value in the environment, so that there is no
  // device at all. Opening then reports a missing driver, while asking for capabilities reports a
  // bad id.
  HMIDIOUT out = nullptr;
  EXPECT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  MidiOutCaps caps{};
  EXPECT_EQ(midiOutGetDevCaps(0, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
}

TEST(MidiOut, NullOutputTakesMessagesAndChecksItsArguments) {
  setenv("VARELIUM_MIDI", "null", 1);
  HMIDIOUT out = nullptr;
  EXPECT_EQ(midiOutOpen(nullptr, 0, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
  EXPECT_EQ(midiOutOpen(&out, 0, 0, 0, 0x30000), MMSYSERR_INVALFLAG);  // a callback
  // The null output is the only device and has id 0, so id 1 is refused; MIDI_MAPPER leaves the
  // choice to the library and succeeds.
  EXPECT_EQ(midiOutOpen(&out, 1, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
  ASSERT_EQ(midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // A message is packed from the low byte up: status 0x90, note 0x3C (60), velocity 0x64 (100). A
  // status byte needs its top bit set, which 0x10 lacks.
  EXPECT_EQ(midiOutShortMsg(out, 0x00643C90), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutShortMsg(out, 0x00643C10), MMSYSERR_INVALPARAM);  // no status byte
  EXPECT_EQ(midiOutShortMsg(out, 0x000000F8), MMSYSERR_INVALPARAM);  // a system message
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  // The variable still holds the old value after the close, so a handle has to be checked against
  // the open outputs before it is used.
  EXPECT_EQ(midiOutClose(out), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutShortMsg(out, 0x00643C90), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutShortMsg(nullptr, 0x00643C90), MMSYSERR_INVALHANDLE);
  // Room for 15 characters and the terminating NUL, which cuts the text just after the space.
  char text[16];
  EXPECT_EQ(midiOutGetErrorText(MMSYSERR_NODRIVER, text, sizeof text), MMSYSERR_NOERROR);
  EXPECT_STREQ(text, "No MIDI output ");  // truncated, NUL-terminated
}

TEST(MidiOut, RecordingDeviceTakesPrecedenceAndSeesWhatASynthesizerWould) {
  setenv("VARELIUM_MIDI", "null", 1);
  using Event = platform::RecordingMidiDevice::Event;
  using Kind = platform::RecordingMidiDevice::Kind;
  // Declared outside the block so that the output is still open when the recorder is destroyed.
  HMIDIOUT out = nullptr;
  {
    platform::RecordingMidiDevice midi(2);
    EXPECT_EQ(DeviceNames(),
              (std::vector<std::string>{"Recording MIDI output 1", "Recording MIDI output 2"}));
    ASSERT_EQ(midiOutOpen(&out, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Recorded as 0x4AC1, since the third byte is no part of a program change. The next message
    // loses its fourth byte, and its velocity 0xFF becomes 0x7F, giving 0x7F3C90.
    midiOutShortMsg(out, 0xFF4AC1);    // program change: one data byte
    midiOutShortMsg(out, 0x80FF3C90);  // the top bits of the data bytes are dropped
    midi.failOpens(MMSYSERR_NODRIVER);
    HMIDIOUT second = nullptr;
    EXPECT_EQ(midiOutOpen(&second, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    EXPECT_EQ(
        midi.events(),
        (std::vector<Event>{{Kind::Open, 1}, {Kind::Message, 0x4AC1}, {Kind::Message, 0x7F3C90}}));
    // The refused open left no event and is not counted as an output.
    EXPECT_EQ(midi.openOutputs(), 1);
  }
  // The output outlives its recorder and goes silent.
  EXPECT_EQ(midiOutShortMsg(out, 0x00643C90), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  EXPECT_EQ(DeviceNames(), std::vector<std::string>{"Null MIDI output"});
}

// An outside synthesizer keeps sounding what it was sent: closing the
// output first ends the notes and the sound on each channel it used, and
// only there. The recording device stands for such a synthesizer.
TEST(MidiOut, CloseSilencesEveryChannelTheOutputUsed) {
  using Event = platform::RecordingMidiDevice::Event;
  using Kind = platform::RecordingMidiDevice::Kind;
  struct Case {
    const char* name;
    std::vector<uint32_t> sent;
    std::vector<int> silenced;  // channels 1..16, in this order
  };
  // Channels are silenced in ascending order, not in the order of use: 0x92 is channel 3 and comes
  // first, yet channel 1 leads. Channel 3 is silenced although its note has already ended with
  // velocity 0, and a program change counts as use too.
  const std::vector<Case> cases = {
      {"nothing sent", {}, {}},
      {"notes on channels 3 and 1", {0x00643C92, 0x00402490, 0x00003C92}, {1, 3}},
      {"every channel",
       {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E,
        0x9F},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"program change alone, channel 16", {0x00004ACF}, {16}},
  };
  for (const Case& c : cases) {
    platform::RecordingMidiDevice midi;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    for (uint32_t message : c.sent) midiOutShortMsg(out, message);
    // Drops the open and the messages sent so far, so that only what the close itself produces is
    // compared.
    midi.clear();
    ASSERT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    std::vector<Event> expected = platform::RecordingMidiDevice::closingSilence(c.silenced);
    // The close has to come last; silence sent after it would no longer reach the synthesizer.
    expected.push_back({Kind::Close, 0});
    EXPECT_EQ(midi.events(), expected) << c.name;
  }
}

TEST(MidiOut, SequencerPortsPlayableInDeviceOrder) {
  using platform::midi::SequencerPort;
  // A port must accept writing and also let others subscribe for writing; both bits are set on the
  // ports meant to be found.
  constexpr unsigned kWrite = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  const std::vector<SequencerPort> ports = {
      {0, 1, "System", "Announce", SND_SEQ_PORT_TYPE_MIDI_GENERIC, kWrite},
      {14, 0, "Midi Through", "Midi Through Port-0", SND_SEQ_PORT_TYPE_MIDI_GENERIC, kWrite},
      {20, 0, "USB Keys", "MIDI 1", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE,
       kWrite},
      {24, 0, "Capture only", "out", SND_SEQ_PORT_TYPE_MIDI_GENERIC, SND_SEQ_PORT_CAP_READ},
      {128, 0, "TiMidity", "port 0", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTHESIZER,
       kWrite},
      {129, 0, "Hidden", "port", SND_SEQ_PORT_TYPE_SYNTH, kWrite | SND_SEQ_PORT_CAP_NO_EXPORT},
      {130, 0, "FLUID Synth", "Synth input port", SND_SEQ_PORT_TYPE_SYNTHESIZER, kWrite},
  };
  std::vector<std::string> order;
  for (const SequencerPort& p : platform::midi::playablePorts(ports)) order.push_back(p.clientName);
  // Synthesizers come first, then other ports, each group in the order given: clients 128 and 130
  // precede client 20. The system client, the through port, the port that can only be read and the
  // one marked as not exported are left out.
  EXPECT_EQ(order, (std::vector<std::string>{"TiMidity", "FLUID Synth", "USB Keys"}));
}

}  // namespace
