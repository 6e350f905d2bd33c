// Tables that the main window's first show builds for the run's stages: the
// rectangular and Hamming windows of the spectra and frequency counters, the
// FM carrier kernels and the smoothing filter of the gates and averagers.
#pragma once

#include <array>
#include <cstdint>

#include "model/SourceFilters.h"

// RectWindow[0..8192] = 1.0.
inline constexpr int kRectWindowLength = 8192;
extern float RectWindow[kRectWindowLength + 1];

// One Hamming window per size, 1-based: HammingWindows.Of(n)[1..n].
inline constexpr int kHammingWindowSizes[] = {4, 8, 16, 64, 32, 128, 256, 512, 1024, 2048, 4096};
inline constexpr int kHammingWindowCount = 11;
struct HammingWindowSet {
  float W4[4 + 1], W8[8 + 1], W16[16 + 1], W32[32 + 1], W64[64 + 1], W128[128 + 1], W256[256 + 1],
      W512[512 + 1], W1024[1024 + 1], W2048[2048 + 1], W4096[4096 + 1];
  // The window of length n (one of kHammingWindowSizes), or nullptr.
  float* Of(int n);
};
extern HammingWindowSet HammingWindows;

// Per FM carrier: the band-pass taps (order 1024, zero-padded to 4097) and
// their spectrum, real and imaginary part, used from entry 1.
inline constexpr int kFmCarrierCount = 4;
inline constexpr int kFmKernelLength = 4097;
struct FmCarrierTables {
  float Taps[kFmKernelLength];
  float KernelRe[kFmKernelLength];
  float KernelIm[kFmKernelLength];
};
extern FmCarrierTables FmCarrier[kFmCarrierCount];

// The FM carrier tables as the arrays the source filter set-up designs into.
std::array<FmCarrierKernelArrays, kFmCarrierCount> FmCarrierKernelTargets();

// The envelope smoothing filter of the gates and averagers: one coefficient
// pair, feed-forward A and feedback B.
struct CoefficientPair {
  float A[25];
  float B[25];
};
extern CoefficientPair GateSmoothingCoeffs;

// Builds every table above (the first show's window, FM kernel and gate
// smoothing steps).
void BuildStartupWindows();
void BuildFmCarrierKernels();
void BuildGateSmoothingFilter();
