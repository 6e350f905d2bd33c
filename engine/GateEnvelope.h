// The envelope detector of the reward and suppress gates and the averagers.
#pragma once

#include <optional>

#include "dsp/PolePairCascade.h"
#include "engine/ProcessingStep.h"

// History entries: the 16 samples carried from the previous block, then the
// current block.
inline constexpr int kGateCarry = 16;

// The memory of one detected input; zero at program start and at every RUN.
struct GateDetectorState {
  float History[kGateCarry + kMaxProcessingBlock] = {};
  CascadeState Smoothing[2];
};

// The smoothing low-pass of every detector (one pole pair: 5 % ripple
// Chebyshev, corner 0.0390625 of the rate), as a section in double.
const PolePairCascade& GateSmoothingCascade();

// Fills result[0..blockSize-1] (16..256) with the smoothed envelope of x:
// band mode 1 is half the magnitude of x and its 15-tap quadrature (which
// describes x nine samples earlier), mode 2 is |x|; each times `gain` when
// one is given. Any other mode gives a zero raw envelope. The history stays
// continuous whatever the mode.
void ComputeGateEnvelope(const float* x, GateDetectorState& detector, float band,
                         std::optional<float> gain, float* result, int blockSize);
