#include "dsp/PeakFrequency.h"

float CalcPeakFrequency(const float* v, int32_t N, float rate) {
  const int32_t last = N / 2;
  int32_t best = 1;
  float bestValue = 0.0f;
  for (int32_t i = 2; i <= last; ++i) {
    if (v[i] > bestValue) {
      bestValue = v[i];
      best = i;
    }
  }
  // Bin 1 mixes the zero-frequency and half-rate terms and bin N/2+1 lies
  // beyond the spectrum: neither is a neighbour.
  auto bin = [&](int32_t i) { return i >= 2 && i <= last ? v[i] : 0.0f; };
  const float left = bin(best - 1);
  const float right = bin(best + 1);
  const float centre = v[best];
  const float d = right - left;
  const float s = left + centre + right;
  const float c = s == 0.0f ? 0.0f : 1.018602f * d / s;
  return static_cast<float>((best - 1 + c) * rate / N);
}
