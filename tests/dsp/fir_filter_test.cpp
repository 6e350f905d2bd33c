/*
 * Checks the FIR kernel tables by tap sum, symmetry and frequency response, and the two filter
 * runners against a plain convolution. Response and TapSum read the coefficients directly, without
 * running a filter. Reference computes the expected output of RunFirFilter, and the same
 * full-length result, picked at first + k * step, is what RunFirFilterEvery must deliver. The
 * noise comes from fixed seeds, so a failure repeats, and results are compared with Reference
 * exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "dsp/FirDecimate.h"
#include "dsp/FirFilter.h"

namespace {

// Magnitude of the sum of h[i] * exp(-j 2 pi f i), with f in cycles per sample, so 0.5 is half the
// input rate. At f = 0 the sines vanish and the result is the absolute tap sum.
double Response(const FirKernel& k, double f) {
  double re = 0.0, im = 0.0;
  for (int i = 0; i < k.Taps; ++i) {
    re += k.Coefficients[i] * std::cos(2.0 * M_PI * f * i);
    im -= k.Coefficients[i] * std::sin(2.0 * M_PI * f * i);
  }
  return std::hypot(re, im);
}

double TapSum(const FirKernel& k) {
  double s = 0.0;
  for (int i = 0; i < k.Taps; ++i) s += k.Coefficients[i];
  return s;
}

// The response a low-pass kernel is required to have, as fractions of the
// input rate. flatTo < 0: no flatness requirement.
struct LowPassRequirement {
  const char* name;
  const FirKernel* kernel;
  double tapSum;
  // The 0.5 tested here is an absolute magnitude, not half of the gain at zero frequency; the two
  // differ for FirLP256, whose taps sum to about 0.957.
  double halfAmplitudeAt;
  double flatTo;
  double belowTenthFrom;
};

void PrintTo(const LowPassRequirement& r, std::ostream* os) { *os << r.name; }

class LowPassKernel : public ::testing::TestWithParam<LowPassRequirement> {};

TEST_P(LowPassKernel, MeetsItsResponseTable) {
  const LowPassRequirement& r = GetParam();
  const FirKernel& k = *r.kernel;
  // A fatal check, because the next loop reads indices up to 100. That loop pairs tap 0 with tap
  // 100 around the centre tap 50.
  ASSERT_EQ(k.Taps, 101);
  for (int i = 0; i < 101; ++i) EXPECT_EQ(k.Coefficients[i], k.Coefficients[100 - i]) << i;
  EXPECT_NEAR(TapSum(k), r.tapSum, 1e-6);
  EXPECT_NEAR(Response(k, r.halfAmplitudeAt), 0.5, 0.005);
  const double dc = Response(k, 0.0);
  // A negative flatTo fails the condition at f = 0, so the body is skipped for kernels without a
  // flat band.
  for (double f = 0.0; f <= r.flatTo; f += 0.0005) {
    EXPECT_LE(std::fabs(Response(k, f) - dc), 0.04 * dc) << "at " << f;
  }
  for (double f = r.belowTenthFrom; f <= 0.5; f += 0.0005) {
    EXPECT_LT(Response(k, f), 0.1) << "at " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kernels, LowPassKernel,
    ::testing::Values(LowPassRequirement{"FirLP256", &FirLP256, 0.9574544, 0.019, -1.0, 0.024},
                      LowPassRequirement{"FirLP512", &FirLP512, 1.0, 0.0735, -1.0, 0.0965},
                      LowPassRequirement{"FirLP1024", &FirLP1024, 1.0, 0.146, 0.14, 0.3535},
                      LowPassRequirement{"FirLP2048", &FirLP2048, 1.0, 0.3005, 0.26, 0.316}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HilbertKernels, AreOddSymmetricWithZerosAtEvenOffsets) {
  for (const FirKernel* k : {&FirHilbert35, &FirHilbert15}) {
    const int c = k->Taps / 2;
    for (int d = 0; d <= c; ++d) {
      // At d = 0 a tap is compared with its own negative, which forces the centre tap to zero.
      EXPECT_EQ(k->Coefficients[c + d], -k->Coefficients[c - d]) << k->Taps << " taps, " << d;
      if (d % 2 == 0) {
        EXPECT_EQ(k->Coefficients[c + d], 0.0f) << k->Taps << " taps, " << d;
      }
    }
  }
  EXPECT_EQ(FirHilbert35.Taps, 35);
  // Tap 16 is one below the centre 17. Fixing its value also fixes the sign of the whole kernel,
  // which the symmetry check leaves open.
  EXPECT_EQ(FirHilbert35.Coefficients[16], 0.635163f);
  EXPECT_EQ(FirHilbert15.Taps, 15);
  EXPECT_EQ(FirHilbert15.Coefficients[0], 0.4209121f);
}

TEST(HilbertKernels, GainsOverFrequency) {
  EXPECT_NEAR(Response(FirHilbert15, 0.0), 0.0, 1e-6);
  EXPECT_NEAR(Response(FirHilbert15, 0.015), 0.88, 0.02);
  EXPECT_NEAR(Response(FirHilbert15, 0.045), 1.72, 0.02);
  EXPECT_NEAR(Response(FirHilbert15, 0.1), 0.36, 0.02);
  for (double f = 0.03; f <= 0.47; f += 0.01) {
    EXPECT_NEAR(Response(FirHilbert35, f), 1.0, 0.1) << f;
  }
}

// out[j] = sum h[k] in[j + c - k] with the input taken as 0 outside the
// buffer, summed in double.
std::vector<float> Reference(const std::vector<float>& in, const FirKernel& k) {
  const int n = static_cast<int>(in.size());
  // Index of the centre tap: 50 for 101 taps, 17 for 35, 7 for 15.
  const int c = (k.Taps + 1) / 2 - 1;
  std::vector<float> out(n);
  for (int j = 0; j < n; ++j) {
    double acc = 0.0;
    for (int t = 0; t < k.Taps; ++t) {
      const int i = j + c - t;
      // Widening before the multiplication makes each product exact, since two 24-bit significands
      // fit in a double. The sum is rounded to float once, at the end.
      if (i >= 0 && i < n) acc += double(k.Coefficients[t]) * in[i];
    }
    out[j] = static_cast<float>(acc);
  }
  return out;
}

TEST(RunFirFilter, OutputIsCentredOnTheInput) {
  for (const FirKernel* k : {&FirLP1024, &FirHilbert35, &FirHilbert15}) {
    const int c = (k->Taps + 1) / 2 - 1;
    const int count = 3 * k->Taps;
    std::vector<float> in(count, 0.0f), out(count);
    const int p = count / 2;
    in[p] = 1.0f;
    RunFirFilter(in.data(), out.data(), count, *k);
    for (int j = 0; j < count; ++j) {
      // The tap that meets the impulse at p. With 15 taps, count is 45 and p is 22, so outputs 15
      // to 29 reproduce taps 0 to 14 and the rest are zero.
      const int t = j + c - p;
      EXPECT_EQ(out[j], t >= 0 && t < k->Taps ? k->Coefficients[t] : 0.0f)
          << k->Taps << " taps, output " << j;
    }
    // Centre tap on the sample itself.
    EXPECT_EQ(out[p], k->Coefficients[c]);
  }
}

TEST(RunFirFilter, MatchesTheDirectSumBitForBit) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (const FirKernel* k : {&FirLP256, &FirLP2048, &FirHilbert35, &FirHilbert15}) {
    for (int count : {8, 51, 100, 101, 117, 2857, 4197}) {
      // The shortest input tried is half a kernel including its centre tap: 51 samples for 101
      // taps, 18 for 35 and 8 for 15. A count of 8 therefore runs with FirHilbert15 alone.
      if (count < (k->Taps + 1) / 2) continue;
      std::vector<float> in(count), out(count);
      for (float& x : in) x = d(gen);
      RunFirFilter(in.data(), out.data(), count, *k);
      EXPECT_EQ(out, Reference(in, *k)) << k->Taps << " taps, count " << count;
    }
  }
}

// The kept positions of the full filter; a non-finite input (poison, at
// poisonAt) spoils every output whose taps reach it, zero taps included.
TEST(RunFirFilterEvery, GivesTheFullFilterAtTheKeptPositionsBitForBit) {
  struct Case {
    const FirKernel* kernel;
    int count, first, step, outCount;
    int poisonAt = -1;
    float poison = 0.0f;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Some cases run off the input on purpose. With first -7, step 3 and 613 samples, outputs 0 to 2
  // fall at -7, -4 and -1, output 206 falls at 611, and outputs 207 to 209 lie past the end.
  const Case cases[] = {
      {&FirLP1024, 2857, 51, 4, 689},
      {&FirLP1024, 1125, 51, 4, 256},
      {&FirLP256, 4197, 51, 16, 256},
      {&FirLP2048, 2149, 51, 2, 1024},
      {&FirLP512, 1125, 0, 8, 141},
      {&FirLP1024, 613, -7, 3, 210},
      {&FirHilbert35, 200, 5, 1, 190},
      {&FirHilbert15, 97, 2, 5, 25},
      {&FirLP1024, 2857, 51, 17, 160},
      {&FirLP512, 40, 3, 2, 30},
      {&FirHilbert35, 300, 0, 1, 300, 150, inf},
      {&FirHilbert35, 300, 0, 1, 300, 2, nan},
      {&FirHilbert15, 301, 1, 3, 100, 120, -inf},
  };
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (const Case& c : cases) {
    std::vector<float> in(c.count);
    for (float& x : in) x = d(gen);
    if (c.poisonAt >= 0) in[c.poisonAt] = c.poison;
    const std::vector<float> full = Reference(in, *c.kernel);
    std::vector<float> out(c.outCount, -9.0f);
    RunFirFilterEvery(in.data(), c.count, *c.kernel, c.first, c.step, c.outCount, out.data());
    for (int k = 0; k < c.outCount; ++k) {
      const int j = c.first + k * c.step;
      // Positions outside the input are left alone.
      const float expected = j >= 0 && j < c.count ? full[j] : -9.0f;
      // NaN never equals itself, so it needs its own check. With infinity at input 150, output 150
      // meets the zero centre tap and becomes NaN, while output 151 meets tap 18, -0.635163, and
      // becomes -infinity.
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(out[k])) << c.kernel->Taps << " taps, output " << k;
      } else {
        EXPECT_EQ(out[k], expected)
            << c.kernel->Taps << " taps, step " << c.step << ", output " << k;
      }
    }
  }
}

TEST(RunFirFilter, ConstantThroughUnitSumKernelKeepsItsValueWhereTheWindowFits) {
  const int count = 300;
  std::vector<float> in(count, 2.5f), out(count);
  RunFirFilter(in.data(), out.data(), count, FirLP512);
  for (int j = 50; j < count - 50; ++j) EXPECT_NEAR(out[j], 2.5f, 1e-5) << j;
  // The first and last outputs see only part of the kernel.
  double partial = 0.0;
  // Taps 50 to 100 are the ones that reach the input at the last output. The first output uses
  // taps 0 to 50, which have the same sum by symmetry.
  for (int t = 50; t < 101; ++t) partial += FirLP512.Coefficients[t];
  EXPECT_NEAR(out[0], 2.5 * partial, 1e-5);
  EXPECT_NEAR(out[count - 1], 2.5 * partial, 1e-5);
}

}  // namespace
