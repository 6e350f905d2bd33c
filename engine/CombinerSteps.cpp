/*
 * Each step checks its instance number and pins, then writes one output sample per input sample
 * into Outputs[0]. A refused step returns before writing, so its output buffer keeps the earlier
 * contents. Settings and averager memory are indexed by the same 1-based instance.
 */
#include "engine/CombinerSteps.h"

#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

GateDetectorState AvgDetector[kAvgBlockCount + 1];

void RunAvgBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kAvgBlockCount || !StepFits(step, 1, 1)) return;
  // The envelope goes straight to the output, with no gain.
  ComputeGateEnvelope(step.Inputs[0], AvgDetector[n], Settings.Avg[n].Band, std::nullopt,
                      step.Outputs[0], step.BlockSize);
}

void RunSummerBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kSummerBlockCount || !StepFits(step, 2, 1)) return;
  const float* a = step.Inputs[0];
  const float* b = step.Inputs[1];
  float* out = step.Outputs[0];
  for (int i = 0; i < step.BlockSize; ++i) out[i] = FiniteSample(a[i]) + FiniteSample(b[i]);
}

void RunSumBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kSumBlockCount || !StepFits(step, 4, 1)) return;
  float* out = step.Outputs[0];
  for (int i = 0; i < step.BlockSize; ++i) {
    // Added in pin order in double and rounded once.
    double sum = 0.0;
    // Double keeps small terms: 1e8 + 1 - 1e8 + 0 gives 1 here, where float steps would give 0.
    for (int k = 0; k < 4; ++k) sum += FiniteSample(step.Inputs[k][i]);
    out[i] = static_cast<float>(sum);
  }
}

void RunCompareBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kCompareBlockCount || !StepFits(step, 2, 1)) return;
  const std::int32_t mode = Settings.Compare[n].Mode;
  if (mode < 1 || mode > 3) return;  // any other mode leaves the output as it was
  const float level = Settings.Compare[n].Level;
  const float* a = step.Inputs[0];
  const float* b = step.Inputs[1];
  float* out = step.Outputs[0];
  for (int i = 0; i < step.BlockSize; ++i) {
    // A NaN on either side fails all three tests and so gives 1.0.
    const bool holds = mode == 1 ? a[i] >= b[i] : mode == 2 ? a[i] <= b[i] : a[i] == b[i];
    out[i] = holds ? level : 1.0f;
  }
}

// Enters AvgDetector in the reset at run start, so the averagers begin from rest.
template const bool EnteredInRunStartReset<AvgDetector>;
