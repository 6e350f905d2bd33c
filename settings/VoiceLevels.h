// The levels the voice cursor works on, per sample and channel: a running
// envelope of the input (scaled by the sensitivity, logarithmic above 1
// except in Voice), the mean of the 30 envelope values before the sample
// (carried across blocks), and that mean less a slowly adapting noise level.
#pragma once

#include <cstdint>

struct VoiceLevelState {
  static constexpr int kHistory = 30;
  float EnvelopeState[2] = {};
  float LevelHistory[2][kHistory] = {};  // the channel's last 30 envelope values, oldest first
  float NoiseLevel[2] = {};
};

struct VoiceLevelSettings {
  float Sensitivity = 1.0f;
  bool ToneMode = true;     // envelope factor 0.2; Raw uses 0.04
  bool Logarithmic = true;  // Facial and Code; Voice stays linear
};

// Computes the levels of count samples (at most kMaxVoiceBlock) of both
// channels into s1 and s2 and moves the state on.
inline constexpr int kMaxVoiceBlock = 256;
void ComputeVoiceLevels(VoiceLevelState& state, const VoiceLevelSettings& settings,
                        const float* in1, const float* in2, int count, float* s1, float* s2);

// The start of the state that a show clears: envelopes and noise levels; the
// level history stays.
void ClearVoiceLevels(VoiceLevelState& state);
