/*
 * Captures both inputs of a sink block as a first sample plus a pointer, with the idle buffer
 * standing in for a null input.
 */
#include "engine/SinkInputs.h"

#include "engine/RunLoop.h"
#include "engine/StepInputs.h"
#include "model/BlockTypeTable.h"
#include "model/TerminalTable.h"

SinkInputSnapshot SinkInputSnapshotOf(const float* in1, const float* in2) {
  SinkInputSnapshot snapshot;
  const float* blocks[2] = {in1, in2};
  for (int i = 0; i < 2; ++i) {
    const float* block = blocks[i] != nullptr ? blocks[i] : IdleInputBuffer;
    snapshot.In[i] = {block[0], block};
  }
  return snapshot;
}

SinkInputSnapshot TakeSinkInputSnapshot(BlockId block) {
  const float* inputs[2] = {nullptr, nullptr};
  int count = 0;
  for (const PinSlot& pin : BlockTypeOf(block).Pins) {
    // Input pins count in table order; a third is ignored, and a missing one stays null.
    if (pin.IsInput && count < 2) inputs[count++] = InputSamplesOf(ToInt(pin.Terminal));
  }
  return SinkInputSnapshotOf(inputs[0], inputs[1]);
}
