/*
 * Holds the source stages' channel buffers and ties a source block's output pins to them.
 * WireSourceOutputs gets a lookup function chosen by source type, walks the block's pins and
 * stores each address it finds in the terminal table.
 */
#include "engine/SourceBuffers.h"

#include "model/BlockTypeTable.h"
#include "model/SourceTypes.h"
#include "model/StartValue.h"
#include "model/TerminalTable.h"

SourceStageChannels SourceChannels;

float* SourceChannelBuffer(int n) {
  if (n < 1 || n > kSourceChannelBufCount) return nullptr;
  return SourceChannels.SourceChannelBuf[n - 1];
}

float* MuxChannelBuffer(int n) {
  if (n < 1 || n > kMuxChannelBufCount) return nullptr;
  return SourceChannels.MuxChannelBuf[n - 1];
}

namespace {

using ChannelBuffer = float* (*)(int n);

// The channel buffers a source type's stage writes; nullptr when its outputs
// keep their own.
ChannelBuffer ChannelBuffersOf(std::int32_t sourceType) {
  const SourceTypeRow* source = FindSourceType(sourceType);
  if (source == nullptr) return nullptr;
  switch (source->Outputs) {
    case SourceOutputBuffers::SourceChannel:
      return SourceChannelBuffer;
    case SourceOutputBuffers::MuxChannel:
      return MuxChannelBuffer;
    case SourceOutputBuffers::Own:
      break;
  }
  return nullptr;
}

}  // namespace

void WireSourceOutputs(std::int32_t sourceType) {
  // An unknown type and one with its own outputs both give nullptr here, so no terminal record is
  // touched.
  const ChannelBuffer channel = ChannelBuffersOf(sourceType);
  if (channel == nullptr) return;
  int n = 0;
  for (const PinSlot& pin : BlockTypeOf(static_cast<BlockId>(sourceType)).Pins) {
    if (pin.IsInput) continue;
    // n counts output pins only, so the third output gets buffer 3 even with inputs listed
    // between. Past the last buffer the lookup gives nullptr and the record keeps its OutBuffer.
    if (float* buffer = channel(++n)) TerminalTable[ToInt(pin.Terminal)].OutBuffer = buffer;
  }
}

template const bool EnteredInStateReset<SourceChannels>;
