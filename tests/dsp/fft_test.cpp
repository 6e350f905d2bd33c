/*
 * Tests the transforms through signals whose spectra are known in closed form, then by a round
 * trip. Samples builds a 1-based input and Forward transforms it, checking the sentinels each
 * time. Bin k is found in entry k + 1, where a cosine of amplitude 1 has magnitude n / 2. Entry 1
 * is special: its real part holds half the sum of the samples and its imaginary part half the
 * alternating sum.
 */
#include "dsp/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// 1-based arrays with a sentinel in entry 0, which no routine may touch.
constexpr float kSentinel = -12345.0f;

// Entries 1 to n / 2 carry the result; entry 0 is the guard.
struct Spectrum {
  std::vector<float> re, im;
  explicit Spectrum(int n) : re(n / 2 + 2, 0.0f), im(n / 2 + 2, 0.0f) { re[0] = im[0] = kSentinel; }
};

std::vector<float> Samples(int n, auto f) {
  std::vector<float> x(n + 1, kSentinel);
  for (int m = 0; m < n; ++m) x[m + 1] = static_cast<float>(f(m));
  return x;
}

Spectrum Forward(const std::vector<float>& x, int n) {
  Spectrum s(n);
  RealFFT(x.data(), s.re.data(), s.im.data(), n);
  EXPECT_EQ(s.re[0], kSentinel);
  EXPECT_EQ(s.im[0], kSentinel);
  return s;
}

TEST(RealFFT, ConstantGoesToEntryOneOnly) {
  const int n = 16;
  const Spectrum s = Forward(Samples(n, [](int) { return 2.0; }), n);
  // The sum is 16 * 2 = 32, and entry 1 keeps half of it.
  EXPECT_EQ(s.re[1], 16.0f);
  EXPECT_EQ(s.im[1], 0.0f);
  for (int k = 2; k <= n / 2; ++k) {
    EXPECT_NEAR(s.re[k], 0.0f, 1e-5) << k;
    EXPECT_NEAR(s.im[k], 0.0f, 1e-5) << k;
  }
}

TEST(RealFFT, AlternatingInputGoesToTheImaginaryPartOfEntryOne) {
  const int n = 32;
  const Spectrum s = Forward(Samples(n, [](int m) { return m % 2 ? -0.5 : 0.5; }), n);
  EXPECT_NEAR(s.re[1], 0.0f, 1e-6);
  // The alternating sum is 32 * 0.5 = 16, halved to 8.
  EXPECT_NEAR(s.im[1], n * 0.5f / 2, 1e-5);
  for (int k = 2; k <= n / 2; ++k) EXPECT_NEAR(std::hypot(s.re[k], s.im[k]), 0.0, 1e-5) << k;
}

TEST(RealFFT, CosineWithPhaseLandsInItsBin) {
  const int n = 16;
  const Spectrum s =
      Forward(Samples(n, [](int m) { return std::cos(2.0 * M_PI * 3 * m / 16 + 0.7); }), n);
  // Three cycles land in entry 4 as 8 cos 0.7 and 8 sin 0.7, so the phase keeps its sign.
  EXPECT_NEAR(s.re[4], 6.1187, 1e-4);
  EXPECT_NEAR(s.im[4], 5.1537, 1e-4);
  for (int k = 1; k <= n / 2; ++k) {
    if (k != 4) {
      EXPECT_NEAR(std::hypot(s.re[k], s.im[k]), 0.0, 1e-5) << k;
    }
  }
}

// With two complex points no pair is left to split. Entry 1 is 10 / 2 and (1 - 2 + 3 - 4) / 2;
// entry 2 is 1 - 3 and 4 - 2.
TEST(RealFFT, FourPointsOnlyFoldEntryOne) {
  const std::vector<float> x = {kSentinel, 1.0f, 2.0f, 3.0f, 4.0f};
  const Spectrum s = Forward(x, 4);
  EXPECT_EQ(s.re[1], 5.0f);
  EXPECT_EQ(s.im[1], -1.0f);
  EXPECT_EQ(s.re[2], -2.0f);
  EXPECT_EQ(s.im[2], 2.0f);
}

TEST(RealFFT, CosineLeaksAlmostNothingAt4096Points) {
  const int n = 4096;
  // 2047 is the highest bin below half the sample rate and fills the last entry, 2048.
  for (int k0 : {1, 5, 300, 1000, 2047}) {
    const Spectrum s =
        Forward(Samples(n, [k0](int m) { return std::cos(2.0 * M_PI * k0 * m / n + 0.3); }), n);
    EXPECT_NEAR(std::hypot(s.re[k0 + 1], s.im[k0 + 1]), n / 2.0, n / 2.0 * 1e-4) << k0;
    EXPECT_NEAR(std::atan2(s.im[k0 + 1], s.re[k0 + 1]), 0.3, 1e-3) << k0;
    double leak = 0.0;
    for (int k = 1; k <= n / 2; ++k) {
      if (k != k0 + 1) leak = std::max(leak, double(std::hypot(s.re[k], s.im[k])));
    }
    EXPECT_LT(leak, n / 2.0 * 1e-4) << k0;
  }
}

