// The one shape of every source and processing step of a turn: the step gets
// its instance, its input samples already resolved (an unwired input reads
// the idle buffer), the buffers its outputs write, and the block size. A step
// reads its settings from the store by instance and touches no other buffer.
#pragma once

#include <cstdint>

inline constexpr int kMaxStepInputs = 8;
inline constexpr int kMaxStepOutputs = 8;

struct StepContext {
  // 1-based number within the block's family (BP7: 7); the SourceType for a
  // source step.
  int Instance = 0;
  // Input samples in pin order (In1, In2, ..., then Gate).
  const float* Inputs[kMaxStepInputs] = {};
  int InputCount = 0;
  // Output buffers in pin order (Out1, Out2, ...).
  float* Outputs[kMaxStepOutputs] = {};
  int OutputCount = 0;
  // Samples in this turn's block: 16..256 for processing, as the run holds it.
  int BlockSize = 0;
};

using StepFunction = void (*)(const StepContext& step);
