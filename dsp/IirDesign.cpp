#include "dsp/IirDesign.h"

#include <cmath>

namespace {

// Every named intermediate of the design is held as float32; the library
// functions and the arithmetic between two roundings run in double.
double Float32(double v) { return static_cast<float>(v); }

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;
constexpr int kWorkEntries = 23;  // entries 0..22 take part in the design

}  // namespace

namespace {

// The pole pair with every named intermediate passed through `round`: float32
// rounding gives the stored design, the identity the exact one.
template <class Round>
PolePairTerms PolePairOf(Round round, int32_t pair, int32_t chebyshev, double ripple, double cutoff,
                         bool highPass, int32_t poles) {
  const double p = poles;
  const double angle = kPi / (2.0 * p) + (pair - 1) * kPi / p;
  double rp = round(-std::cos(angle));
  double ip = round(std::sin(angle));

  if (chebyshev == 1) {
    const double q = 100.0 / (100.0 - ripple);
    const double eps = round(std::sqrt(q * q - 1.0));
    const double v = round(std::log(1.0 / eps + std::sqrt(1.0 / (eps * eps) + 1.0)) / p);
    double k = round(std::log(1.0 / eps + std::sqrt(1.0 / (eps * eps) - 1.0)) / p);
    k = round((std::exp(k) + std::exp(-k)) / 2.0);
    rp = round(rp * ((std::exp(v) - std::exp(-v)) / 2.0) / k);
    ip = round(ip * ((std::exp(v) + std::exp(-v)) / 2.0) / k);
  }

  // Bilinear transform of the analogue pole pair.
  const double t = round(2.0 * std::tan(0.5));
  const double m = round(rp * rp + ip * ip);
  const double d = round(4.0 - 4.0 * rp * t + m * t * t);
  const double x0 = round(t * t / d);
  const double x1 = round(2.0 * t * t / d);
  const double x2 = round(t * t / d);
  const double y1 = round((8.0 - 2.0 * m * t * t) / d);
  const double y2 = round((-4.0 - 4.0 * rp * t - m * t * t) / d);

  // Low-pass to low-pass or low-pass to high-pass shift to the corner.
  const double w = round(kTwoPi * cutoff);
  const double k = !highPass ? round(std::sin(0.5 - w / 2.0) / std::sin(w / 2.0 + 0.5))
                             : round(-std::cos(w / 2.0 + 0.5) / std::cos(w / 2.0 - 0.5));

  const double dk = round(1.0 + y1 * k - y2 * k * k);
  PolePairTerms out;
  out.a0 = (x0 - x1 * k + x2 * k * k) / dk;
  out.a1 = (-2.0 * x0 * k + x1 + x1 * k * k - 2.0 * x2 * k) / dk;
  out.a2 = (x0 * k * k - x1 * k + x2) / dk;
  out.b1 = (2.0 * k + y1 + y1 * k * k - 2.0 * y2 * k) / dk;
  out.b2 = (-k * k - y1 * k + y2) / dk;
  if (highPass) {
    out.a1 = -out.a1;
    out.b1 = -out.b1;
  }
  return out;
}

}  // namespace

IirPolePair CalcIirPolePair(int32_t pair, int32_t chebyshev, float ripple, float cutoff,
                            float highPass, int32_t poles) {
  const PolePairTerms t =
      PolePairOf(Float32, pair, chebyshev, ripple, cutoff, highPass != 0.0f, poles);
  return {static_cast<float>(t.a0), static_cast<float>(t.a1), static_cast<float>(t.a2),
          static_cast<float>(t.b1), static_cast<float>(t.b2)};
}

PolePairTerms ExactIirPolePair(int32_t pair, int32_t chebyshev, double ripple, double cutoff,
                               bool highPass, int32_t poles) {
  return PolePairOf([](double v) { return v; }, pair, chebyshev, ripple, cutoff, highPass, poles);
}

void DesignIirFilter(float* A, float* B, float ripple, float cutoff, int32_t poles,
                     int32_t highPass, int32_t chebyshev) {
  for (int i = 0; i < kWorkEntries; ++i) {
    A[i] = 0.0f;
    B[i] = 0.0f;
  }
  A[2] = 1.0f;
  B[2] = 1.0f;

  // Cascade the pole pairs: multiply the numerator and denominator
  // polynomials (kept from entry 2 on) by each pair's second-order terms.
  for (int32_t p = 1; p <= poles / 2; ++p) {
    const IirPolePair c =
        CalcIirPolePair(p, chebyshev, ripple, cutoff, highPass ? 1.0f : 0.0f, poles);
    float ta[kWorkEntries];
    float tb[kWorkEntries];
    for (int i = 0; i < kWorkEntries; ++i) {
      ta[i] = A[i];
      tb[i] = B[i];
    }
    for (int i = 2; i < kWorkEntries; ++i) {
      A[i] = static_cast<float>(double(c.a0) * ta[i] + double(c.a1) * ta[i - 1] +
                                double(c.a2) * ta[i - 2]);
      B[i] =
          static_cast<float>(double(tb[i]) - double(c.b1) * tb[i - 1] - double(c.b2) * tb[i - 2]);
    }
  }

  // Drop the leading 1 of the denominator and turn it into added feedback.
  B[2] = 0.0f;
  for (int i = 0; i <= 20; ++i) {
    A[i] = A[i + 2];
    B[i] = -B[i + 2];
  }

  // Unit gain at zero frequency (low-pass) or half the sample rate
  // (high-pass, where z = -1 alternates the signs).
  double sa = 0.0;
  double sb = 0.0;
  for (int i = 0; i <= 20; ++i) {
    const double sign = (highPass != 0 && (i % 2) != 0) ? -1.0 : 1.0;
    sa += sign * A[i];
    sb += sign * B[i];
  }
  if (sb == 1.0) sb = 1.001f;
  const double gain = sa / (1.0 - sb);
  for (int i = 0; i <= 20; ++i) A[i] = static_cast<float>(A[i] / gain);
}

float StableCutoff(float fraction) {
  if (!(fraction >= kMinStableCutoff)) return kMinStableCutoff;
  if (fraction > kMaxStableCutoff) return kMaxStableCutoff;
  return fraction;
}

float CornerCutoff(float cornerHz, float sampleRate) { return StableCutoff(cornerHz / sampleRate); }

float ExtendedCornerCutoff(float cornerHz, std::int32_t sampleRate) {
  const long double inverseRate = 1.0L / static_cast<long double>(sampleRate);
  return StableCutoff(static_cast<float>(cornerHz * inverseRate));
}
