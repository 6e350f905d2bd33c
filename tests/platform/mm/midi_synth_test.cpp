// The built-in synthesizer: a General MIDI note rendered at its pitch, and
// played through the sound card into the PulseAudio null sink, whose
// monitor gives it back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/mm/gm_synth.h"
#include "platform/mm/midi_out.h"
#include "platform/mm/sound_font.h"
#include "tests/platform/mm/wave_test_support.h"
#include "tests/support/sound_check.h"

namespace {

using namespace std::chrono_literals;
using namespace soundcheck;
using namespace wavetest;

// Left channel of interleaved stereo samples.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
  std::vector<int16_t> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

TEST(GmSynth, NoteSixtyNineSoundsAtFourHundredFortyHertz) {
  const std::string font = platform::midi::findSoundFont();
  if (font.empty()) GTEST_SKIP() << "no General MIDI sound font (tools/install-deps installs one)";
  std::string error;
  auto synth = platform::midi::GmSynth::create(font, 44100, error);
  ASSERT_NE(synth, nullptr) << error;
  synth->send(0xC0, 74, 0);  // the program the workbench starts with
  synth->send(0x90, 69, 100);
  std::vector<int16_t> stereo(2 * 44100);
  synth->render(stereo.data(), 44100);  // one second, the note held
  const std::vector<int16_t> second(stereo.begin() + 2 * 4410, stereo.end());
  const std::vector<int16_t> left = Left(second);
  EXPECT_GT(Rms(left), 300);
  EXPECT_NEAR(PeakFrequency(left, 400, 480), 440, 2);

  synth->send(0x90, 69, 0);  // velocity 0 ends the note
  synth->render(stereo.data(), 44100);
  const std::vector<int16_t> tail(stereo.end() - 2 * 4410, stereo.end());
  EXPECT_LT(Rms(tail), 30);

  EXPECT_EQ(platform::midi::GmSynth::create("/nonexistent.sf2", 44100, error), nullptr);
  EXPECT_EQ(error, "the sound font /nonexistent.sf2 cannot be loaded");
}

TEST(GmSynth, BuiltInDevicePlaysThroughTheSoundCard) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  if (platform::midi::findSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font";
  unsetenv("VARELIUM_AUDIO");
  setenv("VARELIUM_MIDI", "synth", 1);
  const PrivateSink sink;

  // Capture from the sink's monitor.
  CaptureQueue capture(pcm(2), 4);
  ASSERT_TRUE(capture.started());

  HMIDIOUT out = nullptr;
  ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(midiOutShortMsg(out, 0x00004AC0), MMSYSERR_NOERROR);
  ASSERT_EQ(midiOutShortMsg(out, 0x00644590), MMSYSERR_NOERROR);  // note 69, held

  // 2.5 s of capture; the note is measured over a second of it.
  std::vector<int16_t> left;
  for (int turn = 0; turn < 40; ++turn) {
    const std::vector<int16_t> block = Left(capture.next(2s));
    ASSERT_FALSE(block.empty()) << "capture buffer " << turn << " never came back";
    left.insert(left.end(), block.begin(), block.end());
  }
  midiOutShortMsg(out, 0x00004590);
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  EXPECT_EQ(capture.close(), MMSYSERR_NOERROR);
  setenv("VARELIUM_AUDIO", "null", 1);

  const auto firstSound =
      std::find_if(left.begin(), left.end(), [](int16_t v) { return v > 200 || v < -200; });
  ASSERT_NE(firstSound, left.end()) << "nothing reached the sink";
  const auto from = firstSound + 4410;  // past the note's attack
  ASSERT_GE(left.end() - from, 44100) << "the note came too late";
  const std::vector<int16_t> held(from, from + 44100);
  EXPECT_GT(Rms(held), 300);
  EXPECT_NEAR(PeakFrequency(held, 400, 480), 440, 2);
}

}  // namespace
