// The fixed FIR kernels and the routine that runs them.
#pragma once

#include <cstdint>

struct FirKernel {
  int32_t Taps;
  const float* Coefficients;  // Taps values
};

// 101-tap symmetric low-passes named after the output rate of the
// decimation they precede; FirLP256 sums to 0.9574544, the others to 1.
extern const FirKernel FirLP256;
extern const FirKernel FirLP512;
extern const FirKernel FirLP1024;
extern const FirKernel FirLP2048;
// Hilbert transformers (odd symmetric, zero at even offsets from the centre).
extern const FirKernel FirHilbert35;
extern const FirKernel FirHilbert15;

// out[j] = sum over k of h[k] * in[j + c - k], c = (taps+1)/2 - 1, for
// j = 0..count-1; inputs outside 0..count-1 count as 0, so the first and last
// c outputs are partial sums. A symmetric odd kernel thus adds no delay.
// Each output is accumulated from the first tap to the last in double and
// stored as float32. No state; allocates nothing.
void RunFirFilter(const float* in, float* out, int32_t count, const FirKernel& kernel);
