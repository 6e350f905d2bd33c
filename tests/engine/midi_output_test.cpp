// The MIDI routines and the run's MIDI step, observed on a recording MIDI
// device: the messages in the order sent, the opens and the closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/MidiOutput.h"
#include "engine/MidiVoices.h"
#include "model/SettingsStore.h"
#include "platform/mm/recording_midi_device.h"

namespace {

using Event = platform::RecordingMidiDevice::Event;
using Kind = platform::RecordingMidiDevice::Kind;
using Messages = std::vector<std::uint32_t>;

std::uint32_t NoteOn(int channel, int note, int velocity) {
  return static_cast<std::uint32_t>(0x8F + channel) | (note << 8) | (velocity << 16);
}

class MidiTest : public ::testing::Test {
 protected:
  MidiTest() {
    SetStartValuesTVareliumForm();
    std::fill(std::begin(MidiVoicePrevious), std::end(MidiVoicePrevious), 0);
    EXPECT_EQ(OpenMidiOut(MidiOutHandle, 0), 1);
    midi.clear();
  }
  ~MidiTest() override { CloseMidiOut(MidiOutHandle); }

  // One MIDI step with In1[0] = x1 and In2[0] = x2.
  void Step(float x1, float x2 = 0.0f) {
    const float in1[1] = {x1};
    const float in2[1] = {x2};
    PlayMidiVoices(SinkInputSnapshotOf(in1, in2));
  }
  // Only voice k + 1 sends, in `mode`: the others are enabled in a mode
  // that sends nothing.
  static void OnlyVoice(int k, int mode) {
    Settings.MIDIOutActive = 1;
    for (int v = 0; v < kMidiVoices; ++v) {
      Settings.MIDIOutEnable[v] = 1;
      Settings.MIDIOutMode[v] = v == k ? mode : 0;
    }
  }

