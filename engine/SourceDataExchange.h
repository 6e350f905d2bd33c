// Where a sound-card source's finished block meets the EEG data file: a
// recording writes the block's channels, a played block replaces them. Every
// sound-card stage calls it once per turn, after the DC removal and gain,
// with its output channels in order (1..channelCount, each blockSize
// samples). Channel 1, and channel 5 of an eight-channel unit, travel as
// float bit patterns; the others as int32. At the end of a played file the
// data-file panel stops, the block keeps its live samples and the file stays
// open, so the next Play starts it again. Defined with the data-file recorder
// (engine/DataFileRecorder.cpp).
#pragma once

void ExchangeSourceBlockWithDataFile(float* const* channels, int channelCount, int blockSize);
