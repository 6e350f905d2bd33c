// Sound and MIDI feedback in a run: what the scripted sound card plays and
// what the recording MIDI device receives, turn by turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/MidiOutput.h"
#include "engine/MidiVoices.h"
#include "engine/RunLoop.h"
#include "engine/WaveSound.h"
#include "model/BlockIds.h"
#include "platform/mm/recording_midi_device.h"
#include "run_fixture.h"
#include "tests/support/wave_sound_settings.h"

namespace {

constexpr int N = kWaveSoundFrames;

class RunFeedbackTest : public RunTest {
 protected:
  RunFeedbackTest() {
    WaveSynth = WaveSynthState{};
    std::fill(std::begin(MidiVoicePrevious), std::end(MidiVoicePrevious), 0);
    // Both feedback blocks on the canvas, a reward signal of 100 at their
    // inputs.
    host.Place(BlockId::WaveOut);
    host.Place(BlockId::MIDIOut);
    for (TerminalId t : {TerminalId::WaveOut_In1, TerminalId::MIDIOut_In1, TerminalId::MIDIOut_In2})
      TerminalTable[ToInt(t)].InBuffer = reward.data();
  }
  std::vector<float> reward = std::vector<float>(kIdleInputBufferLength, 100.0f);
};

TEST_F(RunFeedbackTest, TheLeftToneOfOneTurnPlaysInTheNext) {
  test_support::PlayLeftAmplitudeTone(440, 100);
  DeliverThenStopAfter(3);
  StartRun();
  ASSERT_EQ(TurnsDone(), 3);

  // What turns 1 and 2 packed has been played, the phase running on from
  // one block to the next; the right channel is silent throughout.
  std::vector<std::int16_t> left, right;
  for (std::size_t i = 0; i + 1 < device.played().size(); i += 2) {
    left.push_back(device.played()[i]);
    right.push_back(device.played()[i + 1]);
  }
  EXPECT_EQ(right, std::vector<std::int16_t>(right.size(), 0));
  const auto start = std::find_if(left.begin(), left.end(), [](std::int16_t v) { return v != 0; });
  ASSERT_NE(start, left.end());
  const std::size_t first = static_cast<std::size_t>(start - left.begin()) - 1;  // sin(0) = 0
  ASSERT_EQ(first % N, 0u) << "the tone starts with a block";
  ASSERT_GE(left.size(), first + 2 * N);
  const float w = 0.0626893267f;
  for (int j = 0; j < 2 * N; ++j) {
    const auto expected = std::trunc(float(std::sin(j * double(w)) * 100.0)) * 100;
    ASSERT_EQ(left[first + j], expected) << j;
  }
}

TEST_F(RunFeedbackTest, MidiPlaysEachTurnAndStopSendsNothing) {
  platform::RecordingMidiDevice midi;
  ASSERT_EQ(OpenMidiOut(MidiOutHandle, 0), 1);
  Settings.MIDIOutActive = 1;
  for (int k = 0; k < 4; ++k) Settings.MIDIOutEnable[k] = 1;
  Settings.MIDIOutMode[0] = 1;  // voice 1: frequency
  Settings.MIDIOutMode[1] = 2;  // voice 2: amplitude; voices 3, 4: neither
  Settings.MIDIOutMode[2] = Settings.MIDIOutMode[3] = 0;
  Settings.MIDIOutVolume = 100;
  DeliverThenStopAfter(3);
  StartRun();
  ASSERT_EQ(TurnsDone(), 3);

  // Voice 1: note 36 + trunc(100 / 8) = 48 struck every turn; voice 2: its
  // base note 36 at velocity 100, once.
  const std::vector<std::uint32_t> expected = {
      0x00000090, 0x00643090, 0x00642491,  // turn 1
      0x00003090, 0x00643090,              // turn 2
      0x00003090, 0x00643090,              // turn 3
  };
  EXPECT_EQ(midi.messages(), expected);
  EXPECT_EQ(midi.openOutputs(), 1);  // a stop leaves the notes and the output
  CloseMidiOut(MidiOutHandle);
}

}  // namespace
