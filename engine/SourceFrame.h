// The frame every sound-card source stage ends with: the running mean of
// each channel removed, the channel's gain applied, then the block handed to
// the data file (recorded, or replaced by a played block).
#pragma once

#include "engine/SourceDataExchange.h"
#include "engine/StepContract.h"

inline constexpr int kSourceChannelCount = 8;

// The running mean removed from source channel n (0-based), following the
// signal with weight 1/200 per sample. Zero at every RUN until the unit's
// first block seeds it (RunSourceUnit); it carries across source types.
extern float SourceDcMean[kSourceChannelCount];

// Whether this run's sound-card unit has carried its first block; false at
// every RUN.
extern bool SourceUnitStarted;

// For i = 0..count-1: m := (199 m + x) * 0.005, x := (x - m) * gain, with
// m = SourceDcMean[channel] and gain = SourceGainFactor[channel]. A sample or
// mean that is not finite is taken as 0, so one bad value cannot stick.
void RemoveDcAndApplyGain(float* samples, int count, int channel);

// The frame of a block of `channelCount` channels: the DC removal and gain
// of channel c on samples 0..blockSize-1 of channels[c], then the data file.
void FinishSourceBlock(float* const* channels, int channelCount, int blockSize);

// Output buffer `index` (0-based) of the step, or `fallback` when the
// source's terminal has none (the block was deleted, the type kept).
float* SourceOutput(const StepContext& step, int index, float* fallback);

// Sets every non-finite value of samples[0..count-1] to 0.
void ZeroNonFinite(float* samples, int count);

// Starts each channel's running mean at its first value in outputs[c][0],
// so the channel's first output sample is 0.
void SeedSourceMeans(const float* const* outputs, int channelCount);

// A sound-card unit's turn: `chains` carries this turn's capture to the
// output rate into outputs[0..channelCount-1], then the frame above. A run
// starts its chains and means from rest; from rest a unit's envelope would
// rise from 0 and its mean lag behind it, a step of the channel's whole
// level that rings through a band-pass for half a second and reads as a
// reward. So in the run's first turn the chains first carry the same
// capture once, to hold what it gives, and the means start at the first
// values: the unit's output starts at 0 and then follows its input.
template <class Chains>
void RunSourceUnit(Chains chains, float* const* outputs, int channelCount, int blockSize) {
  if (!SourceUnitStarted) {
    chains();
    SourceUnitStarted = true;
    chains();
    SeedSourceMeans(outputs, channelCount);
  } else {
    chains();
  }
  FinishSourceBlock(outputs, channelCount, blockSize);
}
