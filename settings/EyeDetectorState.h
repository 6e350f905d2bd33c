// The eye cursor's detector values: baselines, motion flags, gesture run
// counts and the blink pulse. Program-wide and not saved; at program start
// everything is clear except the Up/Down stopped flag and the click request.
#pragma once

#include <cstdint>

#include "settings/CursorMotion.h"

struct EyeDetectorValues {
  float Baseline1 = 0;  // slowly adapting baseline of channel 1 (In1)
  float Baseline2 = 0;  // of channel 2 (In2)
  CursorMotion Motion;  // UpMove, DownMove, LeftMove, RightMove, LRStopped, UpDnStopped
  std::uint8_t ClickRequest = 1;
  std::int32_t BlinkWindowCount = 0;  // samples since the blink window opened
  std::uint8_t BlinkActive = 0;       // a blink pulse was seen and not yet used
  std::uint8_t BlinkWindow = 0;       // the blink window is open
  std::uint8_t BlinkOn = 0;           // the blink condition held at the latest sample
  std::int32_t UpRunCount = 0;
  std::int32_t DownRunCount = 0;
  std::int32_t RightRunCount = 0;
  std::int32_t LeftRunCount = 0;
  std::int32_t BlinkLength = 0;  // samples of the current blink pulse
};

extern EyeDetectorValues EyeDetectorState;
