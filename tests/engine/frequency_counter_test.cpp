// The frequency counters: the estimate and its smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/FrequencyCounter.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

namespace {

// FreqCntr1 at BlockSize 16 (256 samples/s, 2 Hz bins), fed from `input`.
class FreqCntrTest : public ::testing::Test {
 protected:
  FreqCntrTest() {
    SetStartValuesTVareliumForm();
    InitTerminalTable();
    BuildStartupWindows();
    Settings.BlockSize = 16;
    Settings.SampleRate = 256.0f;
    TerminalTable[259].InBuffer = input;
  }

  // One turn with the next 16 samples of a sine of `hz` (0: silence).
  void Turn(double hz) {
    for (int i = 0; i < 16; ++i, ++sample)
      input[i] = hz == 0.0 ? 0.0f : float(100.0 * std::sin(2.0 * M_PI * hz * sample / 256.0));
    RunFreqCntrBlock(1);
  }

  float input[257] = {};
  long sample = 0;
};

TEST_F(FreqCntrTest, SilenceFromTenFallsByAThirdEachTurn) {
  float want = 10.0f;
  for (int t = 0; t < 6; ++t) {
    Turn(0.0);
    want = want * 2 / 3;
    EXPECT_NEAR(FreqCntr[0].Value, want, 1e-5f) << t;
  }
  EXPECT_EQ(FreqCntr[1].Value, 10.0f);
}

TEST_F(FreqCntrTest, SteadySineKeepsItsFrequencyAndAChangeIsSmoothed) {
  for (int t = 0; t < 30; ++t) Turn(10.0);
  for (int t = 0; t < 20; ++t) {
    Turn(10.0);
    ASSERT_NEAR(FreqCntr[0].Value, 10.0f, 0.05f) << t;
  }
  // Eight blocks of 11 Hz in the history with the value still at 10.
  for (int t = 0; t < 7; ++t) Turn(11.0);
  FreqCntr[0].Value = 10.0f;
  // Each turn keeps two thirds of the value and adds a third of the
  // estimate (11 Hz within the interpolation's phase error).
  const float want[] = {10.3333f, 10.5556f, 10.7037f, 10.8025f};
  for (int t = 0; t < 4; ++t) {
    Turn(11.0);
    EXPECT_NEAR(FreqCntr[0].Value, want[t], 0.01f);
  }
}

// Another block length than the five of the processing rates shifts the
// history but leaves the value; one beyond the buffers touches nothing.
TEST_F(FreqCntrTest, OddBlockSizesKeepTheValue) {
  for (int t = 0; t < 3; ++t) Turn(0.0);
  const float value = FreqCntr[0].Value;
  Settings.BlockSize = 100;
  input[0] = 5.0f;
  RunFreqCntrBlock(1);
  EXPECT_EQ(FreqCntr[0].Value, value);
  EXPECT_EQ(FreqCntr[0].History[700], 5.0f);
  Settings.BlockSize = 8;
  RunFreqCntrBlock(1);
  EXPECT_EQ(FreqCntr[0].History[700], 5.0f);
  input[3] = NAN;
  Settings.BlockSize = 16;
  RunFreqCntrBlock(1);
  EXPECT_TRUE(std::isfinite(FreqCntr[0].Value));
}

}  // namespace
