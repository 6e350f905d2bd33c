// The frequency counters FreqCntr1 and FreqCntr2: the dominant frequency of
// the last eight input blocks, smoothed. Their history and value persist
// from run to run and are never cleared. The step is declared in
// engine/Stages.h; every turn runs it for each counter whose block is on the
// canvas, before the feeds, and the counter's window shows Value in its feed.
#pragma once

#include "model/BlockIds.h"

inline constexpr int kFreqCntrCount = 2;
// Counter n's block at element n - 1.
inline constexpr BlockId kFreqCntrBlocks[kFreqCntrCount] = {BlockId::FreqCntr1, BlockId::FreqCntr2};
inline constexpr int kFreqCntrHistoryLength = 4097;
inline constexpr int kFreqCntrHistoryBlocks = 8;

struct FreqCntrState {
  // Entries 0 .. 8 x BlockSize - 1: the last eight blocks, oldest first.
  float History[kFreqCntrHistoryLength] = {};
  // The smoothed frequency in Hz that is shown.
  float Value = 10.0f;
};

// Counter n at element n - 1.
extern FreqCntrState FreqCntr[kFreqCntrCount];
