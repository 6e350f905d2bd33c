// The sound devices VARELIUM_AUDIO chooses. A recording (file:PATH) takes
// the place of the capture only: what the program plays (its wave output and
// the built-in synthesizer) goes to the sound card as with the variable
// unset, and nowhere only when there is no card. The sound card is reached
// through the sound server's own library or through PortAudio (ALSA); which
// one, when the variable leaves it open, is decided in sound_card.cpp.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::audio {

struct Choice {
  enum Kind { SoundCard, Null, File, Unknown } kind;
  std::string path;  // File: the WAV file; Unknown: the value given
  // SoundCard and File: the way to the sound card. Either: the sound
  // server when one answers, else ALSA.
  enum Card { Either, Server, Alsa } card = Either;
};

inline Choice chosenDevice() {
  const char* value = std::getenv("VARELIUM_AUDIO");
  if (value == nullptr || *value == '\0') return {Choice::SoundCard, {}};
  const std::string_view v(value);
  if (v == "null") return {Choice::Null, {}};
  if (v == "pulse") return {Choice::SoundCard, {}, Choice::Server};
  if (v == "alsa") return {Choice::SoundCard, {}, Choice::Alsa};
  if (v.starts_with("file:") && v.size() > 5) return {Choice::File, std::string(v.substr(5))};
  return {Choice::Unknown, std::string(v)};
}

// Whether what is played goes to the sound card (when there is one).
inline bool playbackOnSoundCard() {
  const Choice::Kind kind = chosenDevice().kind;
  return kind == Choice::SoundCard || kind == Choice::File;
}

}  // namespace platform::audio
