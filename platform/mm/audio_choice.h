// The sound devices VARELIUM_AUDIO chooses. A recording (file:PATH) takes
// the place of the capture only: what the program plays (its wave output and
// the built-in synthesizer) goes to the sound card as with the variable
// unset, and nowhere only when there is no card.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::audio {

struct Choice {
  enum Kind { SoundCard, Null, File, Unknown } kind;
  std::string path;  // File: the WAV file; Unknown: the value given
};

inline Choice chosenDevice() {
  const char* value = std::getenv("VARELIUM_AUDIO");
  if (value == nullptr || *value == '\0') return {Choice::SoundCard, {}};
  const std::string_view v(value);
  if (v == "null") return {Choice::Null, {}};
  if (v.starts_with("file:") && v.size() > 5) return {Choice::File, std::string(v.substr(5))};
  return {Choice::Unknown, std::string(v)};
}

// Whether what is played goes to the sound card (when there is one).
inline bool playbackOnSoundCard() {
  const Choice::Kind kind = chosenDevice().kind;
  return kind == Choice::SoundCard || kind == Choice::File;
}

}  // namespace platform::audio
