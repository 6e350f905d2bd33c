// What the sound and MIDI feedback steps read of their two inputs: the
// first sample of In1 and In2 and the blocks they come from, taken at the
// start of the step.
#pragma once

#include "model/BlockIds.h"

struct SinkInput {
  float Value = 0.0f;
  const float* Block = nullptr;  // the input's current samples
};

struct SinkInputSnapshot {
  SinkInput In[2];  // In1, In2
};

// The snapshot of a sink block's In1 and In2 through the terminal table (an
// unwired input reads the idle buffer).
SinkInputSnapshot TakeSinkInputSnapshot(BlockId block);
// The same from two given input blocks.
SinkInputSnapshot SinkInputSnapshotOf(const float* in1, const float* in2);
