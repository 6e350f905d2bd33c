// The frame that ends the source stages: running mean removed, gain applied.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/SourceFrame.h"
#include "model/SettingsStore.h"

TEST(SourceFrame, RemovesTheRunningMeanAndAppliesTheGain) {
  SetStartValuesTVareliumForm();
  float a[3] = {100, 100, 100};
  RemoveDcAndApplyGain(a, 3, 0);
  // Each sample first updates the mean as (199 * mean + sample) * 0.005 and is then reduced by it:
  // from a mean of 0 and at gain 1, the mean goes 0.5, 0.9975, 1.4925125.
  EXPECT_FLOAT_EQ(a[0], 99.5f);
  EXPECT_FLOAT_EQ(a[1], 99.0025f);
  EXPECT_FLOAT_EQ(a[2], 98.507484f);

  // A switched-off channel outputs zeros, but its mean goes on following
  // the signal.
  Derived.SourceGainFactor[1] = 0.0f;
  float b[3] = {100, 100, 100};
  RemoveDcAndApplyGain(b, 3, 1);
  for (float v : b) EXPECT_EQ(v, 0.0f);
  // Equal only because both channels saw the same three samples from a zero mean; the gain must
  // not enter the mean.
  EXPECT_EQ(SourceDcMean[1], SourceDcMean[0]);

  // The mean carries into the next block.
  float c[1] = {100};
  Derived.SourceGainFactor[0] = 2.0f;
  RemoveDcAndApplyGain(c, 1, 0);
  // The carried mean 1.4925125 becomes about 1.98505, so the output is about 196.03.
  EXPECT_FLOAT_EQ(c[0], 2.0f * (100.0f - (199.0f * 1.4925125f + 100.0f) * 0.005f));
}

TEST(SourceFrame, NonFiniteSamplesCountAsZero) {
  SetStartValuesTVareliumForm();
  float a[3] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                100};
  RemoveDcAndApplyGain(a, 3, 2);
  EXPECT_EQ(a[0], 0.0f);
  EXPECT_EQ(a[1], 0.0f);
  // 99.5 means the mean was still 0 here; a NaN let into it would persist through every later
  // update.
  EXPECT_FLOAT_EQ(a[2], 99.5f);
  EXPECT_TRUE(std::isfinite(SourceDcMean[2]));
}

TEST(SourceFrame, ZeroNonFiniteClearsOnlyNanAndInfinity) {
  using L = std::numeric_limits<float>;
  float a[11] = {1.5f,     L::quiet_NaN(),     -0.0f,           L::infinity(),
                 L::max(), -L::infinity(),     L::denorm_min(), -L::quiet_NaN(),
                 -2.25f,   L::signaling_NaN(), -L::max()};
  const float expected[11] = {1.5f, 0.0f,   -0.0f, 0.0f,     L::max(), 0.0f, L::denorm_min(),
                              0.0f, -2.25f, 0.0f,  -L::max()};
  ZeroNonFinite(a, 11);
  for (int i = 0; i < 11; ++i) {
    // The sign is compared separately because -0.0f == 0.0f; a negative NaN must become +0, while
    // a -0 input keeps its sign.
    EXPECT_EQ(std::signbit(a[i]), std::signbit(expected[i])) << i;
    EXPECT_EQ(a[i], expected[i]) << i;
  }
}
