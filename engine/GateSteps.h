// The reward and suppress gates: their detector memories, which belong to
// the block instance and start from rest at every RUN. The steps are declared in
// engine/Stages.h.
#pragma once

#include "engine/GateEnvelope.h"
#include "engine/ProcessingDisplays.h"
#include "model/BlockIds.h"

inline constexpr int kRewardBlockCount = kRewardCount;
inline constexpr int kSuppressBlockCount = kSuppressCount;

// Indexed by instance, 1-based (element 0 unused).
extern GateDetectorState RewardDetector[kRewardBlockCount + 1];
extern GateDetectorState SuppressDetector[kSuppressBlockCount + 1];
extern GateDetectorState SuppressGateDetector[kSuppressBlockCount + 1];

// A meter's reading of envelope value v: red above `below`, green strictly
// between `above` and `below`, yellow otherwise; with no lower bound (the
// gate input's meter) only red or green.
MeterReading GateMeterReading(float v, float below, const float* above);

// The meters of gate `instance` (a Reward gate, or a Suppress gate when
// `suppress`) in a turn in which it does not run: when its window is shown
// and edits it, they read 0, as a gate with no input would.
void ShowRestingGateMeters(bool suppress, int instance);
