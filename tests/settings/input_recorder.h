// The synthetic pointer, mouse and keyboard of the settings tests, recorded:
// installs the platform's recording double for its lifetime. Kept apart from
// the platform header, whose key names the window headers also declare.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
  InputRecorder();
  ~InputRecorder();

  std::vector<KeyStroke> Keys() const;
  std::vector<std::uint32_t> MouseFlags() const;
  // Every pointer move asked for, in order.
  std::vector<PointerPosition> Moves() const;
  PointerPosition Pointer() const;
  void PlacePointer(int x, int y);
  // Forgets what was recorded.
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
