/*
 * Thin wrappers that pass pointer and keyboard requests straight to the Windows input calls.
 */
#include "settings/CursorInput.h"

#include "platform/shell/synthetic_input.h"

bool ReadPointer(int& x, int& y) {
  POINT point{};
  // On failure x and y keep the caller's values.
  if (!GetCursorPos(&point)) return false;
  x = point.x;
  y = point.y;
  return true;
}

void MovePointerTo(int x, int y) { SetCursorPos(x, y); }

void ClickLeftButton() {
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

void SendKey(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
  keybd_event(virtualKey, scanCode, flags, 0);
}
