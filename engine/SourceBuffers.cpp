#include "engine/SourceBuffers.h"

#include "engine/StageState.h"
#include "model/BlockTypeTable.h"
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
  switch (static_cast<BlockId>(sourceType)) {
    case BlockId::SingleChanAM:
    case BlockId::SingleChanFM:
    case BlockId::DualChanAM:
    case BlockId::DualChanFM:
    case BlockId::FourChanAMStereo:
    case BlockId::FourChanFMStereo:
    case BlockId::TestGen:
    case BlockId::EMG:
      return SourceChannelBuffer;
    case BlockId::FourChanAMMono:
    case BlockId::EightChanAMStereo:
    case BlockId::EightChanAMMix:
      return MuxChannelBuffer;
    default:
      return nullptr;
  }
}

}  // namespace

void WireSourceOutputs(std::int32_t sourceType) {
  const ChannelBuffer channel = ChannelBuffersOf(sourceType);
  if (channel == nullptr) return;
  int n = 0;
  for (const PinSlot& pin : BlockTypeOf(static_cast<BlockId>(sourceType)).Pins) {
    if (pin.IsInput) continue;
    if (float* buffer = channel(++n)) TerminalTable[ToInt(pin.Terminal)].OutBuffer = buffer;
  }
}

void ResetSourceBufferState() { RestoreStartValue(SourceChannels); }
