/*
 * Turns gesture conditions and motion flags into pointer moves and clicks. CountGesture changes an
 * axis's flags through the references in GestureSide, StepPointer then acts on those flags, and
 * DelayedClickStep watches whether anything still moves. The state belongs to the caller, which
 * has to keep it from one block to the next.
 */
#include "settings/CursorMotion.h"

#include <cstdio>

#include "platform/components/AbSwitches.h"
#include "platform/shell/clock.h"
#include "platform/shell/synthetic_input.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

namespace {

struct DirectionRow {
  int dx;
  int dy;
  TAbLED* ArrowLeds::*on;
  TAbLED* ArrowLeds::*off;
};

// Indexed by PointerDirection, so the rows must keep the enum's order: Up, Down, Left, Right.
// Screen y grows downward, hence -1 for Up.
constexpr DirectionRow kDirections[] = {
    {0, -1, &ArrowLeds::Up, &ArrowLeds::Down},
    {0, 1, &ArrowLeds::Down, &ArrowLeds::Up},
    {-1, 0, &ArrowLeds::Left, &ArrowLeds::Right},
    {1, 0, &ArrowLeds::Right, &ArrowLeds::Left},
};

}  // namespace

void MovePointer(PointerDirection direction, int speed, const ArrowLeds& leds) {
  const DirectionRow& row = kDirections[static_cast<int>(direction)];
  (leds.*row.on)->Checked = true;
  (leds.*row.off)->Checked = false;
  POINT p{};
  GetCursorPos(&p);
  SetCursorPos(p.x + row.dx * speed, p.y + row.dy * speed);
}

void CountGesture(bool holds, std::int32_t limit, const GestureSide& side) {
  if (!holds) {
    side.count = 0;
    return;
  }
  // During the lockout the count is held, neither raised nor cleared.
  if (side.lockout->Enabled) return;
  // With a limit of 7, the first seven steps return here and the eighth is the gesture.
  if (++side.count <= limit) return;
  // On an axis moving down, an up gesture only stops it; the next up gesture finds it stopped and
  // starts it moving up.
  if (side.stopped == 0 && side.opposite == 1) {
    side.toward = side.opposite = 0;
    side.stopped = 1;
  } else {
    side.toward = 1;
    side.opposite = 0;
    side.stopped = 0;
  }
  side.count = side.otherCount = 0;
  side.lockout->Enabled = true;
}

void StepPointer(const CursorMotion& motion, int speed, const ArrowLeds& leds) {
  if (motion.LRStopped == 1) leds.Left->Checked = leds.Right->Checked = false;
  if (motion.UpDnStopped == 1) leds.Up->Checked = leds.Down->Checked = false;
  if (motion.UpMove) MovePointer(PointerDirection::Up, speed, leds);
  if (motion.DownMove) MovePointer(PointerDirection::Down, speed, leds);
  if (motion.LeftMove) MovePointer(PointerDirection::Left, speed, leds);
  if (motion.RightMove) MovePointer(PointerDirection::Right, speed, leds);
}

void SendLeftClick(std::uint32_t pauseMs) {
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  if (pauseMs != 0) Sleep(pauseMs);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

void DelayedClickStep(bool moving, std::uint8_t& ready, std::uint8_t& armed, TTimer* timer) {
  if (moving) {
    timer->Enabled = false;
    ready = 0;
    armed = 1;
    return;
  }
  // Once ready is set the timer is left alone, so it does not run again during the same stop.
  if (ready == 0) timer->Enabled = true;
  // armed is set only by motion, so a pointer that has not moved yet sends no click.
  if (ready == 1 && armed == 1) {
    SendLeftClick(0);
    armed = 0;
  }
}

void ShowReady(TPanel* panel, float value, float limit) {
  const TColor colour = (value > -limit && value < limit) ? clGreen : clSkyBlue;
  if (panel->GetColor() != colour) panel->Color = colour;
}

void CheckOnly(TMenuItem* chosen, std::span<TMenuItem* const> group) {
  // An item outside the group as `chosen` leaves the whole group unchecked.
  for (TMenuItem* item : group) item->Checked = item == chosen;
}

void CheckOnly(TMenuItem* chosen, std::initializer_list<TMenuItem*> group) {
  CheckOnly(chosen, std::span<TMenuItem* const>(group.begin(), group.size()));
}

std::string ClickDelayItemName(int n, const char* suffix) {
  char name[8];
  std::snprintf(name, sizeof name, "N%02d", 5 * n);
  return name + std::string(suffix);
}