  platform::RecordingMidiDevice midi;
};

TEST(MidiMessages, RoutinesBuildShortMessagesWithDataBytesClamped) {
  struct Case {
    std::uint32_t built;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {MidiNoteOnMessage(1, 60, 100), 0x00643C90},
      {MidiNoteOnMessage(4, 40, 0), 0x00002893},  // a note-off
      {MidiProgramChangeMessage(2, 74), 0x00004AC1},
      {MidiNoteOnMessage(16, 127, 180), 0x007F7F9F},
      {MidiNoteOnMessage(1, -5, -20), 0x00000090},
      {MidiNoteOnMessage(1, 1000, 128), 0x007F7F90},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected) << std::hex << c.expected;
}

TEST_F(MidiTest, RoutinesSendOnOpenOutputsAndValidChannelsOnly) {
  MidiNoteOn(MidiOutHandle, 1, 60, 100);
  MidiNoteOff(MidiOutHandle, 4, 40);
  MidiProgramChange(MidiOutHandle, 2, 74);
  MidiProgramChange(MidiOutHandle, 2, 128);  // beyond the programs: nothing
  MidiProgramChange(MidiOutHandle, 2, 129);
  MidiNoteOn(MidiOutHandle, 0, 60, 100);  // no such channel: nothing
  MidiNoteOn(MidiOutHandle, 17, 60, 100);
  EXPECT_EQ(midi.messages(), (Messages{0x00643C90, 0x00002893, 0x00004AC1}));

  CloseMidiOut(MidiOutHandle);
  CloseMidiOut(MidiOutHandle);  // harmless
  EXPECT_EQ(MidiOutHandle, nullptr);
  MidiNoteOn(MidiOutHandle, 1, 60, 100);
  MidiProgramChange(MidiOutHandle, 1, 3);
  EXPECT_EQ(midi.events().back(), (Event{Kind::Close, 0}));
  EXPECT_EQ(midi.openOutputs(), 0);
}

TEST_F(MidiTest, OpenClosesTheCurrentOutputFirstAndReportsFailure) {
  EXPECT_EQ(OpenMidiOut(MidiOutHandle, 0), 1);
  EXPECT_EQ(midi.events(), (std::vector<Event>{{Kind::Close, 0}, {Kind::Open, 0}}));
  EXPECT_EQ(midi.openOutputs(), 1);

  EXPECT_EQ(OpenMidiOut(MidiOutHandle, 5), 0);  // no device 5
  EXPECT_EQ(MidiOutHandle, nullptr);
  EXPECT_EQ(MidiOutOpenFailureText(5),
            "MIDI output device 5 could not be opened: No MIDI output device has this number.");
  midi.failOpens(MMSYSERR_NODRIVER);
  EXPECT_EQ(OpenMidiOut(MidiOutHandle, 0), 0);
  EXPECT_EQ(MidiOutOpenFailureText(0),
            "MIDI output device 0 could not be opened: No MIDI output device is available.");
  EXPECT_EQ(midi.openOutputs(), 0);
}

TEST_F(MidiTest, AmplitudeModeStrikesTheBaseNoteWhenTheValueChanges) {
  OnlyVoice(0, 2);
  Settings.MIDIOutVolume = 175;
  Step(50.7f);   // velocity 50 x 175 / 100 = 87
  Step(50.2f);   // the same value: nothing
  Step(150.0f);  // 262, capped at 180, sent as 127
  Step(0.0f);    // velocity 0 ends the note
  Step(-10.0f);  // a negative velocity is sent as 0
  EXPECT_EQ(midi.messages(),
            (Messages{NoteOn(1, 36, 87), NoteOn(1, 36, 127), NoteOn(1, 36, 0), NoteOn(1, 36, 0)}));
  EXPECT_EQ(MidiVoicePrevious[0], -10);
}

TEST_F(MidiTest, FrequencyModeMovesTheNoteWithTheInput) {
  struct Case {
    int voice;  // 0-based
    float gx;   // gain x input
    int note;
  };
  const Case cases[] = {
      {0, 20.0f, 38},                                   // 36 + trunc(2.5)
      {1, 20.0f, 46},                                   // trunc(36 + 10)
      {2, 20.0f, 46},  {3, 20.0f, 46}, {1, -5.2f, 33},  // trunc(33.4)
      {0, -20.8f, 34},                                  // 36 + trunc(-2.6)
  };
  for (const Case& c : cases) {
    midi.clear();
    OnlyVoice(c.voice, 1);
    Derived.MidiGainFactor[c.voice] = 2.0f;
    MidiVoicePrevious[c.voice] = 50;
    Settings.MIDIOutVolume = 100;
    const float x = c.gx / 2.0f;
    Step(x, x);
    const int channel = c.voice + 1;
    ASSERT_EQ(midi.messages(), (Messages{NoteOn(channel, 50, 0), NoteOn(channel, c.note, 100)}))
        << "voice " << channel << " g x x = " << c.gx;
    EXPECT_EQ(MidiVoicePrevious[c.voice], c.note);
  }
}

TEST_F(MidiTest, FrequencyModeStrikesEveryTurnAndDisabledVoicesStaySilent) {
  Settings.MIDIOutActive = 1;
  Settings.MIDIOutEnable[0] = 1;
  Settings.MIDIOutMode[0] = 1;
  Settings.MIDIOutVolume = 180;  // sent as 127
  // Voices 2-4 stay disabled: each turn they end their last note and the
  // base note.
  MidiVoicePrevious[1] = 70;
  Step(0.0f);
  Step(0.0f);
  const Messages turn = {NoteOn(1, 0, 0), NoteOn(1, 36, 127), NoteOn(2, 70, 0), NoteOn(2, 36, 0),
                         NoteOn(3, 0, 0), NoteOn(3, 36, 0),   NoteOn(4, 0, 0),  NoteOn(4, 36, 0)};
  Messages second = turn;
  second[0] = NoteOn(1, 36, 0);  // the note struck in the first turn ends
  Messages both = turn;
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(midi.messages(), both);
  EXPECT_EQ(MidiVoicePrevious[1], 70);
}

TEST_F(MidiTest, InactiveBlockSilencesOnceClosesAndThenSendsNothing) {
  MidiVoicePrevious[0] = 87;  // an amplitude value, ended as a note number
  MidiVoicePrevious[2] = 40;
  Settings.MIDIOutNote[3] = 60;
  Settings.MIDIOutActive = 0;
  Step(10.0f);
  Step(10.0f);
  std::vector<Event> expected = {
      {Kind::Message, NoteOn(1, 87, 0)}, {Kind::Message, NoteOn(2, 0, 0)},
      {Kind::Message, NoteOn(3, 40, 0)}, {Kind::Message, NoteOn(4, 0, 0)},
      {Kind::Message, NoteOn(1, 36, 0)}, {Kind::Message, NoteOn(2, 36, 0)},
      {Kind::Message, NoteOn(3, 36, 0)}, {Kind::Message, NoteOn(4, 60, 0)}};
  // The close ends whatever still sounds on the four channels.
  for (const Event& e : platform::RecordingMidiDevice::closingSilence({1, 2, 3, 4}))
    expected.push_back(e);
  expected.push_back({Kind::Close, 0});
  EXPECT_EQ(midi.events(), expected);
  EXPECT_EQ(MidiOutHandle, nullptr);

  // Active again: nothing sounds until the output is opened again.
  Settings.MIDIOutActive = 1;
  Settings.MIDIOutEnable[0] = 1;
  Step(10.0f);
  EXPECT_EQ(midi.events().size(), expected.size());
}

TEST(MidiDeviceList, NamesTheRecordingOutputs) {
  platform::RecordingMidiDevice midi(2);
  EXPECT_EQ(MidiOutDeviceNames(),
            (std::vector<std::string>{"Recording MIDI output 1", "Recording MIDI output 2"}));
}

}  // namespace
