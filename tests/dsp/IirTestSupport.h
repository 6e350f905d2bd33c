// Helpers for the recursive filter tests: frequency response and pole
// radius of a coefficient pair (A feed-forward, B feedback added).
#pragma once

#include <cmath>
#include <complex>

namespace iir_test {

// |H(e^(2 pi i f))| of a section of `poles` poles.
inline double Gain(const float* A, const float* B, int poles, double f) {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f);
  std::complex<double> num = 0.0, den = 1.0, zk = 1.0;
  for (int k = 0; k <= poles; ++k) {
    num += double(A[k]) * zk;
    if (k > 0) den -= double(B[k]) * zk;
    zk *= z1;
  }
  return std::abs(num / den);
}

// True when every root of z^P - B1 z^(P-1) - ... - BP lies inside the circle
// of the given radius (Schur-Cohn step-down on the scaled polynomial).
inline bool PolesInside(const float* B, int poles, long double radius) {
  long double a[21] = {1.0L};
  long double scale = 1.0L;
  for (int k = 1; k <= poles; ++k) {
    scale /= radius;
    a[k] = -static_cast<long double>(B[k]) * scale;
  }
  for (int n = poles; n >= 1; --n) {
    const long double k = a[n];
    if (!(std::fabs(k) < 1.0L)) return false;
    long double next[21];
    for (int i = 1; i < n; ++i) next[i] = (a[i] - k * a[n - i]) / (1.0L - k * k);
    for (int i = 1; i < n; ++i) a[i] = next[i];
  }
  return true;
}

}  // namespace iir_test
