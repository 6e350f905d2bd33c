#include "dsp/FirFilter.h"

#include "dsp/FirDecimate.h"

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
constexpr int32_t kMaxBlockStep = 16;

Lanes LoadLanes(const double* p) {
  Lanes v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

// kOutputBlock outputs `step` apart. The inputs of the block, x[i] (i = 0
// is the oldest input of its first output), are kept split by phase: x[i]
// at phase i % step, place i / step, so the inputs that one tap reads for
// consecutive outputs lie side by side.
class OutputBlocks {
 public:
  OutputBlocks(const float* h, int32_t taps, int32_t step)
      : h_(h), taps_(taps), step_(step), phaseLength_(kOutputBlock + (taps + step - 1) / step) {
    // Tap k of output t reads x[t * step + taps - 1 - k].
    for (int32_t k = 0; k < taps; ++k) {
      const int32_t d = taps - 1 - k;
      tapAt_[k] = (d % step) * phaseLength_ + d / step;
    }
  }

  // The block whose first output's oldest input is src[0].
  void Run(const float* src, float* out) {
    const int32_t span = (kOutputBlock - 1) * step_ + taps_;
    if (step_ == 1) {
      for (int32_t i = 0; i < span; ++i) x_[i] = src[i];
    }
    for (int32_t r = 0; r < step_ && step_ > 1; ++r) {
      double* phase = x_ + r * phaseLength_;
      for (int32_t i = r, m = 0; i < span; i += step_, ++m) phase[m] = src[i];
    }
    Lanes a[8] = {};
    for (int32_t k = 0; k < taps_; ++k) {
      const double hk = h_[k];
      const double* s = x_ + tapAt_[k];
      for (int32_t v = 0; v < 8; ++v) a[v] += hk * LoadLanes(s + v * kLanes);
    }
    for (int32_t v = 0; v < 8; ++v) {
      for (int32_t t = 0; t < kLanes; ++t) out[v * kLanes + t] = static_cast<float>(a[v][t]);
    }
  }

 private:
  const float* h_;
  int32_t taps_;
  int32_t step_;
  int32_t phaseLength_;
  int32_t tapAt_[kMaxBlockTaps];
  double x_[kOutputBlock * kMaxBlockStep + kMaxBlockTaps + kMaxBlockStep];
};

}  // namespace

void RunFirFilterEvery(const float* in, int32_t count, const FirKernel& kernel, int32_t first,
                       int32_t step, int32_t outCount, float* out) {
  const int32_t taps = kernel.Taps;
  const float* h = kernel.Coefficients;
  const int32_t c = (taps + 1) / 2 - 1;
  const int32_t firstFull = taps - 1 - c;  // first output with every tap inside
  // Last output with every tap inside; longer kernels and wider steps take
  // the plain path.
  const bool blocks = taps <= kMaxBlockTaps && step >= 1 && step <= kMaxBlockStep;
  const int32_t lastFull = blocks ? count - 1 - c : -1;

  OutputBlocks block(h, blocks ? taps : 0, blocks ? step : 1);
  int32_t k = 0;
  while (k < outCount) {
    const int32_t j = first + k * step;
    if (j >= firstFull && j + (kOutputBlock - 1) * step <= lastFull) {
      block.Run(in + j + c - (taps - 1), out + k);
      k += kOutputBlock;
      continue;
    }
    if (j >= 0 && j < count) out[k] = EdgeOutput(in, count, h, taps, c, j);
    ++k;
  }
}

void RunFirFilter(const float* in, float* out, int32_t count, const FirKernel& kernel) {
  RunFirFilterEvery(in, count, kernel, 0, 1, count, out);
}
