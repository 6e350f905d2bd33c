// The sound feedback of a run on the real sound card: with the PulseAudio
// null sink of tools/start-pulse as the default device, the tone the run
// plays on the left channel comes back through the sink's monitor, which
// the same run captures in stereo.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "program_fixture.h"
#include "tests/support/sound_check.h"
#include "tests/support/wave_sound_settings.h"

namespace {

using namespace soundcheck;

constexpr int kFrames = 2756;

class RunSoundOutputTest : public ProgramTest {
 protected:
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

TEST_F(RunSoundOutputTest, LeftToneOfFourHundredFortyHertzReachesTheSinkAndTheRightIsSilent) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  unsetenv("VARELIUM_AUDIO");  // the sound card
  const PrivateSink sink;
  // The start-up load runs first: it rebuilds the terminal table's pointers.
  FinishStartupLoad();
  VareliumForm->ShowDesign1Click(nullptr);
  // A stereo source, so the monitor's two channels are captured apart: the
  // first sample of a frame (left) lands in the Right arrays.
  VareliumForm->InsertBlock(BlockId::FourChanAMStereo, nullptr);
  // A constant reward of 100 drives an amplitude tone of 440 Hz on the left.
  static std::vector<float> reward(kIdleInputBufferLength, 100.0f);
  TerminalTable[ToInt(TerminalId::WaveOut_In1)].InBuffer = reward.data();
  test_support::PlayLeftAmplitudeTone(440, 100);

  std::vector<float> left, right;
  std::vector<float> lastRight;
  QTimer sampler;
  sampler.setTimerType(Qt::PreciseTimer);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    std::vector<float> r(Input.InputSamplesRight, Input.InputSamplesRight + kFrames);
    if (r == lastRight) return;
    left.insert(left.end(), r.begin(), r.end());
    right.insert(right.end(), Input.InputSamplesLeft, Input.InputSamplesLeft + kFrames);
    lastRight = std::move(r);
    if (left.size() >= 48u * kFrames && RunState.EngineRunning == 1)
      VareliumForm->StopBtnClick(nullptr);
  });
  sampler.start(2);
  QTimer::singleShot(10000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  VareliumForm->StartBtnClick(nullptr);
  sampler.stop();
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());

  // The tone arrives after the sink's latency; one second of it from there.
  const auto loud = std::find_if(left.begin(), left.end(), [](float v) { return v > 5000; });
  ASSERT_NE(loud, left.end()) << "no tone came back in " << left.size() / kFrames << " blocks";
  const std::size_t from = static_cast<std::size_t>(loud - left.begin()) + kFrames;
  ASSERT_GE(left.size(), from + 16 * kFrames) << "the tone came too late";
  const std::vector<float> tone(left.begin() + from, left.begin() + from + 16 * kFrames);
  const std::vector<float> quiet(right.begin() + from, right.begin() + from + 16 * kFrames);
  EXPECT_GT(Rms(tone), 5000);
  EXPECT_NEAR(PeakFrequency(tone, 400, 480), 440, 2);
  EXPECT_LT(Rms(quiet), 10);
}

}  // namespace
