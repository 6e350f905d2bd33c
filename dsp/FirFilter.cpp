#include "dsp/FirFilter.h"

#include "dsp/FirDecimate.h"

namespace {

// One output with the taps that overlap the input.
float OneOutput(const float* in, int32_t count, const float* h, int32_t taps, int32_t c,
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
constexpr int32_t kAccumulators = 12;
constexpr int32_t kOutputBlock = kAccumulators * kLanes;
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
//
// Near the ends of the input, x holds 0 where the input has no sample. The
// accumulator starts at +0, and a sum of two doubles is -0 only when both
// are -0, so it is never -0; the terms of those taps (h * 0, +0 or -0) then
// leave it exactly as it was, and such an output equals its sum over the
// taps that overlap the input.
//
// For the same reason a tap whose coefficient is 0 adds nothing to a sum
// when its input is finite, so a block whose inputs are all finite skips
// such taps (half of those of a Hilbert transformer).
class OutputBlocks {
 public:
  OutputBlocks(const float* in, int32_t count, const float* h, int32_t taps, int32_t step)
      : in_(in),
        count_(count),
        step_(step),
        span_((kOutputBlock - 1) * step + taps),
        phaseLength_(kOutputBlock + (taps + step - 1) / step) {
    // Tap k of output t reads x[t * step + taps - 1 - k].
    for (int32_t k = 0; k < taps; ++k) {
      const int32_t d = taps - 1 - k;
      const int32_t at = (d % step) * phaseLength_ + d / step;
      all_.Add(at, h[k]);
      if (h[k] != 0.0f) nonzero_.Add(at, h[k]);
    }
  }

  // The block whose first output's oldest input is in[from]; the outputs
  // that `keep` allows go to out[0..].
  template <class Keep>
  void Run(int32_t from, float* out, Keep keep) {
    Widen(from);
    const Taps& taps = nonzero_.Count < all_.Count && InputsFinite(from) ? nonzero_ : all_;
    Lanes a[kAccumulators] = {};
    for (int32_t k = 0; k < taps.Count; ++k) {
      const double hk = taps.H[k];
      const double* s = x_ + taps.At[k];
      for (int32_t v = 0; v < kAccumulators; ++v) a[v] += hk * LoadLanes(s + v * kLanes);
    }
    for (int32_t v = 0; v < kAccumulators; ++v) {
      for (int32_t t = 0; t < kLanes; ++t) {
        if (keep(v * kLanes + t)) out[v * kLanes + t] = static_cast<float>(a[v][t]);
      }
    }
  }

 private:
  // Taps in order: where in x each reads for the first output, and its
  // coefficient.
  struct Taps {
    int32_t Count = 0;
    int32_t At[kMaxBlockTaps];
    double H[kMaxBlockTaps];
    void Add(int32_t at, double h) {
      At[Count] = at;
      H[Count++] = h;
    }
  };

  bool InputsFinite(int32_t from) const {
    const int32_t lo = from > 0 ? from : 0;
    const int32_t hi = from + span_ < count_ ? from + span_ : count_;
    uint32_t nonFinite = 0;
    for (int32_t i = lo; i < hi; ++i) {
      uint32_t bits;
      __builtin_memcpy(&bits, in_ + i, sizeof bits);
      nonFinite |= (bits & 0x7f800000u) == 0x7f800000u;
    }
    return nonFinite == 0;
  }

  void Widen(int32_t from) {
    const bool inside = from >= 0 && from <= count_ - span_;
    if (inside && step_ == 1) {
      const float* src = in_ + from;
      for (int32_t i = 0; i < span_; ++i) x_[i] = src[i];
      return;
    }
    for (int32_t r = 0; r < step_; ++r) {
      double* phase = x_ + r * phaseLength_;
      for (int32_t i = r, m = 0; i < span_; i += step_, ++m) {
        const int32_t at = from + i;
        phase[m] = inside || (at >= 0 && at < count_) ? in_[at] : 0.0;
      }
    }
  }

  const float* in_;
  int32_t count_;
  int32_t step_;
  int32_t span_;
  int32_t phaseLength_;
  Taps all_, nonzero_;
  double x_[kOutputBlock * kMaxBlockStep + kMaxBlockTaps + kMaxBlockStep];
};

}  // namespace

void RunFirFilterEvery(const float* in, int32_t count, const FirKernel& kernel, int32_t first,
                       int32_t step, int32_t outCount, float* out) {
  const int32_t taps = kernel.Taps;
  const float* h = kernel.Coefficients;
  const int32_t c = (taps + 1) / 2 - 1;
  if (taps > kMaxBlockTaps || step < 1 || step > kMaxBlockStep) {
    // Longer kernels and wider steps: one output at a time.
    for (int32_t k = 0; k < outCount; ++k) {
      const int32_t j = first + k * step;
      if (j >= 0 && j < count) out[k] = OneOutput(in, count, h, taps, c, j);
    }
    return;
  }
  OutputBlocks blocks(in, count, h, taps, step);
  for (int32_t k = 0; k < outCount; k += kOutputBlock) {
    const int32_t j = first + k * step;
    const int32_t from = j + c - (taps - 1);
    if (j >= 0 && k + kOutputBlock <= outCount && j + (kOutputBlock - 1) * step < count) {
      blocks.Run(from, out + k, [](int32_t) { return true; });
    } else {
      blocks.Run(from, out + k, [&](int32_t t) {
        const int32_t jt = j + t * step;
        return k + t < outCount && jt >= 0 && jt < count;
      });
    }
  }
}

void RunFirFilter(const float* in, float* out, int32_t count, const FirKernel& kernel) {
  RunFirFilterEvery(in, count, kernel, 0, 1, count, out);
}
