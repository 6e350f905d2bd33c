// The frame every sound-card source stage ends with: the running mean of
// each channel removed, the channel's gain applied, then the block handed to
// the data file (recorded, or replaced by a played block).
#pragma once

#include "engine/SourceDataExchange.h"
#include "engine/StepContract.h"

inline constexpr int kSourceChannelCount = 8;

// The running mean removed from source channel n (0-based), following the
// signal with weight 1/200 per sample. Zero at program start; nothing
// resets it, so it carries across runs and source types.
extern float SourceDcMean[kSourceChannelCount];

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
