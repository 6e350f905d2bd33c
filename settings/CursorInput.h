// The voice cursor's requests to the synthetic mouse and keyboard, in a
// header free of the window classes (whose key names the input calls share).
#pragma once

#include <cstdint>

// The pointer position; false when it cannot be read.
bool ReadPointer(int& x, int& y);
void MovePointerTo(int x, int y);
// A left click: the button down, then up, with no pause between.
void ClickLeftButton();
// One keyboard event: a virtual key, its scan code and flags (2 releases it).
void SendKey(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags);
