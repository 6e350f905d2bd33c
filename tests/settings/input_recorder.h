// The synthetic pointer, mouse and keyboard of the settings tests: the
// platform's recording double installed for the recorder's lifetime, read
// as pointer positions, mouse flags and key strokes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/shell/synthetic_input.h"

struct KeyStroke {
  std::uint8_t Key;
  std::uint8_t Scan;
  std::uint32_t Flags;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct PointerPosition {
  int X;
  int Y;
  friend bool operator==(const PointerPosition&, const PointerPosition&) = default;
};

class InputRecorder {
 public:
  std::vector<KeyStroke> Keys() const {
    std::vector<KeyStroke> keys;
    for (const auto& k : recorder_.keys()) keys.push_back({k.virtualKey, k.scanCode, k.flags});
    return keys;
  }
  std::vector<std::uint32_t> MouseFlags() const { return recorder_.mouseFlags(); }
  // Every pointer move asked for, in order.
  std::vector<PointerPosition> Moves() const {
    std::vector<PointerPosition> moves;
    for (const auto& e : recorder_.events())
      if (e.kind == platform::RecordingInput::Kind::SetCursorPos)
        moves.push_back({e.point.x, e.point.y});
    return moves;
  }
  PointerPosition Pointer() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
  }
  // Places the pointer and forgets what was recorded.
  void PlacePointer(int x, int y) {
    SetCursorPos(x, y);
    recorder_.clear();
  }
  void Clear() { recorder_.clear(); }

 private:
  platform::RecordingInput recorder_{1920, 1080};
  platform::ScopedSyntheticInput use_{recorder_};
};
