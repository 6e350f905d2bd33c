// The transforms against a plain, step-by-step transcription of the
// algorithm (twiddles by recursion inside the loops, bit reversal by the
// counting loop): the fast code must give the same bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "dsp/Fft.h"

namespace {

// j counts in bit-reversed order: the loop clears the leading ones from the top bit down, then
// sets the next bit. For h = 8 it runs 4, 2, 6, 1, 5, 3, 7. Stopping at h - 1 matters, since a j
// of all ones would never leave the inner loop.
void ReferenceBitReverse(float* re, float* im, int h) {
  int j = 0;
  for (int i = 1; i <= h - 1; ++i) {
    int c = 2;
    while (j >= h / c) {
      j -= h / c;
      c *= 2;
    }
    j += h / c;
    // Swaps each pair once; without the test the second visit would undo it.
    if (i < j) {
      std::swap(re[i + 1], re[j + 1]);
      std::swap(im[i + 1], im[j + 1]);
    }
  }
}

// Runs the L - 1 stages of a transform of h = 2^(L-1) points. The half-angle formulas give each
// stage's step: cosine -1, then 0, then 0.7071, for pi, pi/2 and pi/4.
void ReferenceButterflies(float* re, float* im, int h, int L, bool inverse) {
  double c = 1.0;
  for (int s = 1; s <= L - 1; ++s) {
    const int e = 1 << (s - 1);
    // Needs the cosine of the previous stage, so it comes before c is updated.
    double sn = std::sqrt((1.0 - c) / 2.0);
    if (inverse) sn = -sn;
    c = (1.0 + c) / 2.0;
    if (c > 0.0) c = std::sqrt(c);
    // The square root loses the sign, and only the first angle, pi, has a negative cosine.
    if (s == 1) c = -c;
    const float cs = static_cast<float>(c), sf = static_cast<float>(sn);
    // The twiddle is stepped in float, and its accumulated rounding is part of the expected bits.
    float ur = 1.0f, ui = 0.0f;
    for (int j = 1; j <= e; ++j) {
      for (int i = j; i <= h; i += 2 * e) {
        const int p = i + e;
        const float tr = ur * re[p] + ui * im[p];
        // ti is the negated imaginary part of the product, hence the plus for im[p] and the minus
        // for im[i].
        const float ti = ui * re[p] - ur * im[p];
        re[p] = re[i] - tr;
        im[p] = im[i] + ti;
        re[i] = re[i] + tr;
        im[i] = im[i] - ti;
      }
      const float nr = ur * cs - ui * sf;
      const float ni = ui * cs + ur * sf;
      ur = nr;
      ui = ni;
    }
  }
}

// Combines entry k with its mirror m = h - k + 2. For h = 8 the pairs are 2 and 8, 3 and 7, 4 and
// 6; entries 1 and 5 have no partner and are left to the callers.
void ReferenceSplit(float* re, float* im, int h, float ur, float c, float s) {
  float ui = 0.0f;
  for (int k = 2; k <= h / 2; ++k) {
    const float nr = ur * c - ui * s;
    const float ni = ui * c + ur * s;
    ur = nr;
    ui = ni;
    const int m = h - k + 2;
    const float a = re[k] + re[m];
    const float b = (im[k] + im[m]) * ur - (re[k] - re[m]) * ui;
    const float d = im[k] - im[m];
    const float e = (im[k] + im[m]) * ui + (re[k] - re[m]) * ur;
    re[k] = (a + b) / 2.0f;
    im[k] = (d - e) / 2.0f;
    re[m] = (a - b) / 2.0f;
    im[m] = -(d + e) / 2.0f;
  }
}

// Needs a power of two from 2 up; for other values the loop finds no match.
int Log2(int n) {
  int L = 1;
  while ((1 << L) != n) ++L;
  return L;
}

void ReferenceRealFFT(const float* x, float* re, float* im, int n) {
  const int h = n / 2, L = Log2(n);
  for (int k = 1; k <= h; ++k) {
    re[k] = x[2 * k - 1];
    im[k] = x[2 * k];
  }
  ReferenceBitReverse(re, im, h);
  ReferenceButterflies(re, im, h, L, false);
  // The shortened pi affects the rounded angle, so a more exact constant could change the bits.
  const float theta = static_cast<float>(3.141593 / h);
  const float c = static_cast<float>(std::cos(double(theta)));
  const float s = static_cast<float>(std::sin(double(theta)));
  const float t = re[1];
  re[1] = (t + im[1]) / 2.0f;
  im[1] = (t - im[1]) / 2.0f;
  ReferenceSplit(re, im, h, 1.0f, c, s);
  im[h / 2 + 1] = -im[h / 2 + 1];
}

// Undoes the forward steps in reverse order, overwriting re and im on the way.
void ReferenceInverse(float* out, float* re, float* im, int n) {
  const int h = n / 2, L = Log2(n);
  const float theta = static_cast<float>(3.141593 / h);
  const float c = static_cast<float>(std::cos(double(theta)));
  const float s = -static_cast<float>(std::sin(double(theta)));
  const float t = re[1];
  // No halving here: (a + b) / 2 plus (a - b) / 2 gives back a.
  re[1] = t + im[1];
  im[1] = t - im[1];
  ReferenceSplit(re, im, h, -1.0f, c, s);
  im[h / 2 + 1] = -im[h / 2 + 1];
  ReferenceBitReverse(re, im, h);
  ReferenceButterflies(re, im, h, L, true);
  const float scale = static_cast<float>(2.0 / n);
  for (int k = 1; k <= h; ++k) {
    out[2 * k - 1] = re[k] * scale;
    out[2 * k] = im[k] * scale;
  }
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  // Comparing bytes also tells -0 from +0, which == would not.
  return std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(RealFFT, GivesTheBitsOfTheStepByStepAlgorithm) {
  std::mt19937 gen(5);
  std::normal_distribution<float> d(0.0f, 100.0f);
  for (int n = 4; n <= 65536; n *= 2) {
    std::vector<float> x(n + 1);
    for (float& v : x) v = d(gen);
    const int h = n / 2;
    std::vector<float> re(h + 1), im(h + 1), refRe(h + 1), refIm(h + 1);
    RealFFT(x.data(), re.data(), im.data(), n);
    ReferenceRealFFT(x.data(), refRe.data(), refIm.data(), n);
    ASSERT_TRUE(SameBits(re, refRe)) << n;
    ASSERT_TRUE(SameBits(im, refIm)) << n;

    std::vector<float> out(n + 1), refOut(n + 1);
    InverseRealFFT(out.data(), re.data(), im.data(), n);
    ReferenceInverse(refOut.data(), refRe.data(), refIm.data(), n);
    ASSERT_TRUE(SameBits(out, refOut)) << n;
  }
}

}  // namespace
