// Checks and conversions shared by the processing block steps.
#pragma once

#include <cmath>
#include <cstdint>

#include "dsp/NumericConvert.h"
#include "engine/StepContract.h"
#include "model/SettingsStore.h"

// Block lengths every processing buffer and scratch block holds: those of
// the processing rates.
inline constexpr int kMinProcessingBlock = kBlockSizes[0];
inline constexpr int kMaxProcessingBlock = kBlockSizes[std::size(kBlockSizes) - 1];

// The step has the inputs and outputs it needs and a block size its buffers
// hold; otherwise it leaves its outputs as they are.
inline bool StepFits(const StepContext& step, int inputs, int outputs) {
  if (step.BlockSize < kMinProcessingBlock || step.BlockSize > kMaxProcessingBlock) return false;
  if (step.InputCount < inputs || step.OutputCount < outputs) return false;
  for (int i = 0; i < inputs; ++i)
    if (step.Inputs[i] == nullptr) return false;
  for (int i = 0; i < outputs; ++i)
    if (step.Outputs[i] == nullptr) return false;
  return true;
}

// A sample as the steps read it: a NaN or an infinity arriving from an
// earlier block counts as silence, so it cannot spread through every later
// sample of a recursive filter or envelope.
inline float FiniteSample(float x) { return std::isfinite(x) ? x : 0.0f; }

// A mode selector held as a float in the store (band modes), truncated.
inline std::int32_t ModeOf(float stored) { return TruncToInt(stored); }
