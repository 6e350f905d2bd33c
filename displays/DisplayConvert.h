// Conversions of the display feeds from computed values to pixels and gauge
// positions: clamped into a range first, then truncated toward zero, NaN
// giving 0, so a huge gain or a broken input never overflows an integer.
#pragma once

#include <cmath>

inline int ClampTruncate(long double value, int low, int high) {
  if (std::isnan(value)) return 0;
  if (value <= low) return low;
  if (value >= high) return high;
  return static_cast<int>(value);
}

// The linear factor of a gain in whole decibels: exactly 1 at 0 dB, and the
// reciprocal of the positive gain below it.
inline double DecibelFactor(int decibels) {
  if (decibels == 0) return 1.0;
  if (decibels > 0) return std::pow(10.0, decibels * 0.05);
  return 1.0 / std::pow(10.0, -decibels * 0.05);
}
