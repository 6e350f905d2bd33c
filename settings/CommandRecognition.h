// The voice cursor's captures and the vocabulary's templates: shaping them
// (Facial: two levels; Voice: scaled to a common peak) and finding the taught
// command nearest to a capture.
#pragma once

#include <cstdint>

// What the voice cursor's EMG input carries (VoiceCursorEmgType): facial
// gestures, voice, or Morse code keyed by a muscle.
inline constexpr std::int32_t kEmgFacial = 0;
inline constexpr std::int32_t kEmgVoice = 1;
inline constexpr std::int32_t kEmgCode = 2;

inline constexpr int kCaptureLength = 1024;
inline constexpr int kCommandCount = 7;
// The value a Facial capture or template takes above its threshold, and the
// peak a Voice one is scaled to.
inline constexpr float kFacialOn = 200.0f;
inline constexpr float kVoicePeak = 225.0f;

// Every value becomes kFacialOn when above `threshold`, else 0.
void ThresholdCapture(float* values, int count, float threshold);

// Scales the values so that the largest (taken as 0 when all are negative)
// becomes kVoicePeak; all zero or below leaves them as they are.
void ScaleCaptureToPeak(float* values, int count);

// The length of a Voice template: the values above 4 from the start, up to
// the first that is not.
std::int32_t VoiceTemplateLength(const float* values);

// The template slot of a user, channel (0, 1) and command.
inline int TemplateSlot(int user, int channel, int command) {
  return 20 * user + 10 * channel + command;
}

// The distance of a capture to each command template of the user on channel
// 1: the sum of the whole-number differences, scaled by 1024 / the template
// length where a length is set. Summed in 64 bits, so no template from a file
// can overflow it.
void CommandDistances(const float* capture, int user, std::int64_t (&distance)[kCommandCount]);

// The command of the smallest distance; a tie goes to the lower command.
int NearestCommand(const std::int64_t (&distance)[kCommandCount]);
