// The filter blocks LP1-4 and BP1-16: their memories, which belong to the
// block instance; every RUN starts them from rest (model/StartValue.h, the
// run-start reset), and nothing else clears them (not a stop, a setting
// change or a design load). The steps are declared in engine/Stages.h.
#pragma once

#include "dsp/PolePairCascade.h"
#include "model/BlockIds.h"

inline constexpr int kLPBlockCount = kLPCount;
inline constexpr int kBPBlockCount = kBPCount;

// Two passes of the four-pole low-pass.
struct LPBlockState {
  CascadeState Pass[2];
};

// Two low-pass and two high-pass passes; a BP block keeps them whether it
// runs as band-pass or band-reject.
struct BPBlockState {
  CascadeState LowPass[2];
  CascadeState HighPass[2];
};

// Indexed by instance, 1-based (element 0 unused).
extern LPBlockState LPSectionState[kLPBlockCount + 1];
extern BPBlockState BPSectionState[kBPBlockCount + 1];

// The block filter (model/FilterContract.h) for a corner in Hz at a rate, as
// the pole pairs in double that the steps run.
PolePairCascade DesignBlockCascade(float cornerHz, float sampleRate, bool highPass);

// After a change of the processing rate: every stored LP and BP corner at or
// above the new rate's limit is clamped (ClampBlockCornersToRate), each
// clamp said in the status list, and the blocks' stored sections are
// designed anew for the rate.
void DesignBlockFiltersAtRate();
