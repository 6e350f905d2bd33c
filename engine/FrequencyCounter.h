// The frequency counters FreqCntr1 and FreqCntr2: the dominant frequency of
// the last eight input blocks, smoothed. Every RUN starts their history
// and value from rest, as after the program's start. The step is declared in
// engine/Stages.h; every turn runs it for each counter whose block is on the
// canvas, before the feeds, and the counter's window shows Value in its feed.
#pragma once

#include <array>

#include "model/BlockIds.h"

// Counter n's block at element n - 1 (kFreqCntrCount, model/BlockIds.h).
inline constexpr auto kFreqCntrBlocks = [] {
  std::array<BlockId, kFreqCntrCount> blocks{};
  for (int n = 1; n <= kFreqCntrCount; ++n) blocks[n - 1] = FamilyMember("FreqCntr", n);
  return blocks;
}();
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
