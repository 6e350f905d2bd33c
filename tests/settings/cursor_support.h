// The cursor controller windows under test: the program's layouts and
// component classes, the settings store at its start values, a recording
// pointer on a 1600 x 1000 screen and a clock that only moves when slept on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/fake_clock.h"
#include "platform/shell/synthetic_input.h"
#include "resources/FormResources.h"

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponentsClasses();
    RegisterFormResources();
    SetStartValuesTVareliumForm();
    input.VirtualInput::setCursorPos(500, 500);
  }

  // Where the pointer is, read without a log entry.
  platform::ScreenPoint Pointer() {
    platform::ScreenPoint p;
    input.VirtualInput::cursorPos(p);
    return p;
  }

  // n samples of one value.
  static std::vector<float> Steady(float value, int n = 256) {
    return std::vector<float>(n, value);
  }

  // The pointer's move over one call of `block`.
  platform::ScreenPoint MoveOf(const std::function<void()>& block) {
    const platform::ScreenPoint before = Pointer();
    block();
    const platform::ScreenPoint after = Pointer();
    return {after.x - before.x, after.y - before.y};
  }

  platform::FakeClock clock;
  platform::ScopedClockService useClock{clock};
  platform::RecordingInput input{1600, 1000};
  platform::ScopedSyntheticInput useInput{input};
};
