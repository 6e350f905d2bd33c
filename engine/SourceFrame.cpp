/*
 * Turns a source's raw channels into its finished block, in place. FinishSourceBlock centres and
 * scales every channel before the data-file exchange, so samples the exchange puts in are not
 * filtered again. SourceDcMean carries each channel's mean from one block to the next.
 */
#include "engine/SourceFrame.h"

#include <cmath>

#include "model/SettingsStore.h"
#include "model/StartValue.h"

float SourceDcMean[kSourceChannelCount];
bool SourceUnitStarted = false;

void RemoveDcAndApplyGain(float* samples, int count, int channel) {
  if (channel < 0 || channel >= kSourceChannelCount) return;
  float m = SourceDcMean[channel];
  if (!std::isfinite(m)) m = 0.0f;
  const float gain = Derived.SourceGainFactor[channel];
  for (int i = 0; i < count; ++i) {
    float x = samples[i];
    if (!std::isfinite(x)) x = 0.0f;
    // The mean takes in the sample before it is subtracted: with m = 10 and x = 210, m becomes 11
    // and the output is 199 times the gain.
    m = static_cast<float>((199.0f * m + x) * 0.005);
    x = x - m;
    samples[i] = gain * x;
  }
  SourceDcMean[channel] = m;
}

void SeedSourceMeans(const float* const* outputs, int channelCount) {
  for (int c = 0; c < channelCount && c < kSourceChannelCount; ++c) {
    const float first = outputs[c][0];
    // A first value of 40 gives (199 * 40 + 40) * 0.005 = 40, so the first difference is 0.
    SourceDcMean[c] = std::isfinite(first) ? first : 0.0f;
  }
}

void FinishSourceBlock(float* const* channels, int channelCount, int blockSize) {
  for (int c = 0; c < channelCount; ++c) RemoveDcAndApplyGain(channels[c], blockSize, c);
  ExchangeSourceBlockWithDataFile(channels, channelCount, blockSize);
}

float* SourceOutput(const StepContext& step, int index, float* fallback) {
  if (index >= 0 && index < step.OutputCount && step.Outputs[index] != nullptr)
    return step.Outputs[index];
  return fallback;
}

void ZeroNonFinite(float* samples, int count) {
  // Every sample is stored back, so the loop runs in vector lanes.
  for (int i = 0; i < count; ++i) {
    const float v = samples[i];
    samples[i] = std::isfinite(v) ? v : 0.0f;
  }
}

template const bool EnteredInRunStartReset<SourceDcMean>;
template const bool EnteredInRunStartReset<SourceUnitStarted>;
