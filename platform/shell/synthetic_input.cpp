/*
 * Routes the Windows-shaped calls at the bottom to one service, looked up anew on each call: the
 * replacement if one is set, otherwise a default built on first need. The virtual service keeps
 * just a pointer position, and the recording one logs requests while leaving the pointer itself to
 * its base class. A replacement is held by bare pointer, so its owner must keep it alive until
 * another is set.
 */
#include "platform/shell/synthetic_input.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/shell/clock.h"

namespace platform {

// Sizes below 1 are raised to 1, so the upper bound of later clamping never drops below 0. The
// pointer starts in the middle: 1920 by 1080 gives (960, 540).
VirtualInput::VirtualInput(int32_t screenWidth, int32_t screenHeight)
    : width_(std::max(screenWidth, 1)),
      height_(std::max(screenHeight, 1)),
      pointer_{width_ / 2, height_ / 2} {}

bool VirtualInput::cursorPos(ScreenPoint& point) {
  point = pointer_;
  return true;
}

bool VirtualInput::setCursorPos(int32_t x, int32_t y) {
  pointer_ = {std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)};
  return true;
}

bool RecordingInput::cursorPos(ScreenPoint& point) {
  VirtualInput::cursorPos(point);
  events_.push_back({Kind::GetCursorPos, clockService().now(), point});
  return true;
}

bool RecordingInput::setCursorPos(int32_t x, int32_t y) {
  // Logged before the base clamps it, so a request for x = 5000 stays 5000 here while the pointer
  // stops at 1919 on a 1920-wide screen.
  events_.push_back({Kind::SetCursorPos, clockService().now(), {x, y}});
  return VirtualInput::setCursorPos(x, y);
}

// The offsets are logged but do not move the virtual pointer, and data is not kept.
void RecordingInput::mouseEvent(uint32_t flags, int32_t dx, int32_t dy, uint32_t data) {
  Event event{Kind::Mouse, clockService().now(), {dx, dy}};
  event.flags = flags;
  events_.push_back(event);
}

void RecordingInput::keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) {
  Event event{Kind::Key, clockService().now(), {}};
  event.flags = flags;
  event.virtualKey = virtualKey;
  event.scanCode = scanCode;
  events_.push_back(event);
}

std::vector<RecordingInput::Event> RecordingInput::actions() const {
  std::vector<Event> out;
  for (const Event& e : events_)
    if (e.kind != Kind::GetCursorPos) out.push_back(e);
  return out;
}

std::vector<uint32_t> RecordingInput::mouseFlags() const {
  std::vector<uint32_t> out;
  for (const Event& e : events_)
    if (e.kind == Kind::Mouse) out.push_back(e.flags);
  return out;
}

std::vector<RecordingInput::KeyStroke> RecordingInput::keys() const {
  std::vector<KeyStroke> out;
  for (const Event& e : events_)
    if (e.kind == Kind::Key) out.push_back({e.virtualKey, e.scanCode, e.flags});
  return out;
}

namespace {

// Just the exact lower-case text counts: "OFF" or an unset variable still lets the display be
// tried.
bool SwitchedOff() {
  const char* value = std::getenv("VARELIUM_SYNTHETIC_INPUT");
  return value != nullptr && std::strcmp(value, "off") == 0;
}

struct DefaultService {
  std::unique_ptr<SyntheticInputService> service;
  bool armed = false;
};

// Chosen once: the switch and the display do not change while the program runs.
DefaultService& Default() {
  static DefaultService made = [] {
    DefaultService d;
    if (!SwitchedOff()) d.service = openXTestInput(nullptr);
    // Read before the fallback goes in, so it tells whether XTest opened and not merely that a
    // service exists.
    d.armed = d.service != nullptr;
    if (!d.armed) d.service = std::make_unique<VirtualInput>();
    return d;
  }();
  return made;
}

std::atomic<SyntheticInputService*> replacement{nullptr};

}  // namespace

bool syntheticInputArmed() { return Default().armed; }

SyntheticInputService& syntheticInput() {
  // One load serves both the null test and the dereference. While a replacement is set, Default()
  // is not reached from here, so no display is opened.
  SyntheticInputService* replaced = replacement.load();
  return replaced != nullptr ? *replaced : *Default().service;
}

SyntheticInputService* setSyntheticInput(SyntheticInputService* service) {
  return replacement.exchange(service);
}

}  // namespace platform

int GetCursorPos(POINT* point) {
  platform::ScreenPoint p;
  if (point == nullptr || !platform::syntheticInput().cursorPos(p)) return 0;
  point->x = p.x;
  point->y = p.y;
  return 1;
}

int SetCursorPos(int32_t x, int32_t y) {
  return platform::syntheticInput().setCursorPos(x, y) ? 1 : 0;
}

void mouse_event(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data, uintptr_t) {
  // A negative offset arrives as a large unsigned value; the conversion restores it, 0xFFFFFFFF
  // becoming -1.
  platform::syntheticInput().mouseEvent(flags, static_cast<int32_t>(dx), static_cast<int32_t>(dy),
                                        data);
}

void keybd_event(uint8_t virtualKey, uint8_t scanCode, uint32_t flags, uintptr_t) {
  platform::syntheticInput().keyEvent(virtualKey, scanCode, flags);
}
