/*
 * Checks the recursive filter design by known coefficients, by gain at chosen frequencies and by
 * pole position, then checks the helpers that turn a corner in Hz into a cutoff. Cutoffs are
 * fractions of the sample rate. The Design helper prefills both arrays before calling
 * DesignIirFilter, so a test can tell a written zero from an untouched entry. The long sweeps feed
 * the cutoff helpers' results into the design, because the stability they check depends on both
 * together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/IirDesign.h"
#include "tests/dsp/IirTestSupport.h"

namespace {

using iir_test::Gain;
using iir_test::PolesInside;

// A holds the feed-forward and B the feedback coefficients. B is added to the output sum, not
// subtracted, so the gain at zero frequency is sum(A) / (1 - sum(B)).
struct Coefficients {
  float A[25];
  float B[25];
};

Coefficients Design(float ripple, float cutoff, int poles, int highPass, int chebyshev) {
  Coefficients c;
  for (int i = 0; i < 25; ++i) c.A[i] = c.B[i] = -7.0f;  // shows what the design leaves alone
  DesignIirFilter(c.A, c.B, ripple, cutoff, poles, highPass, chebyshev);
  return c;
}

// The tolerance is relative: for 2.76403 at 6 digits it is 2.76403 * 0.5e-5, about 1.4e-5. An
// expected value of 0 would demand an exact match.
void ExpectSignificant(double expected, double actual, int digits) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 0.5 * std::pow(10.0, 1 - digits))
      << "expected " << expected;
}

// Known coefficients to `digits` significant digits; NAN marks one not given.
struct ReferenceDesign {
  const char* name;
  int digits;
  int highPass;
  int chebyshev;
  double a[5];
  // Holds B[1] to B[4]. B[0] has no place in the recursion and is checked to be zero separately.
  double b[4];
};

void PrintTo(const ReferenceDesign& r, std::ostream* os) { *os << r.name; }

class DesignIirFilterReference : public ::testing::TestWithParam<ReferenceDesign> {};

TEST_P(DesignIirFilterReference, FourPolesAtOneTenthGiveTheKnownCoefficients) {
  const ReferenceDesign& r = GetParam();
  const Coefficients c = Design(0.5f, 0.1f, 4, r.highPass, r.chebyshev);
  for (int i = 0; i < 5; ++i) {
    // A NaN expectation would fail every comparison, so entries that are not given have to be
    // skipped.
    if (!std::isnan(r.a[i])) ExpectSignificant(r.a[i], c.A[i], r.digits);
  }
  for (int i = 0; i < 4; ++i) ExpectSignificant(r.b[i], c.B[i + 1], r.digits);
  EXPECT_EQ(c.B[0], 0.0f);
  // Four poles use entries 0 to 4. The rest up to 20 must be written as zero, not left at the -7
  // that Design put there.
  for (int i = 5; i <= 20; ++i) {
    EXPECT_EQ(c.A[i], 0.0f) << i;
    EXPECT_EQ(c.B[i], 0.0f) << i;
  }
  // Entries 23 and 24 belong to the caller.
  EXPECT_EQ(c.A[23], -7.0f);
  EXPECT_EQ(c.B[24], -7.0f);
}

// The three integers are digits, highPass and chebyshev, in that order: 6, 0, 1 means six digits,
// low-pass, Chebyshev.
INSTANTIATE_TEST_SUITE_P(
    Designs, DesignIirFilterReference,
    ::testing::Values(ReferenceDesign{"ChebyshevLowPass",
                                      6,
                                      0,
                                      1,
                                      {0.002780751, 0.011123, 0.0166845, 0.011123, 0.002780751},
                                      {2.76403, -3.122852, 1.664553, -0.3502229}},
                      ReferenceDesign{"ChebyshevHighPass",
                                      6,
                                      1,
                                      1,
                                      {0.389697, -1.55879, 2.33818, -1.55879, 0.389697},
                                      {2.16118, -2.03399, 0.87891, -0.161065}},
                      ReferenceDesign{"ButterworthLowPass",
                                      5,
                                      0,
                                      0,
                                      {0.0048243, NAN, NAN, NAN, NAN},
                                      {2.36951, -2.31399, 1.05467, -0.187379}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignIirFilter, ChebyshevLowPassGainAtDcRipplePeakAndCorner) {
  const Coefficients c = Design(0.5f, 0.1f, 4, 0, 1);
  EXPECT_NEAR(Gain(c.A, c.B, 4, 0.0), 1.0, 1e-6);
  double peak = 0.0;
  // The gain is normalised to 1 at zero frequency, so the ripple of this four-pole design shows as
  // a peak slightly above 1 inside the passband.
  for (double f = 0.001; f < 0.1; f += 0.0005) peak = std::max(peak, Gain(c.A, c.B, 4, f));
  EXPECT_NEAR(peak, 1.004, 0.002);
  EXPECT_NEAR(Gain(c.A, c.B, 4, 0.1), 0.711, 0.005);
  EXPECT_LT(Gain(c.A, c.B, 4, 0.25), 0.01);
}

TEST(DesignIirFilter, HighPassHasUnitGainAtHalfTheRate) {
  const Coefficients c = Design(0.5f, 0.1f, 4, 1, 1);
  // A high-pass blocks zero frequency, so its gain is normalised at the other end of the spectrum,
  // half the rate.
  EXPECT_NEAR(Gain(c.A, c.B, 4, 0.5), 1.0, 1e-6);
  EXPECT_NEAR(Gain(c.A, c.B, 4, 0.1), 0.711, 0.005);
  EXPECT_LT(Gain(c.A, c.B, 4, 0.02), 0.01);
}

TEST(DesignIirFilter, ButterworthIgnoresTheRipple) {
  const Coefficients a = Design(0.5f, 0.1f, 4, 0, 0);
  const Coefficients b = Design(20.0f, 0.1f, 4, 0, 0);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(a.A[i], b.A[i]);
    EXPECT_EQ(a.B[i], b.B[i]);
  }
}

TEST(DesignIirFilter, GateSmoothingDesignHoldsOnePolePair) {
  // Three poles design only 3/2 = 1 pair, at the angle of the three-pole
  // prototype: a two-pole section.
  const Coefficients c = Design(5.0f, 0.0390625f, 3, 0, 1);
  EXPECT_NE(c.B[1], 0.0f);
  EXPECT_NE(c.B[2], 0.0f);
  EXPECT_EQ(c.A[3], 0.0f);
  EXPECT_EQ(c.B[3], 0.0f);
  EXPECT_EQ(c.B[4], 0.0f);
  const IirPolePair p = CalcIirPolePair(1, 1, 5.0f, 0.0390625f, 0.0f, 3);
  // With a single pair there is nothing to multiply together, so the feedback coefficients must be
  // the pair's own. Normalising the gain must leave them unchanged.
  EXPECT_FLOAT_EQ(c.B[1], p.b1);
  EXPECT_FLOAT_EQ(c.B[2], p.b2);
  EXPECT_NEAR(Gain(c.A, c.B, 4, 0.0), 1.0, 1e-6);
  EXPECT_NEAR(Gain(c.A, c.B, 4, 0.0390625), 0.44, 0.01);
  EXPECT_TRUE(PolesInside(c.B, 2, 0.99L));
}

TEST(DesignIirFilter, NormalisationSumsAreTakenInDouble) {
  // At 7/2048 the feedback coefficients sum to 1 within float32 rounding; the
  // gain they and the feed-forward coefficients give at zero frequency is
  // still 1.
  const Coefficients c = Design(0.5f, 7.0f / 2048.0f, 4, 0, 1);
  double sa = 0.0, sb = 0.0;
  for (int i = 0; i <= 20; ++i) {
    sa += c.A[i];
    sb += c.B[i];
  }
  // Also keeps the next line from dividing by zero. The denominator is a tiny difference of nearly
  // equal numbers, which is why the gain is held to just 1e-3.
  EXPECT_NE(sb, 1.0);
  EXPECT_NEAR(sa / (1.0 - sb), 1.0, 1e-3);
}

TEST(StableCutoff, ClampsIntoTheStableRange) {
  EXPECT_EQ(StableCutoff(0.1f), 0.1f);
  EXPECT_EQ(StableCutoff(0.0f), kMinStableCutoff);
  EXPECT_EQ(StableCutoff(-0.3f), kMinStableCutoff);
  // NaN fails every ordered comparison, so the clamp has to send it to a bound deliberately; the
  // lower one is expected.
  EXPECT_EQ(StableCutoff(NAN), kMinStableCutoff);
  EXPECT_EQ(StableCutoff(0.5f), kMaxStableCutoff);
  EXPECT_EQ(StableCutoff(8.0f), kMaxStableCutoff);
  EXPECT_EQ(CornerCutoff(32.0f, 256.0f), 0.125f);
  // 1/4096 is about 0.00024, below the minimum, while the 2048/256 = 8 on the next line is far
  // above the maximum.
  EXPECT_EQ(CornerCutoff(1.0f, 4096.0f), kMinStableCutoff);
  EXPECT_EQ(CornerCutoff(2048.0f, 256.0f), kMaxStableCutoff);
  EXPECT_FLOAT_EQ(ExtendedCornerCutoff(8692.0f, 44100), 8692.0f / 44100.0f);
}

TEST(StableCutoff, EveryBlockCornerAtEveryRateGivesPolesInsideTheUnitCircle) {
  float A[25], B[25];
  int designs = 0;
  for (float rate : {256.0f, 512.0f, 1024.0f, 2048.0f, 4096.0f}) {
    // Steps of 0.1 Hz from 1 Hz to 2048 Hz, 20471 corners at each rate. Many lie above half of the
    // lower rates and depend on the clamp in CornerCutoff.
    for (int tenths = 10; tenths <= 20480; ++tenths) {
      const float cutoff = CornerCutoff(tenths * 0.1f, rate);
      for (int highPass = 0; highPass <= 1; ++highPass) {
        DesignIirFilter(A, B, 0.5f, cutoff, 4, highPass, 1);
        ASSERT_TRUE(PolesInside(B, 4, 0.999L))
            << tenths * 0.1f << " Hz at " << rate << ", high-pass " << highPass;
        ++designs;
      }
    }
  }
  // Catches an edit to the loops that would silently shrink the sweep.
  EXPECT_EQ(designs, 5 * 20471 * 2);
}

TEST(StableCutoff, EveryCarrierWithEveryBandwidthGivesPolesInsideTheUnitCircle) {
  float A[25], B[25];
  for (float bandwidth : {250.0f, 256.0f, 500.0f, 512.0f, 1000.0f, 1024.0f, 2000.0f}) {
    for (int carrier = 1; carrier <= 20480; ++carrier) {
      DesignIirFilter(A, B, 0.5f, ExtendedCornerCutoff(carrier + bandwidth, 44100), 4, 0, 1);
      ASSERT_TRUE(PolesInside(B, 4, 0.999L)) << carrier << " + " << bandwidth;
      // The lower edge can be negative: carrier 1 with bandwidth 250 gives -249 Hz. At the other
      // extreme, 20480 + 2000 exceeds half of 44100. ExtendedCornerCutoff must turn both into
      // usable cutoffs.
      DesignIirFilter(A, B, 0.5f, ExtendedCornerCutoff(carrier - bandwidth, 44100), 4, 1, 1);
      ASSERT_TRUE(PolesInside(B, 4, 0.999L)) << carrier << " - " << bandwidth;
    }
  }
}

TEST(StableCutoff, TheStartUpDesignsAreStable) {
  float A[25], B[25];
  for (float cutoff : {0.3798186f, 0.345805f, 0.44784582f, 0.4138322f, 0.125f, 0.00390625f}) {
    for (int highPass = 0; highPass <= 1; ++highPass) {
      // These cutoffs go straight into the design, without passing through a clamp.
      DesignIirFilter(A, B, 0.5f, cutoff, 4, highPass, 1);
      EXPECT_TRUE(PolesInside(B, 4, 1.0L)) << cutoff << " high-pass " << highPass;
    }
  }
}

}  // namespace
