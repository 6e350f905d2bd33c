// Dominant frequency of a power spectrum with a three-bin correction.
#pragma once

#include <cstdint>

// v: 1-based power spectrum of an N-point transform (v[i] is the power at
// (i-1) rate/N for i = 2..N/2). The strictly greatest v[2..N/2] wins (the
// first of equal maxima; index 1 when none is above 0); with its neighbours
// (taken as 0 outside 2..N/2) the peak is moved by
// c = 1.018602 (right - left) / (left + peak + right), or 0 when that sum is 0.
// Returns (i - 1 + c) rate / N in Hz.
float CalcPeakFrequency(const float* v, int32_t N, float rate);
