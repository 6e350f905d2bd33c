/*
 * Shapes captured samples in place and compares them with the stored templates. CommandDistances
 * fills one distance per command, and NearestCommand then picks the index of the smallest.
 */
#include "settings/CommandRecognition.h"

#include <algorithm>
#include <cstdlib>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"

void ThresholdCapture(float* values, int count, float threshold) {
  for (int i = 0; i < count; ++i) values[i] = values[i] > threshold ? kFacialOn : 0.0f;
}

void ScaleCaptureToPeak(float* values, int count) {
  float peak = 0.0f;
  for (int i = 0; i < count; ++i) peak = std::max(peak, values[i]);
  // Without a positive value there is no peak to divide by. A peak of 90 would give a factor of
  // 2.5.
  if (peak == 0.0f) return;
  const float factor = kVoicePeak / peak;
  for (int i = 0; i < count; ++i) values[i] *= factor;
}

std::int32_t VoiceTemplateLength(const float* values) {
  std::int32_t length = 0;
  while (length < kCaptureLength && values[length] > 4.0f) ++length;
  return length;
}

void CommandDistances(const float* capture, int user, std::int64_t (&distance)[kCommandCount]) {
  for (int c = 0; c < kCommandCount; ++c) {
    const float* templ = Settings.VocabularyTemplates[TemplateSlot(user, 0, c)];
    std::int64_t sum = 0;
    for (int i = 0; i < kCaptureLength; ++i)
      sum += std::llabs(static_cast<long long>(TruncToInt(templ[i] - capture[i])));
    const std::int32_t length = Settings.VocabularyTemplateLength[0][c];
    // Makes up for short templates: a sum of 5000 with length 512 becomes 10000. Length 0 means
    // unset and would divide by zero.
    if (length != 0) sum = sum * kCaptureLength / length;
    distance[c] = sum;
  }
}

int NearestCommand(const std::int64_t (&distance)[kCommandCount]) {
  int best = 0;
  for (int c = 1; c < kCommandCount; ++c)
    if (distance[c] < distance[best]) best = c;
  return best;
}
