// The test generator: four sines from a sample counter that runs for the
// life of the program, with optional 15-bit noise.
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/ProgramRandom.h"
#include "engine/Stages.h"
#include "engine/TestGenerator.h"
#include "source_support.h"

namespace {

using namespace sourcetest;

class TestGenTest : public SourceStageTest {
 protected:
  TestGenTest() { UseUnit(BlockId::TestGen, 1, 256); }
  std::vector<std::vector<float>> Blocks(int n) {
    return Run(GenerateTestSignals, 4, n, [](int, int, float&, float&) {});
  }
};

TEST_F(TestGenTest, SinesStartAtTheFirstSampleAndContinueAcrossRuns) {
  // Channel 1 starts at 5 Hz, amplitude 10; the counter starts at 1.
  const auto first = Blocks(1);
  EXPECT_NEAR(first[0][0], 1.224107f, 1e-5f);
  EXPECT_NEAR(first[0][1], 2.429802f, 1e-5f);
  EXPECT_NEAR(first[0][2], 3.598951f, 1e-5f);
  // A later block (as in a new run) goes on from the next sample.
  const auto next = Blocks(1);
  EXPECT_NEAR(next[0][0], 10 * std::sin(17 * Settings.TestGenPhaseStep[0]), 1e-4f);
  EXPECT_EQ(TestGenSampleCounter, 32);
}

TEST_F(TestGenTest, LongRunsKeepTheirResolution) {
  TestGenSampleCounter = std::int64_t{1} << 25;
  const auto out = Blocks(1);
  for (int i = 1; i < 16; ++i) EXPECT_NE(out[0][i], out[0][i - 1]) << i;
  const double t = double((std::int64_t{1} << 25) + 1);
  EXPECT_NEAR(out[0][0], 10 * std::sin(t * Settings.TestGenPhaseStep[0]), 1e-4);
}

TEST_F(TestGenTest, NoiseStaysInRangeAndOnlyOnEnabledChannels) {
  Settings.TestGenNoiseEnable = 1;
  Settings.TestGenNoiseAmplitude = 100.0f;
  Settings.TestGenEnable[1] = 0;
  Settings.TestGenAmplitude[0] = 0.0f;  // channel 1: noise alone
  SeedProgramRand(7);
  const auto out = Blocks(64);
  float lo = 0, hi = 0;
  for (float v : out[0]) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, -100.0f);
  EXPECT_LE(hi, 0.99994f * 100.0f);
  EXPECT_LT(lo, -90.0f);
  EXPECT_GT(hi, 90.0f);
  for (float v : out[1]) EXPECT_EQ(v, 0.0f);

  // Channel 1 draws first, then each other enabled channel, per sample.
  SeedProgramRand(7);
  for (int i = 0; i < 16; ++i) {
    const float r1 = float(ProgramRand());
    ProgramRand();  // channel 3
    ProgramRand();  // channel 4
    EXPECT_FLOAT_EQ(out[0][i], (r1 - 16384.0f) * 0.00006103515625f * 100.0f) << i;
  }
}

}  // namespace
