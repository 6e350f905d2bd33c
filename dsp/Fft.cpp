#include "dsp/Fft.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr int32_t kMinPoints = 4;

// log2 n for a power of two in [4, 65536], else 0.
int Log2Points(int32_t n) {
  for (int l = 1; l <= 16; ++l) {
    if ((int32_t{1} << l) == n) return n >= kMinPoints ? l : 0;
  }
  return 0;
}

constexpr uint8_t ReverseByte(unsigned b) {
  unsigned r = 0;
  for (int i = 0; i < 8; ++i) r |= ((b >> i) & 1u) << (7 - i);
  return static_cast<uint8_t>(r);
}
struct ByteReversals {
  uint8_t v[256];
  constexpr ByteReversals() : v() {
    for (unsigned b = 0; b < 256; ++b) v[b] = ReverseByte(b);
  }
};
constexpr ByteReversals kReversed;

// k with its lowest `bits` bits in reverse order (bits <= 16).
inline int32_t ReverseBits(int32_t k, int bits) {
  const unsigned r = (unsigned{kReversed.v[k & 0xff]} << 8) | kReversed.v[(k >> 8) & 0xff];
  return static_cast<int32_t>(r >> (16 - bits));
}

// Bit-reversal permutation of the h = 2^bits complex values re[1..h], im[1..h].
void BitReverse(float* re, float* im, int32_t h, int bits) {
  for (int32_t i = 1; i < h; ++i) {
    const int32_t j = ReverseBits(i, bits);
    if (i < j) {
      std::swap(re[i + 1], re[j + 1]);
      std::swap(im[i + 1], im[j + 1]);
    }
  }
}

// The twiddles of butterfly stage s (half-size e = 2^(s-1)) are (1, 0)
// turned e-1 times by the stage's rotation (cos(pi/e), sin(pi/e)). The
// rotation comes from the half-angle recursion, carried in double: in float32
// the sine of the small angles of the last stages would vanish; it is stored
// as float32 and the twiddles follow from it by float32 recursion. They
// depend on the stage alone, so they are made once for every stage and kept;
// the inverse transform turns the other way, and the same recursion with the
// sine negated gives exactly the conjugate twiddles.
class StageTwiddles {
 public:
  static constexpr int kStages = 15;  // h up to 32768

  StageTwiddles() {
    double c = 1.0;
    for (int s = 1; s <= kStages; ++s) {
      const int32_t e = int32_t{1} << (s - 1);
      const double sn = std::sqrt((1.0 - c) / 2.0);
      c = (1.0 + c) / 2.0;
      if (c > 0.0) c = std::sqrt(c);
      if (s == 1) c = -c;
      const float cs = static_cast<float>(c);
      const float sf = static_cast<float>(sn);
      float ur = 1.0f;
      float ui = 0.0f;
      for (int32_t j = 0; j < e; ++j) {
        re_[e - 1 + j] = ur;
        im_[e - 1 + j] = ui;
        const float nr = ur * cs - ui * sf;
        const float ni = ui * cs + ur * sf;
        ur = nr;
        ui = ni;
      }
    }
  }
  // Twiddles of the stage with half-size e, entries 0..e-1.
  const float* Re(int32_t e) const { return re_ + e - 1; }
  const float* Im(int32_t e) const { return im_ + e - 1; }

 private:
  float re_[(1 << kStages) - 1];
  float im_[(1 << kStages) - 1];
};

const StageTwiddles& Twiddles() {
  static const StageTwiddles twiddles;
  return twiddles;
}

// Butterflies of one stage between the runs a[0..len-1] and p[0..len-1]:
// (a, p) := (a + t, a - t) with t = conj(w) p, in the transform's own float32
// steps and order. w is one twiddle for the whole run (kStrided false) or
// w[0..len-1] (kStrided true); kInverse negates the twiddles' sines.
template <bool kInverse, bool kStrided>
inline void ButterflyRun(float* __restrict ar, float* __restrict ai, float* __restrict pr,
                         float* __restrict pi, const float* __restrict wr,
                         const float* __restrict wi, int32_t len) {
  for (int32_t t = 0; t < len; ++t) {
    const float twr = kStrided ? wr[t] : wr[0];
    const float twi = kInverse ? -(kStrided ? wi[t] : wi[0]) : (kStrided ? wi[t] : wi[0]);
    const float tr = twr * pr[t] + twi * pi[t];
    const float ti = twi * pr[t] - twr * pi[t];
    pr[t] = ar[t] - tr;
    pi[t] = ai[t] + ti;
    ar[t] = ar[t] + tr;
    ai[t] = ai[t] - ti;
  }
}

// The butterfly stages 1..bits of the h = 2^bits complex values re[1..h],
// im[1..h], given in natural order, leaving them in bit-reversed order.
//
// The stages are those of the in-place radix-2 transform on bit-reversed
// input: stage s pairs positions p and p + e (e = 2^(s-1)) with twiddle
// p mod 2e. Which memory cell holds a value does not change the arithmetic,
// so the first half of the stages run on the natural order, where stage s
// pairs index k with k + h/2^s and one twiddle serves a whole run of
// h/2^s values; then the values are put in bit-reversed order and the
// remaining stages run there, where each run of e values has e twiddles. Every
// stage thus works on long contiguous runs.
template <bool kInverse>
void Transform(float* re, float* im, int32_t h, int bits) {
  float* const r = re + 1;  // 0-based views
  float* const q = im + 1;
  const StageTwiddles& tw = Twiddles();
  const int natural = bits / 2;

  for (int s = 1; s <= natural; ++s) {
    const int32_t e = int32_t{1} << (s - 1);
    const int32_t d = h >> s;
    for (int32_t g = 0; g < e; ++g) {
      const int32_t t = ReverseBits(g, s - 1);
      const int32_t base = g * 2 * d;
      ButterflyRun<kInverse, false>(r + base, q + base, r + base + d, q + base + d, tw.Re(e) + t,
                                    tw.Im(e) + t, d);
    }
  }

  BitReverse(re, im, h, bits);

  for (int s = natural + 1; s <= bits; ++s) {
    const int32_t e = int32_t{1} << (s - 1);
    for (int32_t b = 0; b < h; b += 2 * e) {
      ButterflyRun<kInverse, true>(r + b, q + b, r + b + e, q + b + e, tw.Re(e), tw.Im(e), e);
    }
  }
}

