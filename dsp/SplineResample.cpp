#include "dsp/SplineResample.h"

#include <cmath>

#include "dsp/NumericConvert.h"

namespace {

// Forward-sweep values and second derivatives, entries 0..n+1.
float SplineSweep[kSplineMaxPoints + 2];
float SplineCurvature[kSplineMaxPoints + 2];

}  // namespace

void SplineResample(const float* values, int32_t& count, float* out, int32_t& outCount,
                    double inLength, double outLength) {
  const double step = inLength / outLength;
  outCount = 0;
  const int32_t total = count;
  count = 0;
  // A step of zero or less would never pass count; an n beyond the working
  // arrays would overrun them.
  if (!(step > 0.0) || !std::isfinite(step)) return;
  if (!(inLength >= 0.0) || inLength >= kSplineMaxPoints + 1.0) return;
  const int32_t n = static_cast<int32_t>(inLength);

  float* u = SplineSweep;
  float* m = SplineCurvature;
  u[0] = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    u[i] = static_cast<float>(
        -0.25 * (u[i - 1] - 6.0 * (double(values[i - 1]) - 2.0 * values[i] + values[i + 1])));
  }
  m[n + 1] = static_cast<float>((-3.0 * (double(values[n + 1]) - values[n]) - 0.5 * u[n]) / 0.875);
  for (int32_t k = n; k >= 0; --k) m[k] = static_cast<float>(-0.25 * m[k + 1] + u[k]);

  // The evaluation reads knots i and i+1; keep i where both were fitted.
  constexpr double kSixth = 0.16666667f;
  int32_t j = 0;
  for (double x = 0.0; x <= total; x += step, ++j) {
    int32_t i = x > 0.0 ? TruncToInt(x) : 0;
    if (i > n) i = n;
    const float a = static_cast<float>(i + 1 - x);
    const float b = static_cast<float>(x - i);
    out[j] = static_cast<float>(
        double(a) * values[i] + double(b) * values[i + 1] +
        ((double(a) * a * a - a) * m[i] + (double(b) * b * b - b) * m[i + 1]) * kSixth);
  }
  outCount = j;
}
