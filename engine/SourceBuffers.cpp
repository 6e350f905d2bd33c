#include "engine/SourceBuffers.h"

SourceStageChannels SourceChannels;

float* SourceChannelBuffer(int n) {
  if (n < 1 || n > kSourceChannelBufCount) return nullptr;
  return SourceChannels.SourceChannelBuf[n - 1];
}

float* MuxChannelBuffer(int n) {
  if (n < 1 || n > kMuxChannelBufCount) return nullptr;
  return SourceChannels.MuxChannelBuf[n - 1];
}
