// The windowed-sinc band-pass kernels of the FM carriers, stored as the
// spectrum with which the FM stages filter by fast convolution.
#pragma once

#include <cstdint>

// Largest kernel order whose 2N-point transform fits the FFT module's arrays.
inline constexpr int32_t kBandPassMaxOrder = 4096;

// Designs taps[0..N] (N even, the order) of a band-pass from fLow to fHigh
// (fractions of the sample rate), then writes the first N values of the
// 2N-point real FFT of taps[0..2N-1] to kernelRe[1..N] and kernelIm[1..N]
// (1-based spectrum layout of RealFFT). taps holds at least 2N entries whose
// entries N+1..2N-1 are 0. An odd N, or one outside 2..kBandPassMaxOrder,
// writes nothing.
void DesignBandPassKernel(int32_t N, float* taps, float fLow, float fHigh, float* kernelRe,
                          float* kernelIm);
