/*
 * Compares a table-based arctangent with exact values, with std::atan2 round the circle, and on
 * NaN and infinite input. The fixture builds the table before each test, ahead of the first
 * lookup. FastAtan2 takes x first and then y, the reverse of std::atan2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/FastAtan2.h"

namespace {

class FastAtan2Test : public ::testing::Test {
 protected:
  void SetUp() override { BuildAtanTable(); }
};

TEST_F(FastAtan2Test, KnownPoints) {
  // The table's last entry, atan(1) computed in double and stored as float.
  EXPECT_EQ(FastAtan2(1.0f, 1.0f), static_cast<float>(std::atan(1.0)));
  EXPECT_FLOAT_EQ(FastAtan2(1.0f, 1.0f), 0.78539819f);
  EXPECT_EQ(FastAtan2(-1.0f, 0.0f), 3.1415927410125732f);
  EXPECT_EQ(FastAtan2(0.0f, -1.0f), -1.5707963705062866f);
  EXPECT_EQ(FastAtan2(0.0f, 1.0f), 1.5707963705062866f);
  EXPECT_EQ(FastAtan2(0.0f, 0.0f), 0.0f);
  EXPECT_EQ(FastAtan2(3.0f, 0.0f), 0.0f);
}

TEST_F(FastAtan2Test, FollowsAtan2AllRoundTheCircle) {
  // -180 degrees is the same direction as 180, so the loop starts one step later.
  for (int deg = -179; deg <= 180; ++deg) {
    const double a = deg * M_PI / 180.0;
    // Only the ratio of x and y may matter, so the radius must not change the angle.
    for (float r : {1e-3f, 1.0f, 5e4f}) {
      const float x = static_cast<float>(r * std::cos(a));
      const float y = static_cast<float>(r * std::sin(a));
      EXPECT_NEAR(FastAtan2(x, y), std::atan2(y, x), 2e-5) << deg << " deg, r " << r;
    }
  }
}

TEST_F(FastAtan2Test, NanGivesZeroAndInfinitiesStayInsideTheTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(FastAtan2(nan, 1.0f), 0.0f);
  EXPECT_EQ(FastAtan2(1.0f, nan), 0.0f);
  EXPECT_EQ(FastAtan2(nan, nan), 0.0f);
  EXPECT_NEAR(FastAtan2(inf, 1.0f), 0.0f, 1e-6);
  EXPECT_NEAR(FastAtan2(1.0f, -inf), -M_PI / 2, 1e-6);
  // The ratio of two infinities is NaN, which must not become a table index.
  for (float x : {inf, -inf}) {
    for (float y : {inf, -inf}) {
      const float a = FastAtan2(x, y);
      EXPECT_TRUE(std::isfinite(a));
      EXPECT_LE(std::fabs(a), 3.1415927f);
    }
  }
}

TEST(FmHzPerRadianValue, IsTheTransformRateOverTwoPi) {
  // About 10430.38 Hz for each radian of phase step between samples.
  EXPECT_DOUBLE_EQ(FmHzPerRadian, 65536.0 / (2.0 * M_PI));
}

}  // namespace
