// The processing state of the run's stages: the filters' sections and
// cached designs, the detectors, the frequency counters, the multiplexed and
// carrier sources, the test generator, the signal tables, the sound and MIDI
// feedback voices and the source stage's buffers. Each part puts the values
// of one file back to their program-start values; ResetStageState does all.
#pragma once

void ResetStageState();

// FilterSteps: LPSectionState, BPSectionState, LPDesign, BPLowPassDesign, BPHighPassDesign.
void ResetFilterStepState();
// GateSteps: RewardDetector, SuppressDetector, SuppressGateDetector.
void ResetGateStepState();
// CombinerSteps: AvgDetector.
void ResetCombinerStepState();
// FrequencyCounter: FreqCntr.
void ResetFrequencyCounterState();
// MuxDemultiplexer: MuxDemux, MuxLock.
void ResetMuxDemultiplexerState();
// MuxStages: FourChanAMMonoState, EightChanAMMixState, StereoFrames, StereoChains, StereoEnvelopes.
void ResetMuxStageState();
// AmStages: AmCarrierChains.
void ResetAmStageState();
// FmStages: FmInputs, FmCarrierChains, Spectra.
void ResetFmStageState();
// EmgAndTestStages: TestGenSampleCounter, EmgChain.
void ResetEmgAndTestStageState();
// SignalTables: RectWindow, HammingWindows, FmCarrier, GateSmoothingCoeffs.
void ResetSignalTables();
// WaveSound: WaveSynth.
void ResetWaveSoundState();
// MidiVoices: MidiVoicePrevious.
void ResetMidiVoiceState();
// SourceFrame: SourceDcMean.
void ResetSourceFrameState();
// SourceBuffers: SourceChannels.
void ResetSourceBufferState();
// InputUnpack: Input.
void ResetInputUnpackState();
