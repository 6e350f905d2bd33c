#include "dsp/BandPassKernel.h"

#include <cmath>

#include "dsp/Fft.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFourPi = 12.566370614359172;
constexpr double kSixPi = 18.84955592153876;

// Samples handed to the transform, 1-based: the 2N points of the largest
// kernel.
float KernelFftInput[2 * kBandPassMaxOrder + 1];

// Blackman-Harris windowed sinc low-pass at f, normalised to unit gain at
// zero frequency, into lp[0..N].
void DesignLowPass(int32_t N, float f, float* lp) {
  const int32_t c = N / 2;
  double sum = 0.0;
  for (int32_t i = 0; i <= N; ++i) {
    const double x = i - c;
    double v = i == c ? kTwoPi * f : std::sin(kTwoPi * f * x) / x;
    v *= 0.4042113 - 0.4995527 * std::cos(kTwoPi * i / N) + 0.0943967 * std::cos(kFourPi * i / N) -
         0.0018393 * std::cos(kSixPi * i / N);
    lp[i] = static_cast<float>(v);
    sum += lp[i];
  }
  // A low-pass at zero frequency passes nothing: its taps sum to zero and
  // cannot be normalised, so it stays all zeros instead of turning to NaN.
  if (!(std::fabs(sum) > 1e-12) || !std::isfinite(sum)) {
    for (int32_t i = 0; i <= N; ++i) lp[i] = 0.0f;
    return;
  }
  for (int32_t i = 0; i <= N; ++i) lp[i] = static_cast<float>(lp[i] / sum);
}

// Band edges are fractions of the sampling rate; outside 0..0.5 they would
// mirror into a different band.
float EdgeInRange(float f) {
  if (!(f > 0.0f)) return 0.0f;  // also NaN
  return f < 0.5f ? f : 0.5f;
}

}  // namespace

void DesignBandPassKernel(int32_t N, float* taps, float fLow, float fHigh, float* kernelRe,
                          float* kernelIm) {
  if (N < 2 || N > kBandPassMaxOrder || N % 2 != 0) return;
  static float low[kBandPassMaxOrder + 1];
  static float high[kBandPassMaxOrder + 1];
  const int32_t c = N / 2;

  DesignLowPass(N, EdgeInRange(fLow), low);
  DesignLowPass(N, EdgeInRange(fHigh), high);
  // The high working array becomes a high-pass at fHigh; low + high rejects
  // the band between them, and its complement passes it.
  for (int32_t i = 0; i <= N; ++i) high[i] = -high[i];
  high[c] += 1.0f;
  for (int32_t i = 0; i <= N; ++i) taps[i] = -(low[i] + high[i]);
  taps[c] += 1.0f;

  // The transform of 2N points writes kernelRe[1..N] and kernelIm[1..N].
  ForwardFFT(taps, KernelFftInput, kernelRe, kernelIm, 2 * N);
}
