// The MIDI window on a recording MIDI output: what it opens, closes and
// sends, and what it stores.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MidiOutput.h"
#include "platform/mm/recording_midi_device.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/MidiForm.h"
#include "settings/MidiInstrumentNames.h"
#include "settings_support.h"

namespace {

using Event = platform::RecordingMidiDevice::Event;
using Kind = platform::RecordingMidiDevice::Kind;
using Events = std::vector<Event>;

// These helpers build the entries of an expected device log, so a test can compare a whole
// exchange, including its order.
Event Open(int device) { return {Kind::Open, static_cast<std::uint32_t>(device)}; }
Event Close() { return {Kind::Close, 0}; }
// The close of an output that used `channels`: their silencing, then Close.
Events Close(const std::vector<int>& channels) {
  Events events = platform::RecordingMidiDevice::closingSilence(channels);
  events.push_back(Close());
  return events;
}
Event Program(int channel, int program) {
  // Channels count from 1, so 0xBF + 1 gives 0xC0, a program change on the first MIDI channel. The
  // program number goes in the next byte.
  return {Kind::Message,
          static_cast<std::uint32_t>(0xBF + channel) | static_cast<std::uint32_t>(program << 8)};
}
Event NoteOn(int channel, int note, int velocity) {
  // Status, note and velocity fill the low three bytes in that order. NoteOn(3, 60, 10) packs to
  // 0x0A3C92.
  return {Kind::Message, static_cast<std::uint32_t>(0x8F + channel) |
                             static_cast<std::uint32_t>(note << 8) |
                             static_cast<std::uint32_t>(velocity << 16)};
}

// Holds the recording device for the whole test, so it is in place before the window is created
// and is still there when the output is closed.
class MidiFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    form = std::make_unique<TMidiForm>(nullptr);
    MidiForm = form.get();
  }
  void TearDown() override {
    MidiForm = nullptr;
    form.reset();
    // The output handle is global and outlives the window. Closing it here lets the next test
    // start with no open output.
    CloseMidiOut(MidiOutHandle);
    SettingsWindowTest::TearDown();
  }
  platform::RecordingMidiDevice midi;
  std::unique_ptr<TMidiForm> form;
};

TEST_F(MidiFormTest, StartValueReloadOpensSendsProgramsAndPreviewsEveryVoice) {
  form->RefreshSettings();
  Events expected = {Open(0), Program(1, 74), Program(2, 74), Program(3, 74), Program(4, 74)};
  // Each note reopens the output, whose close silences the channels the
  // closed output used: the four programs' first, then one voice's.
  for (int ch = 1; ch <= 4; ++ch) {
    // The first close silences channels 1 to 4, which the programs used. For channel 3 the output
    // being closed has served channel 2 only, so just that one is silenced.
    Events step = ch == 1 ? Close({1, 2, 3, 4}) : Close({ch - 1});
    for (const Event& e : {Open(0), Program(ch, 74), NoteOn(ch, 36, 1)}) step.push_back(e);
    expected.insert(expected.end(), step.begin(), step.end());
  }
  EXPECT_EQ(midi.events(), expected);
  EXPECT_EQ(midi.openOutputs(), 1);
  for (const auto& voice : form->Voice) {
    EXPECT_EQ(voice.InstrMemo->GetText(), "Recorder");
    EXPECT_EQ(voice.NoteMemo->GetText(), "36");
    EXPECT_TRUE(voice.AmplChkBox->Checked);
    EXPECT_FALSE(voice.FreqChkBox->Checked);
    EXPECT_FALSE(voice.EnableChkBox->Checked);
  }
  EXPECT_EQ(Derived.MidiGainFactor[2], 1.0f);
  EXPECT_EQ(form->ToneVolume->Position, 17);
  // The slider stands for tens: position 17 is a stored volume of 170.
  EXPECT_EQ(Settings.MIDIOutVolume, 170);
}

TEST_F(MidiFormTest, NewNoteReopensAndPreviewsWithTheGainAsVelocity) {
  form->Visible = true;
  const struct {
    int dB;
    // The velocity is the gain factor 10^(dB/20), so 20 dB gives 10. At 43 dB it would be about
    // 141 and is held to 127, the highest MIDI velocity.
    int velocity;
  } cases[] = {{0, 1}, {20, 10}, {43, 127}};
  int lastChannel = 4;  // the show's last preview
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dB);
    form->Voice[2].VolumeUpDown->Position = c.dB;
    form->GainClick(2);
    // The log is cleared after the gain is applied, so the comparison covers the note change
    // alone.
    midi.clear();
    form->Voice[2].NoteUpDown->Position = 59;
    form->Voice[2].NoteUpDown->ArrowClicked(btNext);
    EXPECT_EQ(Settings.MIDIOutNote[2], 60);
    // Voice index 2 plays on channel 3. From the second case on, that is also the channel the
    // closing output last used.
    Events expected = Close({lastChannel});
    for (const Event& e : {Open(0), Program(3, 74), NoteOn(3, 60, c.velocity)})
      expected.push_back(e);
    EXPECT_EQ(midi.events(), expected);
    lastChannel = 3;
  }
}

