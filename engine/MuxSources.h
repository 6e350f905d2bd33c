// The multiplexed AM units. FourChanAMMono and EightChanAMMix find a frame
// mark burst in a band of their own (see MuxDemultiplexer.h);
// EightChanAMStereo finds the gap its right channel leaves in every frame.
// Their state is here so the decoding can be checked piece by piece.
#pragma once

#include <cstdint>

#include "engine/CarrierChain.h"
#include "engine/MuxDemultiplexer.h"

// A data carrier: band-passed, its envelope taken, resampled to 65536
// samples/s.
struct MuxDataChain {
  BandPassState Band;
  HilbertStage Hilbert;
  StreamHistory<kResampleHistory, kCaptureFrames> Resample;
};

// The mark band: band-passed, its running mean removed, resampled.
struct MuxMarkChain {
  BandPassState Band;
  StreamHistory<kResampleHistory, kCaptureFrames> Resample;
  float Resampled[kMuxBlockPoints + 1] = {};
};

// FourChanAMMono (one data window) or EightChanAMMix (two).
struct MuxMarkedUnitState {
  MuxDataChain Data[2];
  MuxMarkChain Mark;
  // window[0..63]: the previous block's last 64 envelope values; then this
  // block's 4096 (and room for the spline's extra point).
  float Windows[2][kMuxWindowLength + 1] = {};
  MuxFrameBuffer Frames[2] = {};
};
extern MuxMarkedUnitState FourChanAMMonoState;
extern MuxMarkedUnitState EightChanAMMixState;

// EightChanAMStereo's frame timing and its own running means (weight 1/100,
// updated once per frame).
inline constexpr int kStereoFrameChannels = 8;
struct StereoFrameState {
  std::int32_t GapCentre = 0;  // kept when a search finds no gap
  float Mean[kStereoFrameChannels] = {};
};
extern StereoFrameState StereoFrames;

// Two blocks of envelope per channel: the previous block's 4096 values
// followed by this block's, left L and right R. Finds the gap in R among the
// previous block's positions 256..522, then reads 16 frames from the gap
// centre + 22 into outputs[0..7][0..15], with the DC removal and gain of
// each channel.
void ReadStereoFrames(const float* L, const float* R, StereoFrameState& state,
                      float* const* outputs);
