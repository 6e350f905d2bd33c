#include "settings/CharacterKeys.h"

namespace {

// The punctuation keys of a US keyboard: the character typed without and
// with Shift, and the key's virtual-key code.
struct PunctuationKey {
  char Plain;
  char Shifted;
  std::uint8_t VirtualKey;
};
constexpr PunctuationKey kPunctuation[] = {
    {';', ':', 0xBA},  {'=', '+', 0xBB}, {',', '<', 0xBC},  {'-', '_', 0xBD},
    {'.', '>', 0xBE},  {'/', '?', 0xBF}, {'`', '~', 0xC0},  {'[', '{', 0xDB},
    {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
};
// Shift with a digit key: the character above each digit 0..9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

bool KeyOfCharacter(char c, CharacterKey& key) {
  if (c >= 'A' && c <= 'Z') {
    key = {static_cast<std::uint8_t>(c), false};
    return true;
  }
  if (c >= 'a' && c <= 'z') {
    key = {static_cast<std::uint8_t>(c - 'a' + 'A'), false};
    return true;
  }
  if (c >= '0' && c <= '9') {
    key = {static_cast<std::uint8_t>(c), false};
    return true;
  }
  for (int d = 0; d < 10; ++d) {
    if (kShiftedDigits[d] == c) {
      key = {static_cast<std::uint8_t>('0' + d), true};
      return true;
    }
  }
  for (const PunctuationKey& p : kPunctuation) {
    if (p.Plain == c || p.Shifted == c) {
      key = {p.VirtualKey, p.Shifted == c};
      return true;
    }
  }
  return false;
}
