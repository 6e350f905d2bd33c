// Weighting windows for the spectra (1-based arrays).
#pragma once

#include <cstdint>

// w[i] = 0.54 - 0.46 cos(i d), d = 2 pi / N rounded to float32, for
// i = 1..N: the periodic Hamming window shifted by one sample, so
// w[N/2] = 1.0 and w[N] = 0.08. Entry 0 is not written.
void MakeHammingWindow(float* w, int32_t N);

// w[0..N] := 1.0.
void MakeRectWindow(float* w, int32_t N);
