// The stages a turn of the run calls after the capture buffer is unpacked:
// the source stages, the processing block steps and the frequency counters.
#pragma once

#include <cstdint>

#include "engine/NetworkPackets.h"
#include "engine/NeuroServerLink.h"
#include "engine/StepContract.h"

// Source stages, one per SourceType. Instance is the SourceType; Outputs
// are the source block's output buffers in pin order (a missing one falls
// back to the unit's channel buffer). AmStages.cpp, FmStages.cpp,
// MuxStages.cpp and EmgAndTestStages.cpp hold the sound-card and generator
// stages; each writes BlockSize samples per channel from the unpacked
// capture. NetworkStages.cpp holds the network ones.
void DemodulateSingleChanAM(const StepContext& step);
void DemodulateSingleChanFM(const StepContext& step);
void DemodulateDualChanAM(const StepContext& step);
void DemodulateDualChanFM(const StepContext& step);
void DemodulateFourChanAMStereo(const StepContext& step);
void DemodulateFourChanFMStereo(const StepContext& step);
void DemodulateFourChanAMMono(const StepContext& step);
void DemodulateEightChanAMStereo(const StepContext& step);
void DemodulateEightChanAMMix(const StepContext& step);
void GenerateTestSignals(const StepContext& step);
void ReadTCPInputBlock(const StepContext& step);
void ReadUDPInputBlock(const StepContext& step);
void FilterEMGInput(const StepContext& step);

// Processing block steps; Instance is the number within the family. Each
// leaves its outputs as they are when the instance or the block size is
// outside what its buffers hold.
void RunLPBlock(const StepContext& step);
void RunBPBlock(const StepContext& step);
void RunRewardBlock(const StepContext& step);
void RunSuppressBlock(const StepContext& step);
void RunAvgBlock(const StepContext& step);
void RunSummerBlock(const StepContext& step);
void RunSumBlock(const StepContext& step);
void RunCompareBlock(const StepContext& step);

// Frequency counter step of FreqCntr1 (n = 1) or FreqCntr2 (n = 2): takes
// the block at the counter's input into its history and smooths its value.
// Every turn runs it while the counter's block is on the canvas.
void RunFreqCntrBlock(int n);

// The multiplexer's frame, slot and sample counters, which start again at
// START; its lock (MuxDemultiplexer.h) does not.
struct MuxDemuxState {
  std::int32_t SampleIndex = 0;
  std::int32_t SlotIndex = 0;
  std::int32_t FrameIndex = 0;
};
extern MuxDemuxState MuxDemux;
