// Real FFT and its inverse on 1-based float32 arrays (entry 0 is never
// touched), and the power spectrum built on them.
//
// Spectrum layout for n samples x[1..n], X[k] = sum x[m+1] e^(-2 pi i k m / n):
//   re[1] = X[0]/2, im[1] = X[n/2]/2 (both real, sharing entry 1);
//   re[k+1], im[k+1] = X[k] for k = 1..n/2-1.
#pragma once

#include <cstdint>

// Forward transform of x[1..n] into re[1..n/2], im[1..n/2]. n is a power of
// two from 4 to 65536; any other n leaves re and im untouched.
void RealFFT(const float* x, float* re, float* im, int32_t n);

// Inverse of RealFFT: re and im (destroyed) back into out[1..n].
void InverseRealFFT(float* out, float* re, float* im, int32_t n);

// out[i] := input[start+i-1] * window[i] for i = 1..n, transformed; then
// out[i] := re[i]^2 + im[i]^2 for i = 1..n/2 (out[n/2+1..n] keep the windowed
// samples). re and im are work arrays of at least n/2+1 entries.
void PowerSpectrum(const float* input, float* out, float* re, float* im, int32_t n,
                   const float* window, int32_t start);

// work[1..n] := src[0..n-1], transformed into the caller's re and im. A window
// and a start index may be passed; this entry ignores them.
void ForwardFFT(const float* src, float* work, float* re, float* im, int32_t n,
                const float* window = nullptr, int32_t start = 0);
