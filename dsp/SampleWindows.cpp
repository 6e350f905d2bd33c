/*
 * Fills caller-owned arrays of N + 1 floats with spectral weights.
 */
#include "dsp/SampleWindows.h"

#include <cmath>

void MakeHammingWindow(float* w, int32_t N) {
  // Keeps N = 0 out of the division below; w stays untouched.
  if (N <= 0) return;
  const double d = static_cast<float>(6.283185307179586 / N);
  for (int32_t i = 1; i <= N; ++i) w[i] = static_cast<float>(0.54 - 0.46 * std::cos(i * d));
}

void MakeRectWindow(float* w, int32_t N) {
  for (int32_t i = 0; i <= N; ++i) w[i] = 1.0f;
}
