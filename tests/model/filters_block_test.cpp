#include <gtest/gtest.h>

#include <cstdint>

#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "dsp/IirDesign.h"
#include "tests/model/filters_support.h"

namespace {

using filters_test::ExpectDesign;

// Distinct corners for every block, so a design landing in the wrong row
// shows up; all inside the stable range at 1024 and 4096 samples/s.
void SetCorners() {
  for (int n = 1; n <= 4; ++n) Settings.LPCutoff[n] = 30.0f * n + 0.5f;
  for (int n = 1; n <= 16; ++n) {
    Settings.BPLowPassCutoff[n] = 100.0f + 7 * n;
    Settings.BPHighPassCutoff[n] = 25.5f + 3 * n;
  }
}

void ExpectBlockDesigns(float rate) {
  SCOPED_TRACE(::testing::Message() << "rate " << rate);
  const SettingsStore& s = Settings;
  for (int n = 1; n <= 4; ++n) ExpectDesign(s.LPCoefA[n], s.LPCoefB[n], s.LPCutoff[n] / rate, 0);
  for (int n = 1; n <= 16; ++n) {
    ExpectDesign(s.BPLowPassCoefA[n], s.BPLowPassCoefB[n], s.BPLowPassCutoff[n] / rate, 0);
    ExpectDesign(s.BPHighPassCoefA[n], s.BPHighPassCoefB[n], s.BPHighPassCutoff[n] / rate, 1);
  }
}

TEST(DesignBlockFiltersTest, RedesignsEveryLpAndBpRowFromItsCornerAtTheCurrentRate) {
  SetCorners();
  Settings.SampleRate = 1024.0f;
  DesignBlockFilters();
  ExpectBlockDesigns(1024.0f);
  // Element 0 belongs to no block.
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(Settings.LPCoefA[0][i], 0.0f);
    EXPECT_EQ(Settings.BPHighPassCoefB[0][i], 0.0f);
  }
  // The shared design record ends with BP16's high-pass.
  EXPECT_EQ(IirDesignParams.Cutoff, Settings.BPHighPassCutoff[16] / 1024.0f);
  EXPECT_EQ(IirDesignParams.HighPass, 1);
  EXPECT_EQ(IirDesignParams.Poles, 4);
  EXPECT_EQ(IirDesignParams.Chebyshev, 1);
  EXPECT_EQ(IirDesignParams.RipplePercent, 0.5f);

  // A new rate moves every corner fraction.
  Settings.SampleRate = 4096.0f;
  DesignBlockFilters();
  ExpectBlockDesigns(4096.0f);
}

TEST(DesignBlockFiltersTest, CornersBeyondTheStableRangeGetTheNearestStableDesign) {
  struct Case {
    float cornerHz, rate, fraction;
  };
  const Case cases[] = {
      {2048, 256, kMaxStableCutoff},  // far above half the rate
      {128, 256, kMaxStableCutoff},   // exactly half the rate
      {1, 4096, kMinStableCutoff},    // four poles crowded at z = 1
      {0, 1024, kMinStableCutoff},    // a zero corner from a damaged file
      {32, 0, kMaxStableCutoff},      // no rate at all
      {100, 1024, 100.0f / 1024.0f},  // inside the range: as asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cornerHz << " Hz at " << c.rate);
    Settings.SampleRate = c.rate;
    Settings.LPCutoff[2] = c.cornerHz;
    Settings.BPLowPassCutoff[7] = c.cornerHz;
    Settings.BPHighPassCutoff[7] = c.cornerHz;
    DesignBlockFilters();
    ExpectDesign(Settings.LPCoefA[2], Settings.LPCoefB[2], c.fraction, 0);
    ExpectDesign(Settings.BPLowPassCoefA[7], Settings.BPLowPassCoefB[7], c.fraction, 0);
    ExpectDesign(Settings.BPHighPassCoefA[7], Settings.BPHighPassCoefB[7], c.fraction, 1);
  }
}

}  // namespace
