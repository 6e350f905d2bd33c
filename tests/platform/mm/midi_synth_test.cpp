// The built-in synthesizer: a General MIDI note rendered at its pitch; one
// synthesizer for the process that keeps its channels' programs across
// closes and reopens and ends its notes at a close; and its sound played
// through the sound card into the PulseAudio null sink, whose monitor gives
// it back.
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
#include "tests/support/synth_render.h"

namespace {

using namespace std::chrono_literals;
using namespace soundcheck;
using namespace wavetest;
using synthcheck::kRate;
using synthcheck::RenderLeft;
using synthcheck::RmsBetween;

// What the synthesizer renders with no note sounding is its dither, an RMS
// below 1; a note is hundreds.
constexpr double kSilence = 10;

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

// The built-in device with its sound rendered by the test
// (VARELIUM_AUDIO=null, as the test entry sets it).
class BuiltInSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (platform::midi::findSoundFont().empty())
      GTEST_SKIP() << "no General MIDI sound font (tools/install-deps installs timgm6mb-soundfont)";
    setenv("VARELIUM_MIDI", "synth", 1);
  }
  static HMIDIOUT Open() {
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    return out;
  }
  static HMIDIOUT Reopen(HMIDIOUT out) {
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    return Open();
  }
  static uint32_t ProgramChange(int channel, int program) {
    return 0xC0 | channel | uint32_t(program) << 8;
  }
  static uint32_t NoteOn(int channel, int note, int velocity) {
    return 0x90 | channel | uint32_t(note) << 8 | uint32_t(velocity) << 16;
  }
};

TEST_F(BuiltInSynthTest, ReopenKeepsEveryChannelsProgramAndLoadsTheFontOnce) {
  const int loadsBefore = platform::midi::GmSynth::fontLoads();
  HMIDIOUT out = Open();
  midiOutShortMsg(out, ProgramChange(0, 74));  // channel 1: Recorder, a sustained wind
  midiOutShortMsg(out, ProgramChange(1, 0));   // channel 2: Acoustic Grand Piano
  out = Reopen(out);
  out = Reopen(out);
  // A reopen by itself sends nothing: no note sounds.
  EXPECT_LT(soundcheck::Rms(RenderLeft(kRate / 4)), kSilence);

  // A held note of each channel 2.5 s long: the wind keeps its level, the
  // piano decays.
  struct Case {
    int channel;
    bool holds;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.channel + 1);
    midiOutShortMsg(out, NoteOn(c.channel, 72, 100));
    const std::vector<int16_t> left = RenderLeft(5 * kRate / 2);
    midiOutShortMsg(out, NoteOn(c.channel, 72, 0));
    RenderLeft(kRate);  // the release dies away
    const double struck = RmsBetween(left, 0.2, 0.7);
    const double later = RmsBetween(left, 2.0, 2.5);
    EXPECT_GT(struck, 100);
    if (c.holds) {
      EXPECT_GE(later, struck / 2);
      EXPECT_NEAR(PeakFrequency(left, 500, 550), 524.2, 1);
    } else {
      EXPECT_LT(later, struck / 2);
    }
  }
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  EXPECT_EQ(platform::midi::GmSynth::fontLoads() - loadsBefore, 1);
}

TEST_F(BuiltInSynthTest, CloseEndsTheNotesOfEveryChannel) {
  HMIDIOUT out = Open();
  for (const int channel : {0, 7, 15}) {
    midiOutShortMsg(out, ProgramChange(channel, 74));
    midiOutShortMsg(out, NoteOn(channel, 60 + channel, 100));
  }
  EXPECT_GT(soundcheck::Rms(RenderLeft(kRate / 2)), 300);
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  // After the notes' release: silence, and a reopen keeps it.
  RenderLeft(kRate / 2);
  EXPECT_LT(soundcheck::Rms(RenderLeft(kRate / 4)), kSilence);
  out = Open();
  EXPECT_LT(soundcheck::Rms(RenderLeft(kRate / 4)), kSilence);
  EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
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
  // The synthesizer's sound output outlives a close: the reopened output
  // plays on it.
  ASSERT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
  ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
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
