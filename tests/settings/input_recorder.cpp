/*
 * Turns what the platform's recording double has captured into the plain key and pointer structs
 * that tests compare. All queries read the same recorder, and Moves keeps only cursor placements,
 * in the order recorded.
 */
#include "tests/settings/input_recorder.h"

#include "platform/shell/synthetic_input.h"

struct InputRecorder::Impl {
  // Declared before `use`, which refers to it, so it is built first and destroyed last.
  platform::RecordingInput recorder{1920, 1080};
  platform::ScopedSyntheticInput use{recorder};
};

InputRecorder::InputRecorder() : impl_(std::make_unique<Impl>()) {}
InputRecorder::~InputRecorder() = default;

std::vector<KeyStroke> InputRecorder::Keys() const {
  std::vector<KeyStroke> keys;
  for (const auto& k : impl_->recorder.keys()) keys.push_back({k.virtualKey, k.scanCode, k.flags});
  return keys;
}

std::vector<std::uint32_t> InputRecorder::MouseFlags() const {
  return impl_->recorder.mouseFlags();
}

std::vector<PointerPosition> InputRecorder::Moves() const {
  std::vector<PointerPosition> moves;
  for (const auto& e : impl_->recorder.events())
    if (e.kind == platform::RecordingInput::Kind::SetCursorPos)
      moves.push_back({e.point.x, e.point.y});
  return moves;
}

PointerPosition InputRecorder::Pointer() const {
  platform::ScreenPoint p;
  // The qualified name bypasses virtual dispatch and runs VirtualInput's own version.
  impl_->recorder.platform::VirtualInput::cursorPos(p);
  return {p.x, p.y};
}

void InputRecorder::PlacePointer(int x, int y) {
  impl_->recorder.platform::VirtualInput::setCursorPos(x, y);
}

void InputRecorder::Clear() { impl_->recorder.clear(); }