TEST(InverseRealFFT, ReturnsTheInputForEveryLength) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (int n = 4; n <= 65536; n *= 2) {
    const std::vector<float> x = Samples(n, [&](int) { return d(gen); });
    Spectrum s = Forward(x, n);
    std::vector<float> back(n + 1, kSentinel);
    // The inverse does its own scaling, so the result compares directly with x.
    InverseRealFFT(back.data(), s.re.data(), s.im.data(), n);
    EXPECT_EQ(back[0], kSentinel);
    double err = 0.0, peak = 0.0;
    for (int m = 1; m <= n; ++m) {
      err = std::max(err, double(std::fabs(back[m] - x[m])));
      peak = std::max(peak, double(std::fabs(x[m])));
    }
    EXPECT_LT(err / peak, 1e-3) << n;
  }
}

// history is 0-based and read from start, while window and out are 1-based: out[i] is made from
// history[start + i - 1].
TEST(PowerSpectrum, WindowsFromTheStartOffsetAndSquares) {
  const int n = 64, start = 37, k0 = 5;
  std::vector<float> history(start + n + 10, 100.0f);  // outside the span: ignored
  for (int m = 0; m < n; ++m) history[start + m] = std::cos(2.0 * M_PI * k0 * m / n);
  std::vector<float> window(n + 1, 1.0f);
  window[0] = kSentinel;
  std::vector<float> out(n + 1, kSentinel), re(n / 2 + 1), im(n / 2 + 1);
  PowerSpectrum(history.data(), out.data(), re.data(), im.data(), n, window.data(), start);
  EXPECT_EQ(out[0], kSentinel);
  // The magnitude is 64 / 2 = 32, so the power is 1024.
  EXPECT_NEAR(out[k0 + 1], (n / 2.0) * (n / 2.0), 1e-2);
  for (int k = 1; k <= n / 2; ++k) {
    if (k != k0 + 1) {
      EXPECT_NEAR(out[k], 0.0f, 1e-6) << k;
    }
  }
  // The upper half keeps the windowed samples.
  for (int i = n / 2 + 1; i <= n; ++i) EXPECT_EQ(out[i], history[start + i - 1]) << i;

  // A window weights each sample before the transform.
  for (int i = 1; i <= n; ++i) window[i] = 0.5f;
  PowerSpectrum(history.data(), out.data(), re.data(), im.data(), n, window.data(), start);
  // Halving the samples quarters the power, from 1024 to 256.
  EXPECT_NEAR(out[k0 + 1], (n / 4.0) * (n / 4.0), 1e-2);
}

// The source is 0-based and the work array 1-based, so work needs n + 1 entries. The results must
// match a direct RealFFT exactly, as both transform the same samples.
TEST(ForwardFFT, CopiesFromIndexZeroAndTransforms) {
  const int n = 32;
  std::vector<float> src(n);
  for (int m = 0; m < n; ++m) src[m] = static_cast<float>(std::sin(0.3 * m) + 0.1 * m);
  std::vector<float> work(n + 1, kSentinel), re(n / 2 + 1), im(n / 2 + 1);
  ForwardFFT(src.data(), work.data(), re.data(), im.data(), n);
  EXPECT_EQ(work[0], kSentinel);
  for (int m = 0; m < n; ++m) EXPECT_EQ(work[m + 1], src[m]);

  std::vector<float> x(n + 1);
  for (int m = 0; m < n; ++m) x[m + 1] = src[m];
  const Spectrum direct = Forward(x, n);
  for (int k = 1; k <= n / 2; ++k) {
    EXPECT_EQ(re[k], direct.re[k]);
    EXPECT_EQ(im[k], direct.im[k]);
  }
}

TEST(RealFFT, LengthThatIsNotAPowerOfTwoWritesNothing) {
  // 2 and 131072 are powers of two, yet they are refused as well: the accepted lengths tested
  // above run from 4 to 65536. The arrays hold only 8 entries, so the length must be rejected
  // before any access.
  for (int n : {0, 2, 6, 100, 131072}) {
    std::vector<float> x(8, 1.0f), re(8, kSentinel), im(8, kSentinel);
    RealFFT(x.data(), re.data(), im.data(), n);
    EXPECT_EQ(re, std::vector<float>(8, kSentinel)) << n;
  }
}

}  // namespace
