#include "dsp/FirFilter.h"

namespace {

// One output with the taps that overlap the input.
float EdgeOutput(const float* in, int32_t count, const float* h, int32_t taps, int32_t c,
                 int32_t j) {
  int32_t kLo = j + c - (count - 1);
  if (kLo < 0) kLo = 0;
  int32_t kHi = j + c;
  if (kHi > taps - 1) kHi = taps - 1;
  double acc = 0.0;
  for (int32_t k = kLo; k <= kHi; ++k) acc += static_cast<double>(h[k]) * in[j + c - k];
  return static_cast<float>(acc);
}

// Outputs computed together: the inputs they need are widened to double
// once, and each output keeps its own accumulator lane, so the order of its
// sum is the same as one at a time. Vector lanes are plain IEEE doubles.
typedef double Lanes __attribute__((vector_size(16)));
constexpr int32_t kLanes = 2;
constexpr int32_t kOutputBlock = 8 * kLanes;
constexpr int32_t kMaxBlockTaps = 128;

Lanes LoadLanes(const double* p) {
  Lanes v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

void RunFirFilter(const float* in, float* out, int32_t count, const FirKernel& kernel) {
  const int32_t taps = kernel.Taps;
  const float* h = kernel.Coefficients;
  const int32_t c = (taps + 1) / 2 - 1;
  const int32_t firstFull = taps - 1 - c;  // first output with every tap inside
  // Last output with every tap inside; longer kernels take the plain path.
  const int32_t lastFull = taps <= kMaxBlockTaps ? count - 1 - c : -1;

  int32_t j = 0;
  for (; j < count && j < firstFull; ++j) out[j] = EdgeOutput(in, count, h, taps, c, j);
  double x[kOutputBlock + kMaxBlockTaps - 1];
  for (; j + kOutputBlock - 1 <= lastFull; j += kOutputBlock) {
    // x[i] = in[j + c - (taps - 1) + i]; tap k of output t reads x[taps - 1 - k + t].
    const float* src = in + j + c - (taps - 1);
    for (int32_t i = 0; i < kOutputBlock + taps - 1; ++i) x[i] = src[i];
    Lanes a[8] = {};
    for (int32_t k = 0; k < taps; ++k) {
      const double hk = h[k];
      const double* s = x + (taps - 1 - k);
      for (int32_t v = 0; v < 8; ++v) a[v] += hk * LoadLanes(s + v * kLanes);
    }
    for (int32_t v = 0; v < 8; ++v) {
      for (int32_t t = 0; t < kLanes; ++t) out[j + v * kLanes + t] = static_cast<float>(a[v][t]);
    }
  }
  for (; j < count; ++j) out[j] = EdgeOutput(in, count, h, taps, c, j);
}
