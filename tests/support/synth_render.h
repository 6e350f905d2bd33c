// The built-in synthesizer's sound as its output would play it, rendered in
// the test's own time where that output is virtual (VARELIUM_AUDIO=null).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mm/midi_backend.h"
#include "tests/support/sound_check.h"

namespace synthcheck {

inline constexpr int kRate = 44100;

// The left channel of the built-in synthesizer's next `frames` frames;
// empty when it has not been made.
inline std::vector<int16_t> RenderLeft(int frames) {
  std::vector<int16_t> stereo(2 * static_cast<size_t>(frames));
  if (!platform::midi::renderBuiltInSynth(stereo.data(), frames)) return {};
  std::vector<int16_t> left(frames);
  for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
  return left;
}

// RMS of `left` from `from` to `to` seconds into it.
inline double RmsBetween(const std::vector<int16_t>& left, double from, double to) {
  const auto begin = left.begin() + static_cast<long>(from * kRate);
  const auto end = left.begin() + static_cast<long>(to * kRate);
  return soundcheck::Rms(std::vector<int16_t>(begin, end));
}

}  // namespace synthcheck
