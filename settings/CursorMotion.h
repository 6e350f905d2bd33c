// What the EEG and eye cursor controllers share: the motion flags of the two
// axes, the gesture that starts or stops an axis, the per-block pointer step
// with its arrow LEDs, the delayed click, the READY panels and the menu
// groups of which one item is checked.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

class TAbLED;
class TMenuItem;
class TPanel;
class TTimer;

struct CursorMotion {
  std::uint8_t UpMove = 0;
  std::uint8_t DownMove = 0;
  std::uint8_t LeftMove = 0;
  std::uint8_t RightMove = 0;
  std::uint8_t UpDnStopped = 1;  // the axis was stopped by a gesture or is left out
  std::uint8_t LRStopped = 0;

  bool Moving() const { return UpMove || DownMove || LeftMove || RightMove; }
};

struct ArrowLeds {
  TAbLED* Up;
  TAbLED* Down;
  TAbLED* Left;
  TAbLED* Right;
};

enum class PointerDirection { Up, Down, Left, Right };

// Moves the pointer `speed` pixels from where it is and lights that
// direction's arrow, putting out the opposite one.
void MovePointer(PointerDirection direction, int speed, const ArrowLeds& leds);

// One direction of an axis, as a gesture detector sees it: the axis's
// stopped flag, this direction's and the opposite direction's move flags,
// this direction's and the opposite direction's run counts, and the axis's
// lockout timer (its Enabled state is the lockout).
struct GestureSide {
  std::uint8_t& stopped;
  std::uint8_t& toward;
  std::uint8_t& opposite;
  std::int32_t& count;
  std::int32_t& otherCount;
  TTimer* lockout;
};

// One step of a gesture detector: while the condition holds and the lockout
// is clear the run count grows, and a count above `limit` is a gesture: it
// stops the axis when the axis moves the opposite way (and is not stopped),
// otherwise it moves the axis this way; either way both run counts start
// again and the lockout is set. A step where the condition fails clears the
// count.
void CountGesture(bool holds, std::int32_t limit, const GestureSide& side);

// The end of a gesture block: a stopped axis has its arrows out, then the
// pointer moves in every direction whose flag is set.
void StepPointer(const CursorMotion& motion, int speed, const ArrowLeds& leds);

// The left button pressed and released, with a pause between them when
// pauseMs is not 0.
void SendLeftClick(std::uint32_t pauseMs);

// The click after the pointer stood still for the timer's interval: motion
// re-arms it and stops the timer; stillness starts the timer (a running one
// keeps its count); once the timer has fired (ready), one click per stop.
void DelayedClickStep(bool moving, std::uint8_t& ready, std::uint8_t& armed, TTimer* timer);

// Green while -limit < value < limit, sky blue otherwise.
void ShowReady(TPanel* panel, float value, float limit);

// Checks `chosen` and unchecks the other items of its group.
void CheckOnly(TMenuItem* chosen, std::span<TMenuItem* const> group);
void CheckOnly(TMenuItem* chosen, std::initializer_list<TMenuItem*> group);

// The name of click-delay item n (1..10, 0.5 s steps): "N05" + suffix for
// 1, "N50" + suffix for 10.
std::string ClickDelayItemName(int n, const char* suffix);