// The split between the half-length complex spectrum and the spectrum of the
// real signal turns a twiddle by pi/h (pi taken as 3.141593, the angle
// rounded to float32, its cosine and sine stored as float32) before each of
// the entries k = 2..h/2. Like the stage twiddles they are made once by that
// recursion for every h and kept. The inverse starts from (-1, 0) and turns by
// the negated sine, which gives exactly (-ur, ui) of the forward twiddles.
class SplitTwiddles {
 public:
  static constexpr int kMaxHalf = 1 << StageTwiddles::kStages;  // h up to 32768

  SplitTwiddles() {
    for (int32_t h = 4; h <= kMaxHalf; h *= 2) {
      const float theta = static_cast<float>(3.141593 / h);
      const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
      const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
      float ur = 1.0f;
      float ui = 0.0f;
      for (int32_t k = 2; k <= h / 2; ++k) {
        const float nr = ur * c - ui * s;
        const float ni = ui * c + ur * s;
        ur = nr;
        ui = ni;
        re_[Offset(h) + k] = ur;
        im_[Offset(h) + k] = ui;
      }
    }
  }
  // Twiddles for k = 2..h/2, indexed by k.
  const float* Re(int32_t h) const { return re_ + Offset(h); }
  const float* Im(int32_t h) const { return im_ + Offset(h); }

 private:
  // Entries k = 2..h/2 of h lie at h/2 - 3 + k: from h/2 - 1 to h - 3.
  static constexpr int32_t Offset(int32_t h) { return h / 2 - 3; }
  float re_[kMaxHalf];
  float im_[kMaxHalf];
};

const SplitTwiddles& SplitTurns() {
  static const SplitTwiddles twiddles;
  return twiddles;
}

// Entries 2..h/2 of the split and their mirrors m = h - k + 2.
template <bool kInverse>
void SplitEntries(float* __restrict re, float* __restrict im, int32_t h) {
  if (h < 4) return;
  const SplitTwiddles& tw = SplitTurns();
  const float* __restrict wr = tw.Re(h);
  const float* __restrict wi = tw.Im(h);
  for (int32_t k = 2; k <= h / 2; ++k) {
    const float ur = kInverse ? -wr[k] : wr[k];
    const float ui = wi[k];
    const int32_t m = h - k + 2;
    const float sumIm = im[k] + im[m];
    const float diffRe = re[k] - re[m];
    const float a = re[k] + re[m];
    const float b = sumIm * ur - diffRe * ui;
    const float d = im[k] - im[m];
    const float e = sumIm * ui + diffRe * ur;
    re[k] = (a + b) / 2.0f;
    im[k] = (d - e) / 2.0f;
    re[m] = (a - b) / 2.0f;
    im[m] = -(d + e) / 2.0f;
  }
}

}  // namespace

void RealFFT(const float* x, float* re, float* im, int32_t n) {
  const int l = Log2Points(n);
  if (l == 0) return;
  const int32_t h = n / 2;
  for (int32_t k = 1; k <= h; ++k) {
    re[k] = x[2 * k - 1];
    im[k] = x[2 * k];
  }
  Transform<false>(re, im, h, l - 1);

  const float t = re[1];
  re[1] = (t + im[1]) / 2.0f;
  im[1] = (t - im[1]) / 2.0f;
  SplitEntries<false>(re, im, h);
  im[h / 2 + 1] = -im[h / 2 + 1];
}

void InverseRealFFT(float* out, float* re, float* im, int32_t n) {
  const int l = Log2Points(n);
  if (l == 0) return;
  const int32_t h = n / 2;

  const float t = re[1];
  re[1] = t + im[1];
  im[1] = t - im[1];
  SplitEntries<true>(re, im, h);
  im[h / 2 + 1] = -im[h / 2 + 1];

  Transform<true>(re, im, h, l - 1);

  const float scale = static_cast<float>(2.0 / n);
  for (int32_t k = 1; k <= h; ++k) {
    out[2 * k - 1] = re[k] * scale;
    out[2 * k] = im[k] * scale;
  }
}

void PowerSpectrum(const float* input, float* out, float* re, float* im, int32_t n,
                   const float* window, int32_t start) {
  if (Log2Points(n) == 0) return;
  for (int32_t i = 1; i <= n; ++i) out[i] = input[start + i - 1] * window[i];
  RealFFT(out, re, im, n);
  for (int32_t i = 1; i <= n / 2; ++i) out[i] = re[i] * re[i] + im[i] * im[i];
}

void ForwardFFT(const float* src, float* work, float* re, float* im, int32_t n,
                const float* /*window*/, int32_t /*start*/) {
  if (Log2Points(n) == 0) return;
  for (int32_t i = 1; i <= n; ++i) work[i] = src[i - 1];
  RealFFT(work, re, im, n);
}
