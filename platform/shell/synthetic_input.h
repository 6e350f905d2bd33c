// Synthetic mouse and keyboard input and the pointer position, as one
// replaceable service. The program calls the Windows-shaped functions at the
// bottom; they go to the service in use:
// - on an X display, XTest on the program's display (the real pointer and
//   keyboard of that display);
// - with VARELIUM_SYNTHETIC_INPUT=off, or with no X display, a virtual
//   pointer on a virtual screen inside the program, so nothing leaves it;
// - in tests, a recording double that keeps a virtual pointer and an ordered
//   log of every request with its clock time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/shell/virtual_keys.h"

namespace platform {

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class SyntheticInputService {
 public:
  virtual ~SyntheticInputService() = default;
  // The pointer position in screen pixels; false when it cannot be read.
  virtual bool cursorPos(ScreenPoint& point) = 0;
  // Moves the pointer, kept on the screen; false when it cannot.
  virtual bool setCursorPos(int32_t x, int32_t y) = 0;
  // Mouse buttons by MOUSEEVENTF_ flags (left down 2, left up 4).
  virtual void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, uint32_t data) = 0;
  // One key by its virtual-key code; KEYEVENTF_KEYUP in flags releases it.
  virtual void keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) = 0;
};

// A pointer on a screen of its own: moves are kept on that screen, buttons
// and keys go nowhere.
class VirtualInput : public SyntheticInputService {
 public:
  explicit VirtualInput(int32_t screenWidth = 1920, int32_t screenHeight = 1080);
  bool cursorPos(ScreenPoint& point) override;
  bool setCursorPos(int32_t x, int32_t y) override;
  void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, uint32_t data) override {}
  void keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) override {}

  int32_t screenWidth() const { return width_; }
  int32_t screenHeight() const { return height_; }

 private:
  int32_t width_;
  int32_t height_;
  ScreenPoint pointer_;
};

// Test double: a virtual pointer and screen, and the ordered log of every
// request with the clock service's time when it came.
class RecordingInput final : public VirtualInput {
 public:
  enum class Kind { GetCursorPos, SetCursorPos, Mouse, Key };
  struct Event {
    Kind kind;
    std::chrono::steady_clock::time_point time;
    ScreenPoint point;       // GetCursorPos: the answer; SetCursorPos: as asked
    uint32_t flags = 0;      // mouse or key flags
    uint8_t virtualKey = 0;  // key
    uint8_t scanCode = 0;    // key
  };

  using VirtualInput::VirtualInput;
  bool cursorPos(ScreenPoint& point) override;
  bool setCursorPos(int32_t x, int32_t y) override;
  void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, uint32_t data) override;
  void keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) override;

  const std::vector<Event>& events() const { return events_; }
  // The log without pointer reads, which only observe.
  std::vector<Event> actions() const;
  // The mouse flags in order, and the keys as (key, scan, flags).
  std::vector<uint32_t> mouseFlags() const;
  struct KeyStroke {
    uint8_t virtualKey;
    uint8_t scanCode;
    uint32_t flags;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
  };
  std::vector<KeyStroke> keys() const;
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

// XTest on the named X display (nullptr: $DISPLAY); nullptr when the display
// cannot be opened or lacks the XTest extension.
std::unique_ptr<SyntheticInputService> openXTestInput(const char* displayName);

// True when the default service reaches a real display. The default is
// chosen once, at the first synthetic input call: a virtual pointer when
// VARELIUM_SYNTHETIC_INPUT is "off" or no X display opens, else XTest on
// $DISPLAY.
bool syntheticInputArmed();

// The service in use: a test's replacement, or the default.
SyntheticInputService& syntheticInput();
// Replaces the service (nullptr restores the default); returns the previous
// replacement, or nullptr when the default was in use.
SyntheticInputService* setSyntheticInput(SyntheticInputService* replacement);

class ScopedSyntheticInput {
 public:
  explicit ScopedSyntheticInput(SyntheticInputService& service)
      : previous_(setSyntheticInput(&service)) {}
  ~ScopedSyntheticInput() { setSyntheticInput(previous_); }
  ScopedSyntheticInput(const ScopedSyntheticInput&) = delete;
  ScopedSyntheticInput& operator=(const ScopedSyntheticInput&) = delete;

 private:
  SyntheticInputService* previous_;
};

}  // namespace platform

// The program's calls, in the shape it makes them.
struct POINT {
  int32_t x;
  int32_t y;
};

inline constexpr uint32_t MOUSEEVENTF_MOVE = 0x0001;
inline constexpr uint32_t MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr uint32_t MOUSEEVENTF_LEFTUP = 0x0004;
inline constexpr uint32_t KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr uint32_t KEYEVENTF_KEYUP = 0x0002;

// Non-zero on success.
int GetCursorPos(POINT* point);
int SetCursorPos(int32_t x, int32_t y);
void mouse_event(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t extraInfo);
void keybd_event(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t extraInfo);
