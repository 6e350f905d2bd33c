// MIDI feedback on the built-in synthesizer as the trainee hears it: after
// the start-up (the start programs, then the MIDI window's refresh) and the
// MIDI window shown, a voice plays its instrument, and the note of a steady
// input in amplitude mode holds for as long as the input stays.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/MidiVoices.h"
#include "engine/SinkInputs.h"
#include "model/SettingsStore.h"
#include "platform/mm/gm_synth.h"
#include "platform/mm/sound_font.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "settings/MidiForm.h"
#include "tests/support/synth_render.h"

namespace {

using synthcheck::kRate;
using synthcheck::RenderLeft;
using synthcheck::RmsBetween;

constexpr int kFramesPerTurn = 2756;  // one capture buffer: the run's turn

// The program with its MIDI on the built-in synthesizer, whose sound the
// test renders (the fixture's VARELIUM_AUDIO=null discards it otherwise).
class MidiSynthProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    if (platform::midi::findSoundFont().empty())
      GTEST_SKIP() << "no General MIDI sound font (tools/install-deps installs timgm6mb-soundfont)";
    setenv("VARELIUM_MIDI", "synth", 1);
    RecordMidi = false;
    ProgramTest::SetUp();
  }

  // `turns` turns of the run's MIDI step on a steady In1, each followed by
  // the turn's sound.
  static std::vector<int16_t> PlayTurns(float in1, int turns) {
    std::array<float, 257> steady;
    steady.fill(in1);
    const std::array<float, 257> idle{};
    std::vector<int16_t> heard;
    for (int turn = 0; turn < turns; ++turn) {
      PlayMidiVoices(SinkInputSnapshotOf(steady.data(), idle.data()));
      const std::vector<int16_t> sound = RenderLeft(kFramesPerTurn);
      heard.insert(heard.end(), sound.begin(), sound.end());
    }
    return heard;
  }
};

TEST_F(MidiSynthProgramTest, VoiceOneAPlaysItsInstrumentAndASteadyInputsNoteHolds) {
  FinishStartupLoad();  // the start-up load refreshes the MIDI window
  ASSERT_EQ(RefreshCount("MidiForm"), 1);
  // The practitioner places the MIDI block, opens its window and enables
  // voice 1A, amplitude mode and Recorder as it starts.
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->MidiSound1Click(nullptr);
  MidiForm->Visible = true;
  MidiForm->Voice[0].EnableChkBox->Checked = true;
  ASSERT_EQ(Settings.MIDIOutActive, 1);
  ASSERT_EQ(Settings.MIDIOutInstrument[0], 74);
  ASSERT_EQ(Settings.MIDIOutMode[0], 2);

  // Three seconds of a steady input: the base note is struck once, at the
  // first turn, and the wind instrument keeps sounding (a piano, program 0,
  // would have died away to a tenth).
  const std::vector<int16_t> heard = PlayTurns(60.0f, 48);
  const double struck = RmsBetween(heard, 0.2, 0.7);
  EXPECT_GT(struck, 100);
  EXPECT_GE(RmsBetween(heard, 2.0, 2.5), struck / 2);

  // One synthesizer for the whole program run, its font loaded once, and
  // nothing for the status list.
  EXPECT_EQ(platform::midi::GmSynth::fontLoads(), 1);
  EXPECT_TRUE(StatusLines().empty());
}

}  // namespace
