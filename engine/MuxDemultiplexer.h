// The demultiplexer of the multiplexed AM units with a frame mark burst
// (FourChanAMMono and EightChanAMMix): it finds the mark in the resampled
// mark band, collects 16 frames of 8 slots of 32 envelope samples, which
// usually span two blocks, and turns each completed group into one output
// sample per frame and channel.
#pragma once

#include <cstdint>

// One block of envelope at 65536 samples/s, after the previous block's last
// 64 values: a group may start up to 64 samples before the block.
inline constexpr int kMuxWindowLead = 64;
inline constexpr int kMuxBlockPoints = 4096;
inline constexpr int kMuxWindowLength = kMuxWindowLead + kMuxBlockPoints;  // 4160
inline constexpr int kMuxFrames = 16;
inline constexpr int kMuxSlots = 8;
inline constexpr int kMuxSlotSamples = 32;
inline constexpr int kMuxSlotCapacity = 64;
inline constexpr int kMuxMaxSyncOffset = 64;

using MuxFrameBuffer = float[kMuxFrames][kMuxSlots][kMuxSlotCapacity];

// The lock of the demultiplexer; shared by the two units. START leaves it as
// it is (only the frame, slot and sample counters start again).
struct MuxLockState {
  std::int32_t ReadPos = kMuxWindowLead;
  std::uint8_t FrameLocked = 0;
  float SyncMean = 0.0f;  // running mean removed from the mark band
};
extern MuxLockState MuxLock;

enum class MuxOutputRule : std::uint8_t {
  SlotMean,    // the mean of a slot's samples 8..31
  QuarterSum,  // a quarter of their sum
};

// One block for the demultiplexer: windows[w][0..4159] with the envelope of
// input channel w (w = 0, 1), the frame buffer of each, mark[0..4095] the
// resampled mark band of this block. Channel 4w + c (c = 0..3) of a completed
// group comes from slot 2c of window w and goes to outputs[4w + c][0..15];
// samples 16..31 of each output are cleared.
struct MuxDemuxBlock {
  const float* Windows[2] = {};
  MuxFrameBuffer* Frames[2] = {};
  int WindowCount = 1;
  const float* Mark = nullptr;
  float Threshold = 0.0f;
  int SyncOffset = 0;  // samples the first frame starts before the mark, 0..64
  MuxOutputRule Rule = MuxOutputRule::SlotMean;
  float* Outputs[8] = {};
};

// Searches and collects through the block (ReadPos from 64 to 4159), using
// MuxDemux's counters and MuxLock; the sync LED goes on at a mark and off
// when a group is complete.
void DemultiplexBlock(const MuxDemuxBlock& block);
