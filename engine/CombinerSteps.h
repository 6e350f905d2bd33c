// The averagers Avg1-8 (the only ones of these blocks with a memory, which
// belongs to the instance and is never cleared), summers, sums and
// comparators. The steps are declared in engine/Stages.h.
#pragma once

#include "engine/GateEnvelope.h"

inline constexpr int kAvgBlockCount = 8;
inline constexpr int kSummerBlockCount = 4;
inline constexpr int kSumBlockCount = 2;
inline constexpr int kCompareBlockCount = 2;

// Indexed by instance, 1-based (element 0 unused).
extern GateDetectorState AvgDetector[kAvgBlockCount + 1];
