#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/BandPassKernel.h"

namespace {

// The kernel of an FM carrier at 8192 Hz: band edges 2200 Hz either side at
// 65536 samples/s.
class FmCarrierKernel8192 : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignBandPassKernel(1024, taps.data(), fLow, fHigh, re.data(), im.data());
  }
  const float fLow = static_cast<float>((8192.0 - 2200.0) / 65536.0);
  const float fHigh = static_cast<float>((8192.0 + 2200.0) / 65536.0);
  std::vector<float> taps = std::vector<float>(4097, 0.0f);
  std::vector<float> re = std::vector<float>(1025, -1.0f);
  std::vector<float> im = std::vector<float>(1025, -1.0f);

  // Gain at bin k of the 2048-point transform (frequency k / 2048).
  double Gain(int k) const { return std::hypot(re[k + 1], im[k + 1]); }
};

TEST_F(FmCarrierKernel8192, BandEdges) {
  EXPECT_FLOAT_EQ(fLow, 0.09143066f);
  EXPECT_FLOAT_EQ(fHigh, 0.15856934f);
}

TEST_F(FmCarrierKernel8192, TapsAreSymmetricSumToZeroAndLeaveThePaddingAlone) {
  double sum = 0.0;
  for (int i = 0; i <= 1024; ++i) {
    sum += taps[i];
    EXPECT_FLOAT_EQ(taps[i], taps[1024 - i]) << i;
  }
  EXPECT_NEAR(sum, 0.0, 1e-5);
  for (int i = 1025; i < 4097; ++i) ASSERT_EQ(taps[i], 0.0f) << i;
}

TEST_F(FmCarrierKernel8192, PassesTheBandAndStopsTheRest) {
  EXPECT_EQ(re[0], -1.0f);         // 1-based
  EXPECT_NEAR(re[1], 0.0f, 1e-4);  // half the zero-frequency term
  const int carrier = 256;         // 8192 / 65536 * 2048
  for (int k = carrier - 40; k <= carrier + 40; ++k) EXPECT_NEAR(Gain(k), 1.0, 0.01) << k;
  for (int k = 1; k < 150; ++k) EXPECT_LT(Gain(k), 0.01) << k;
  for (int k = 370; k < 1024; ++k) EXPECT_LT(Gain(k), 0.01) << k;
}

TEST(DesignBandPassKernel, OrderOutOfRangeWritesNothing) {
  std::vector<float> taps(16, 7.0f), re(16, 7.0f), im(16, 7.0f);
  for (int n : {0, 3, 8194}) {
    DesignBandPassKernel(n, taps.data(), 0.1f, 0.2f, re.data(), im.data());
    EXPECT_EQ(taps, std::vector<float>(16, 7.0f)) << n;
  }
}

// A carrier at 2200 Hz puts the low band edge at zero, one below it makes the
// edge negative: the kernel stays finite and passes the band from zero up.
TEST(DesignBandPassKernel, LowEdgeAtOrBelowZeroGivesAFiniteLowPass) {
  for (double carrier : {2200.0, 1000.0}) {
    std::vector<float> taps(4097, 0.0f), re(1025, 0.0f), im(1025, 0.0f);
    const float fLow = static_cast<float>((carrier - 2200.0) / 65536.0);
    const float fHigh = static_cast<float>((carrier + 2200.0) / 65536.0);
    DesignBandPassKernel(1024, taps.data(), fLow, fHigh, re.data(), im.data());
    for (int k = 1; k <= 1024; ++k) {
      ASSERT_TRUE(std::isfinite(re[k]) && std::isfinite(im[k])) << carrier << " bin " << k;
    }
    // Bin k of the 2048-point transform is k/2048 of the rate: near zero the
    // band passes, far above fHigh nothing does.
    EXPECT_NEAR(std::hypot(re[2], im[2]), 1.0, 0.02) << carrier;
    EXPECT_LT(std::hypot(re[401], im[401]), 0.01) << carrier;
  }
}

}  // namespace
