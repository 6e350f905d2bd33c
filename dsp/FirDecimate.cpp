/*
 * Convolves the input with a kernel only at the requested positions; entries of out whose position
 * lies outside the input keep their old value.
 */
#include "dsp/FirDecimate.h"

void RunFirFilterEvery(const float* in, int32_t count, const FirKernel& kernel, int32_t first,
                       int32_t step, int32_t outCount, float* out) {
  const int32_t taps = kernel.Taps;
  const float* h = kernel.Coefficients;
  // With 101 taps c is 50, so position 0 sums taps 0..50 over in[50] down to in[0].
  const int32_t c = (taps + 1) / 2 - 1;
  for (int32_t k = 0; k < outCount; ++k) {
    const int32_t j = first + k * step;
    if (j < 0 || j >= count) continue;
    // Only the taps that overlap the input, as RunFirFilter sums them.
    int32_t kLo = j + c - (count - 1);
    if (kLo < 0) kLo = 0;
    int32_t kHi = j + c;
    if (kHi > taps - 1) kHi = taps - 1;
    const float* x = in + j + c;
    double acc = 0.0;
    for (int32_t t = kLo; t <= kHi; ++t) acc += static_cast<double>(h[t]) * x[-t];
    out[k] = static_cast<float>(acc);
  }
}
