// Sound feedback of the Wave Sound block: two steps of each turn turn the
// block's two inputs into 16-bit stereo sound at the capture's rate.
// The synthesis step fills one turn's frames per voice (inputs 1A
// and 1B on the left channel, 2A and 2B on the right): an amplitude- or
// frequency-modulated tone, noise or silence, as the channel's settings
// choose. The packing step mixes each channel's two voices, applies the
// channel volume and writes the frames into the playback buffer of the turn.
//
// The run synthesizes only while the block is on the canvas; otherwise every
// voice is silent. Every RUN starts their state from rest, as after the
// program's start.
#pragma once

#include <cstdint>

#include "engine/SinkInputs.h"
#include "model/CaptureFormat.h"

// The sound of one turn: as many frames as the turn captures.
inline constexpr int kWaveSoundFrames = kCaptureFrames;
inline constexpr int kWaveSoundVoices = 4;  // 1A, 1B, 2A, 2B

struct WaveSynthState {
  // Inputs 1A and 2A read In1, 1B and 2B read In2.
  SinkInputSnapshot Snapshot;
  // Per voice: the sample index that drives the tone's phase.
  std::int32_t ToneSampleCounter[kWaveSoundVoices] = {};
  // Per voice: the frequency offset reached at the end of the last block.
  float ToneLastOffset[kWaveSoundVoices] = {};
  // Per voice: this turn's samples before mixing.
  std::int32_t Blocks[kWaveSoundVoices][kWaveSoundFrames] = {};
};

extern WaveSynthState WaveSynth;

// The synthesis step on the Wave Sound block's inputs.
void SynthesizeWaveSound();
// The same on two given input blocks (In1, In2).
void SynthesizeWaveSound(const float* in1, const float* in2);
// The synthesis step of a turn in which the block is not on the canvas:
// every voice's block is silence.
void SilenceWaveSound();

// One noise sample from a generator value r (0..32767) and an amplitude
// input a: ((r - 16384) >> 1) x a >> 10, saturated to the int32 range.
std::int32_t NoiseSample(int r, std::int32_t a);

// The packing step: writes kWaveSoundFrames frames (left, then right, 16-bit
// little-endian, clipped to -32768..32767) into WaveDevices.WaveOutBufferA when
// BufferToggle is 0, else into WaveDevices.WaveOutBufferB.
void PackWaveOutput();
