// Design of the recursive filters: Chebyshev or Butterworth pole pairs mapped
// to the z-plane with the bilinear transform and cascaded into one
// coefficient pair (A feed-forward, B feedback, feedback terms added).
#pragma once

#include <cstdint>

// Coefficients of one second-order pole pair.
struct IirPolePair {
  float a0, a1, a2, b1, b2;
};

// The same pole pair computed in double throughout, with no rounding of
// its intermediates (used where the float32 design cannot hold the poles).
struct PolePairTerms {
  double a0, a1, a2, b1, b2;
};
PolePairTerms ExactIirPolePair(int32_t pair, int32_t chebyshev, double ripple, double cutoff,
                               bool highPass, int32_t poles);

// Number of entries of a coefficient array (A or B) in the settings store.
inline constexpr int kIirCoefficientCount = 25;

// Pole pair `pair` (1..poles/2) of a prototype of `poles` poles, shifted to
// `cutoff` (fraction of the sample rate). highPass is 0.0 or 1.0.
IirPolePair CalcIirPolePair(int32_t pair, int32_t chebyshev, float ripple, float cutoff,
                            float highPass, int32_t poles);

// Writes A[0..22] and B[0..22]: A[0..poles] and B[1..poles] hold the filter,
// normalised to unit gain at zero frequency (low-pass) or at half the sample
// rate (high-pass). chebyshev = 1 selects Chebyshev, any other value
// Butterworth (the ripple is then ignored). Entries 23 and 24 are untouched.
void DesignIirFilter(float* A, float* B, float ripple, float cutoff, int32_t poles,
                     int32_t highPass, int32_t chebyshev);

// The corner fractions within which the designs of the filter blocks and the
// AM carriers (four poles, 0.5 % ripple, low-pass or high-pass) keep every
// pole inside the unit circle, with a margin, once their coefficients are
// rounded to float32. Below the lower bound the four poles crowd so close to
// z = 1 that float32 feedback coefficients cannot place them.
inline constexpr float kMinStableCutoff = 0.0055f;
inline constexpr float kMaxStableCutoff = 0.494f;

// Clamps a corner fraction into [kMinStableCutoff, kMaxStableCutoff]; NaN
// gives the lower bound.
float StableCutoff(float fraction);

// A corner in Hz at a processing rate as a design cutoff: the quotient formed
// in float32, then clamped into the stable range.
float CornerCutoff(float cornerHz, float sampleRate);

// A corner in Hz at a whole-number rate as a design cutoff: the corner times
// the rate's inverse held in extended precision, then clamped. The carrier
// band edges at the capture rate are designed so (CaptureCornerCutoff,
// model/FilterContract.h).
float ExtendedCornerCutoff(float cornerHz, std::int32_t sampleRate);
