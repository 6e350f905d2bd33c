// Cubic-spline resampling at a fixed step.
#pragma once

#include <cstdint>

// Largest input length (inLength truncated) the spline's working arrays hold.
inline constexpr int32_t kSplineMaxPoints = 16386;

// Fits a cubic spline with unit knot spacing through values[0..n+1]
// (n = inLength truncated; the second derivative is found with a fixed
// -0.25 sweep and a zero slope at the last knot) and evaluates it at
// x = 0, s, 2s, ... while x <= count, s = inLength / outLength accumulated in
// double by repeated addition, into out[0], out[1], ...; outCount := the
// number of points written, count := 0. At every knot the output is the knot
// value exactly. A step that is not a positive finite number, or an n
// outside 0..kSplineMaxPoints, writes no point. Uses shared working arrays:
// not re-entrant.
void SplineResample(const float* values, int32_t& count, float* out, int32_t& outCount,
                    double inLength, double outLength);
