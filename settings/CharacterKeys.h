// The key that types a character on a US keyboard, and whether Shift must be
// held for it. Letters map to their key without Shift, so their case follows
// the keyboard's Caps Lock.
#pragma once

#include <cstdint>

struct CharacterKey {
  std::uint8_t VirtualKey = 0;
  bool Shift = false;
};

// False for a character no key types (controls, blanks, codes above 126).
bool KeyOfCharacter(char c, CharacterKey& key);
