#include <string>
#include <vector>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/MidiForm.h"
#include "settings/MidiInstrumentNames.h"
#include "settings/MidiOutCalls.h"
#include "settings_support.h"

namespace {

std::vector<std::string>& MidiCalls() {
  static std::vector<std::string> calls;
  return calls;
}

class MidiFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    saved = MidiOut();
    MidiOut() = MidiOutCalls{
        [](std::int32_t device) { MidiCalls().push_back("open " + std::to_string(device)); },
        [] { MidiCalls().push_back("close"); },
        [](std::int32_t channel, std::int32_t program) {
          MidiCalls().push_back("program " + std::to_string(channel) + " " +
                                std::to_string(program));
        },
        [](std::int32_t channel, std::int32_t note, std::int32_t velocity) {
          MidiCalls().push_back("note " + std::to_string(channel) + " " + std::to_string(note) +
                                " " + std::to_string(velocity));
        }};
    MidiCalls().clear();
    form = std::make_unique<TMidiForm>(nullptr);
    MidiForm = form.get();
  }
  void TearDown() override {
    MidiForm = nullptr;
    form.reset();
    MidiOut() = saved;
    SettingsWindowTest::TearDown();
  }
  std::unique_ptr<TMidiForm> form;
  MidiOutCalls saved{};
};

TEST_F(MidiFormTest, StartValueReloadOpensSendsProgramsAndPreviewsEveryVoice) {
  form->RefreshSettings();
  std::vector<std::string> expected = {"open 0", "program 1 74", "program 2 74", "program 3 74",
                                       "program 4 74"};
  for (int ch = 1; ch <= 4; ++ch)
    for (const std::string& call :
         {std::string("close"), std::string("open 0"), "program " + std::to_string(ch) + " 74",
          "note " + std::to_string(ch) + " 36 1"})
      expected.push_back(call);
  EXPECT_EQ(MidiCalls(), expected);
  for (const auto& voice : form->Voice) {
    EXPECT_EQ(voice.InstrMemo->GetText(), "Recorder");
    EXPECT_EQ(voice.NoteMemo->GetText(), "36");
    EXPECT_TRUE(voice.AmplChkBox->Checked);
    EXPECT_FALSE(voice.FreqChkBox->Checked);
    EXPECT_FALSE(voice.EnableChkBox->Checked);
  }
  EXPECT_EQ(Derived.MidiGainFactor[2], 1.0f);
  EXPECT_EQ(form->ToneVolume->Position, 17);
  EXPECT_EQ(Settings.MIDIOutVolume, 170);
}

TEST_F(MidiFormTest, NewNoteReopensAndPreviewsWithTheGainAsVelocity) {
  form->Visible = true;
  const struct {
    int dB;
    int velocity;
  } cases[] = {{0, 1}, {20, 10}, {43, 127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dB);
    form->Voice[2].VolumeUpDown->Position = c.dB;
    form->GainClick(2);
    MidiCalls().clear();
    form->Voice[2].NoteUpDown->Position = 59;
    form->Voice[2].NoteUpDown->ArrowClicked(btNext);
    EXPECT_EQ(Settings.MIDIOutNote[2], 60);
    EXPECT_EQ(MidiCalls(), (std::vector<std::string>{"close", "open 0", "program 3 74",
                                                     "note 3 60 " + std::to_string(c.velocity)}));
  }
}

TEST_F(MidiFormTest, ModeBoxesStayOppositeAndGainsFollowDecibels) {
  form->Visible = true;
  form->Voice[1].AmplChkBox->Checked = false;  // the user unticks "Amplitude"
  EXPECT_TRUE(form->Voice[1].FreqChkBox->Checked);
  EXPECT_EQ(Settings.MIDIOutMode[1], 1);
  form->Voice[1].FreqChkBox->Checked = false;
  EXPECT_TRUE(form->Voice[1].AmplChkBox->Checked);
  EXPECT_EQ(Settings.MIDIOutMode[1], 2);

  for (const auto& [dB, factor] : {std::pair{-20, 0.1f}, std::pair{40, 100.0f}}) {
    form->Voice[0].VolumeUpDown->Position = dB;
    form->GainClick(0);
    EXPECT_FLOAT_EQ(Derived.MidiGainFactor[0], factor);
    EXPECT_EQ(form->Voice[0].VolumeMemo->GetText(), std::to_string(dB));
  }

  MidiCalls().clear();
  form->Voice[3].InstrUpDown->Position = 56;
  form->Voice[3].InstrUpDown->ArrowClicked(btNext);
  EXPECT_EQ(form->Voice[3].InstrMemo->GetText(), "Trumbone");
  EXPECT_EQ(MidiCalls(), (std::vector<std::string>{"program 4 57"}));
}

TEST_F(MidiFormTest, ClosingTheWindowStopsTheRunsNotesAndShowingDoesNotRestartThem) {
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
  for (const auto& c : cases) EXPECT_STREQ(MidiInstrumentName(c.program), c.name);
}

}  // namespace
