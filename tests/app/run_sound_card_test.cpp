// A run on the real sound card: with the PulseAudio null sink of
// tools/start-pulse as the default device, a tone played into the sink comes
// back through the sink's monitor as the run's capture, and each turn's
// unpacked input holds it, channel by channel.
#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "platform/mm/wave_audio.h"
#include "program_fixture.h"
#include "tests/support/sound_check.h"
#include "tests/support/sound_player.h"

namespace {

using namespace soundcheck;

constexpr int kFrames = 2756;

// A block is the tone: loud, its energy at `hz`, and as many zero crossings
// as `hz` has half periods in 2756 frames.
bool HoldsTone(const std::vector<float>& x, double hz) {
  const double halfPeriods = 2 * hz * kFrames / 44100;
  const int crossings = ZeroCrossings(x);
  return Rms(x) > 3000 && ToneShare(x, hz) > 0.8 && crossings >= halfPeriods - 4 &&
         crossings <= halfPeriods + 4;
}

// Plays two tones, `first` Hz in the first sample of each stereo frame and
// `second` Hz in the other, phase-continuous, on the default playback device.
class TonePlayer : public FramePlayer {
 public:
  TonePlayer(double first, double second, int blocks)
      : FramePlayer(
            [first, second](long n, int channel) {
              const double hz = channel == 0 ? first : second;
              return static_cast<std::int16_t>(12000 *
                                               std::sin(2 * std::numbers::pi * hz * n / 44100));
            },
            blocks) {}
};

struct CaptureCase {
  const char* name;
  BlockId source;  // sets the capture format as its Insert does
  double firstHz;  // played in the first sample of each frame
  double secondHz;
  double leftHz;  // expected in InputSamplesLeft
  double rightHz;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class RunSoundCardTest : public ProgramTest, public ::testing::WithParamInterface<CaptureCase> {
 protected:
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

TEST_P(RunSoundCardTest, EachTurnUnpacksTheCapturedTone) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  const CaptureCase& c = GetParam();
  unsetenv("VARELIUM_AUDIO");  // the sound card
  const PrivateSink sink;
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(c.source, nullptr);
  ASSERT_EQ(Settings.SourceType, ToInt(c.source));

  // 3 s of tone, started before the run; the run is stopped after 24 turns.
  TonePlayer tone(c.firstHz, c.secondHz, 48);
  ASSERT_TRUE(tone.Playing()) << "the default playback device did not take the tone";

  // Between two turns the run pumps messages: each new unpacked block is
  // kept from there.
  std::vector<std::vector<float>> left, right;
  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    std::vector<float> l(Input.InputSamplesLeft, Input.InputSamplesLeft + kFrames);
    std::vector<float> r(Input.InputSamplesRight, Input.InputSamplesRight + kFrames);
    if (left.empty() || l != left.back() || r != right.back()) {
      left.push_back(std::move(l));
      right.push_back(std::move(r));
    }
    if (left.size() >= 24 && RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  sampler.start(5);
  QTimer::singleShot(8000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });

  VareliumForm->StartBtnClick(nullptr);
  sampler.stop();

  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_EQ(RunState.EngineRunning, 0);
  int toneBlocks = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (HoldsTone(left[i], c.leftHz) && HoldsTone(right[i], c.rightHz)) ++toneBlocks;
  }
  // The first turns may precede the tone at the monitor.
  EXPECT_GE(toneBlocks, 12) << "of " << left.size() << " unpacked blocks";
}

INSTANTIATE_TEST_SUITE_P(
    Captures, RunSoundCardTest,
    ::testing::Values(
        // Mono capture: the Left arrays hold the samples, Right a copy.
        CaptureCase{"Mono", BlockId::SingleChanAM, 1000, 1000, 1000, 1000},
        // Stereo capture: a frame's first sample is unpacked into the Right
        // arrays, the second into the Left arrays.
        CaptureCase{"Stereo", BlockId::FourChanAMStereo, 1000, 1500, 1500, 1000}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

}  // namespace
