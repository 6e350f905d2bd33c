// The one recursive filter of the LP and BP blocks and of the AM carriers: a
// four-pole Chebyshev of 0.5 % ripple, low-pass or high-pass, at a corner in
// Hz. It exists in two forms, and every design of either goes through here:
//
// - Stored: float32 coefficient pairs (A feed-forward, B feedback) in the
//   settings store, LP[n].CoefA/CoefB, BP[n].LowPassCoefA/B and
//   HighPassCoefA/B, and SourceFilterCoefs. The design file keeps these.
//   The LP, BP and source windows design them when a corner moves, and so
//   do DesignBlockFilters, ConfigureSourceFilters and the start values. The
//   AM source stages run the carrier pairs; nothing in the run reads the LP
//   and BP pairs.
// - Run: the LP and BP steps design the same filter again from the stored
//   corner and the current SampleRate, as pole pairs in double, because a
//   float32 pair cannot place the poles of a corner below about 0.5 % of the
//   rate.
//
// The corner clamps differ with the form, each as wide as its form allows:
// a stored pair is designed at the corner fraction held to [kMinStableCutoff,
// kMaxStableCutoff] (StoredCutoff, CaptureCornerCutoff),
// the run's pole pairs at the fraction held to [kMinCascadeCutoff,
// kMaxCascadeCutoff] (RunCutoff). The start values alone design their
// pairs at corner / 256 as it is (a 1 Hz high-pass at 0.0039, below the
// stored clamp): those are the bytes a design file made from the start values
// has always held.
#pragma once

#include <cstdint>

#include "dsp/PolePairCascade.h"
#include "model/SettingsStore.h"

inline constexpr float kFilterRipple = 0.5f;  // percent
inline constexpr std::int32_t kFilterPoles = 4;
inline constexpr std::int32_t kFilterChebyshev = 1;

// A corner in Hz at a processing rate as the fraction a stored pair is
// designed at: the quotient formed in float32, then clamped.
float StoredCutoff(float cornerHz, float sampleRate);

// A carrier band edge in Hz at the capture rate as the fraction a stored
// pair is designed at: the rate's inverse held in extended precision, then
// clamped.
float CaptureCornerCutoff(float cornerHz);

// One stored pair at a corner fraction, low-pass (highPass 0) or high-pass
// (1), into the 25-entry arrays a and b, through `design` (the design
// routine, or a test's stand-in for it).
void DesignStoredSection(IirDesignFunction design, float* a, float* b, float cutoff,
                         std::int32_t highPass);

// A corner in Hz at a processing rate as the fraction the run designs its
// pole pairs at: the quotient formed in double, then clamped.
double RunCutoff(float cornerHz, float sampleRate);

// The run's pole pairs at a corner fraction.
PolePairCascade DesignRunCascade(double cutoff, bool highPass);

// The limit of a filter block's corner at a processing rate: a corner must
// lie below half the rate. At or above it the corner is no frequency of the
// sampled signal, and the clamp above would turn a band-pass into a
// high-pass.
inline float CornerLimit(float sampleRate) { return sampleRate / 2; }

// Where a rate change puts a stored corner at or above the new limit: the
// highest corner fraction the clamps above design, at the rate, in the
// 0.1 Hz steps of the filter windows' bars.
float ClampedCorner(float sampleRate);
