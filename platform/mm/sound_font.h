// Where the built-in synthesizer finds its General MIDI sound font.
#pragma once

#include <string>

namespace platform::midi {

// The first General MIDI sound font in the usual places: the user's
// soundfonts folder ($XDG_DATA_HOME or ~/.local/share), then
// /usr/local/share/soundfonts, /usr/share/soundfonts and /usr/share/sounds/sf2,
// each tried for its default font before the known General MIDI fonts.
// Empty when there is none.
std::string findSoundFont();

}  // namespace platform::midi
