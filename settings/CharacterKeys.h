// The key that types a character on a US keyboard, and whether Shift must be
// held for it. Letters map to their key without Shift, so their case follows
// the keyboard's Caps Lock.
#pragma once

#include <cstdint>

struct CharacterKey {
  std::uint8_t VirtualKey = 0;
  bool Shift = false;
};

inline constexpr std::uint8_t kVkShift = 0x10;
inline constexpr std::uint8_t kVkCapital = 0x14;
inline constexpr std::uint8_t kVkSpace = 0x20;
inline constexpr std::uint8_t kVkBack = 0x08;

// False for a character no key types (controls, blanks, codes above 126).
bool KeyOfCharacter(char c, CharacterKey& key);