TEST_F(MidiFormTest, NothingIsSentAfterAFailedOpen) {
  form->Visible = true;
  // Showing the window has already opened the output and played the previews, so the log is
  // emptied before opens begin to fail.
  midi.clear();
  midi.failOpens(MMSYSERR_BADDEVICEID);
  form->Voice[0].NoteUpDown->ArrowClicked(btNext);
  form->Voice[1].InstrUpDown->ArrowClicked(btNext);
  form->RefreshSettings();
  // The open output is closed once, silencing the channel of the show's
  // last preview; the failed opens leave it closed.
  EXPECT_EQ(midi.events(), Close({4}));
  EXPECT_EQ(midi.openOutputs(), 0);
  // A null handle marks the output as closed, and the later instrument change and refresh leave no
  // messages in the log.
  EXPECT_EQ(MidiOutHandle, nullptr);
  // The settings are still stored.
  EXPECT_EQ(Settings.MIDIOutNote[0], 37);
  EXPECT_EQ(Settings.MIDIOutInstrument[1], 75);
}

TEST_F(MidiFormTest, ModeBoxesStayOppositeAndGainsFollowDecibels) {
  form->Visible = true;
  form->Voice[1].AmplChkBox->Checked = false;  // the user unticks "Amplitude"
  EXPECT_TRUE(form->Voice[1].FreqChkBox->Checked);
  // Mode 1 stands for frequency and mode 2 for amplitude. Unticking either box ticks the other, so
  // one of them is always chosen.
  EXPECT_EQ(Settings.MIDIOutMode[1], 1);
  form->Voice[1].FreqChkBox->Checked = false;
  EXPECT_TRUE(form->Voice[1].AmplChkBox->Checked);
  EXPECT_EQ(Settings.MIDIOutMode[1], 2);

  // The factor is 10^(dB/20), so -20 dB gives 0.1 and 40 dB gives 100.
  for (const auto& [dB, factor] : {std::pair{-20, 0.1f}, std::pair{40, 100.0f}}) {
    form->Voice[0].VolumeUpDown->Position = dB;
    form->GainClick(0);
    EXPECT_FLOAT_EQ(Derived.MidiGainFactor[0], factor);
    EXPECT_EQ(form->Voice[0].VolumeMemo->GetText(), std::to_string(dB));
  }

  midi.clear();
  form->Voice[3].InstrUpDown->Position = 56;
  form->Voice[3].InstrUpDown->ArrowClicked(btNext);
  EXPECT_EQ(form->Voice[3].InstrMemo->GetText(), "Trumbone");
  // Changing an instrument sends one program change on the output already open. Unlike a new note,
  // it neither reopens the output nor plays a preview.
  EXPECT_EQ(midi.events(), (Events{Program(4, 57)}));
}

TEST_F(MidiFormTest, ClosingTheWindowStopsTheRunsNotesAndShowingDoesNotRestartThem) {
  // The run is marked active before the window is shown, so the zero after Close comes from
  // closing, and the second show must leave it at zero.
  Settings.MIDIOutActive = 1;
  form->Visible = true;
  form->Close();
  EXPECT_EQ(Settings.MIDIOutActive, 0);
  EXPECT_FALSE(form->Visible);
  form->Visible = true;
  EXPECT_EQ(Settings.MIDIOutActive, 0);
}

TEST(MidiInstrumentNames, TableKeepsItsOwnSpellings) {
  const struct {
    int program;
    const char* name;
  } cases[] = {{0, "Acoustic Grand Piano"},
               {3, "Honky-tonk Piano"},
               {24, "Acoustic Guitar (Nylon)"},
               {32, "Acoustic bass"},
               {57, "Trumbone"},
               {74, "Recorder"},
               {102, "FX  7 (Echoes)"},
               {103, "FX 8 (Sci-fi)"},
               {127, "Gunshot"},
               {128, ""},
               {-1, ""}};
  // Programs count from 0 to 127, and a number outside that range yields an empty string, not a
  // null pointer. EXPECT_STREQ compares the characters, so spelling and spacing must match
  // exactly.
  for (const auto& c : cases) EXPECT_STREQ(MidiInstrumentName(c.program), c.name);
}

}  // namespace
