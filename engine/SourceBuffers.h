// The channel buffers of the source stages. The outputs of the sound-card
// sources, the test generator and the EMG unit write SourceChannelBuf 1-4,
// the multiplexed sources MuxChannelBuf 1-8 (WireSourceOutputs points their
// output terminals here at Insert and at the design relink); the network receivers collect a
// block's channels in MuxChannelBuf before copying it into the network
// source's own output buffers. Static for the life of the program, so a
// terminal record may keep their addresses.
#pragma once

#include <cstdint>

inline constexpr int kSourceChannelBufCount = 5;
// A stage uses its buffers as scratch for up to 4096 samples of its chain;
// when it returns, samples 0..BlockSize-1 hold the block's output.
inline constexpr int kSourceChannelBufLength = 4226;
inline constexpr int kMuxChannelBufCount = 8;
inline constexpr int kMuxChannelBufLength = 257;

struct SourceStageChannels {
  // Buffer n (1-based) is SourceChannelBuf[n - 1]; buffer 5 is scratch of
  // the four-plus-mix stage.
  float SourceChannelBuf[kSourceChannelBufCount][kSourceChannelBufLength] = {};
  float MuxChannelBuf[kMuxChannelBufCount][kMuxChannelBufLength] = {};
};

extern SourceStageChannels SourceChannels;

// SourceChannelBuf n (1..5) and MuxChannelBuf n (1..8); nullptr for any
// other n, which leaves a terminal on its own buffer.
float* SourceChannelBuffer(int n);
float* MuxChannelBuffer(int n);

// Points the output terminals of source type `sourceType` (a source block's
// id) at the channel buffers its stage writes, in pin order from buffer 1.
// The network sources, and any other type, keep their outputs' own buffers.
void WireSourceOutputs(std::int32_t sourceType);
