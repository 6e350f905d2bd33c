/*
 * Recovers channels that share one envelope by time slots. DemultiplexBlock alternates between
 * searching for a mark above the threshold and copying samples into the frame buffers; WriteGroup
 * reduces a full group to 16 samples per channel. The lock and the counters are global and outlive
 * the call, so a group cut off by the block's end continues in the next block.
 */
#include "engine/MuxDemultiplexer.h"

#include <algorithm>

#include "engine/Stages.h"
#include "engine/SyncLed.h"
#include "model/StartValue.h"

MuxDemuxState MuxDemux;
MuxLockState MuxLock;

namespace {

// A slot's samples 8..31 carry the channel; the first 8 let the envelope
// settle after the previous slot.
constexpr int kFirstUsedSample = 8;
constexpr float kSlotMeanScale = 0.041666666666666664f;  // 1 / 24
constexpr float kQuarter = 0.25f;
constexpr int kChannelsPerWindow = 4;

// Mark has no lead, so window position 100 is Mark[36]; positions outside the current block do not
// count as a mark.
bool MarkAt(const MuxDemuxBlock& block, int readPos) {
  const int i = readPos - kMuxWindowLead;
  return i >= 0 && i < kMuxBlockPoints && block.Mark[i] > block.Threshold;
}

void WriteGroup(const MuxDemuxBlock& block) {
  const float scale = block.Rule == MuxOutputRule::SlotMean ? kSlotMeanScale : kQuarter;
  for (int w = 0; w < block.WindowCount; ++w) {
    const MuxFrameBuffer& frames = *block.Frames[w];
    for (int c = 0; c < kChannelsPerWindow; ++c) {
      float* out = block.Outputs[kChannelsPerWindow * w + c];
      if (out == nullptr) continue;
      std::fill(out, out + kMuxSlotSamples, 0.0f);
      for (int f = 0; f < kMuxFrames; ++f) {
        // Channels sit in the even slots: c = 1 reads slot 2, and the odd slots are not used.
        const float* slot = frames[f][2 * c];
        float sum = 0.0f;
        for (int k = kFirstUsedSample; k < kMuxSlotSamples; ++k) sum += slot[k];
        out[f] = sum * scale;
      }
    }
  }
}

}  // namespace

void DemultiplexBlock(const MuxDemuxBlock& block) {
  MuxDemuxState& d = MuxDemux;
  MuxLockState& lock = MuxLock;
  // ReadPos is at least 64 at a mark, so an offset held to 64 cannot take it below 0.
  const int offset = std::clamp(block.SyncOffset, 0, kMuxMaxSyncOffset);
  // Counters from a damaged state would index outside the frame buffers.
  if (d.FrameIndex < 0 || d.FrameIndex >= kMuxFrames || d.SlotIndex < 0 ||
      d.SlotIndex >= kMuxSlots || d.SampleIndex < 0 || d.SampleIndex >= kMuxSlotSamples) {
    d = MuxDemuxState{};
  }

  lock.ReadPos = kMuxWindowLead;
  while (lock.ReadPos < kMuxWindowLength) {
    while (lock.FrameLocked == 0 && lock.ReadPos < kMuxWindowLength) {
      if (MarkAt(block, lock.ReadPos)) {
        lock.FrameLocked = 1;
        SwitchSyncLed(true);
        // A mark at 70 with offset 20 starts the group at 50, inside the 64 values kept from the
        // previous block.
        lock.ReadPos -= offset;
      } else {
        ++lock.ReadPos;
      }
    }
    while (lock.FrameLocked != 0 && d.FrameIndex < kMuxFrames && lock.ReadPos < kMuxWindowLength) {
      for (int w = 0; w < block.WindowCount; ++w)
        (*block.Frames[w])[d.FrameIndex][d.SlotIndex][d.SampleIndex] =
            block.Windows[w][lock.ReadPos];
      ++lock.ReadPos;
      if (++d.SampleIndex == kMuxSlotSamples) {
        d.SampleIndex = 0;
        if (++d.SlotIndex == kMuxSlots) {
          d.SlotIndex = 0;
          ++d.FrameIndex;
        }
      }
    }
    // A group is 16 * 8 * 32 = 4096 samples. After it the search resumes at the current position
    // in the same block; a block that completes no group leaves Outputs untouched.
    if (d.FrameIndex == kMuxFrames) {
      WriteGroup(block);
      d.FrameIndex = 0;
      lock.FrameLocked = 0;
      SwitchSyncLed(false);
    }
  }
}

template const bool EnteredInRunStartReset<MuxDemux>;
template const bool EnteredInStateReset<MuxLock>;
