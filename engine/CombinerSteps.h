// The averagers Avg1-8 (the only ones of these blocks with a memory, which
// belongs to the instance and starts from rest at every RUN), summers, sums
// and comparators. The steps are declared in engine/Stages.h.
#pragma once

#include "engine/GateEnvelope.h"
#include "model/BlockIds.h"

inline constexpr int kAvgBlockCount = kAvgCount;
inline constexpr int kSummerBlockCount = kSummerCount;
inline constexpr int kSumBlockCount = kSumCount;
inline constexpr int kCompareBlockCount = kCompareCount;

// Indexed by instance, 1-based (element 0 unused).
extern GateDetectorState AvgDetector[kAvgBlockCount + 1];
