/*
 * Turns input samples into levels in two passes per channel: the first writes the block's envelope
 * values behind the 30 carried over, the second averages the 30 before each sample and takes off
 * the noise level. The caller must keep the state between calls, because the envelope, the mean
 * and the noise level continue from the block before.
 */
#include "settings/VoiceLevels.h"

#include <algorithm>
#include <cmath>

namespace {

// At this rate the noise level follows the mean with a time constant of 5000 samples.
constexpr float kNoiseRate = 0.0002f;

void ChannelLevels(VoiceLevelState& state, int channel, const VoiceLevelSettings& settings,
                   const float* in, int count, float* out) {
  constexpr int kHistory = VoiceLevelState::kHistory;
  const float k = settings.ToneMode ? 0.2f : 0.04f;
  // The envelope stream: the 30 values carried over, then this block's.
  float stream[kHistory + kMaxVoiceBlock];
  std::copy_n(state.LevelHistory[channel], kHistory, stream);
  float e = state.EnvelopeState[channel];
  for (int i = 0; i < count; ++i) {
    e = k * std::fabs(in[i]) + (1.0f - k) * e;
    float v = e * settings.Sensitivity;
    if (settings.Logarithmic && v > 1.0f) v = 300.0f * std::log10(v);
    stream[kHistory + i] = v;
  }
  state.EnvelopeState[channel] = e;
  float noise = state.NoiseLevel[channel];
  for (int i = 0; i < count; ++i) {
    // The values that precede sample i: stream[i .. i + 29].
    float sum = 0.0f;
    for (int j = 0; j < kHistory; ++j) sum += stream[i + j];
    const float level = sum / kHistory;
    noise = kNoiseRate * level + (1.0f - kNoiseRate) * noise;
    out[i] = level - noise;
  }
  state.NoiseLevel[channel] = noise;
  // Works for short blocks too: after 10 samples, 20 old and 10 new values are kept, and after
  // none the history is unchanged.
  std::copy_n(stream + count, kHistory, state.LevelHistory[channel]);
}

}  // namespace

void ComputeVoiceLevels(VoiceLevelState& state, const VoiceLevelSettings& settings,
                        const float* in1, const float* in2, int count, float* s1, float* s2) {
  count = std::clamp(count, 0, kMaxVoiceBlock);
  ChannelLevels(state, 0, settings, in1, count, s1);
  ChannelLevels(state, 1, settings, in2, count, s2);
}

void ClearVoiceLevels(VoiceLevelState& state) {
  for (int c = 0; c < 2; ++c) state.EnvelopeState[c] = state.NoiseLevel[c] = 0.0f;
}
