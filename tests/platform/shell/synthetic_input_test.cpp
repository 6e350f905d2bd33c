/*
 * Drives the Windows-style pointer, mouse and key calls and checks what becomes of them. The first
 * two tests install a RecordingInput for their scope and read back its log. The last two install
 * none and use environment variables to keep synthetic input disarmed.
 */
#include "platform/shell/synthetic_input.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/shell/clock.h"
#include "platform/shell/fake_clock.h"

namespace {

using namespace std::chrono_literals;
using platform::RecordingInput;

TEST(SyntheticInput, RecordingDoubleLogsEveryCallInOrderWithItsClockTime) {
  platform::FakeClock clock;
  // Sleep runs on this fake clock too, so the times below compare exactly.
  platform::ScopedClockService useClock(clock);
  RecordingInput recorder(800, 600);
  platform::ScopedSyntheticInput use(recorder);
  const auto start = platform::clockService().now();

  ASSERT_EQ(SetCursorPos(100, 200), 1);
  POINT p{};
  ASSERT_EQ(GetCursorPos(&p), 1);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 200);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  Sleep(100);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  keybd_event(VK_CAPITAL, 0x25, 0, 0);
  keybd_event(VK_CAPITAL, 0x25, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);

  const auto& log = recorder.events();
  // One set, one read, two mouse and two key events; Sleep adds no entry.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].kind, RecordingInput::Kind::SetCursorPos);
  EXPECT_EQ(log[1].kind, RecordingInput::Kind::GetCursorPos);
  EXPECT_EQ(log[2].time - start, 0ms);
  EXPECT_EQ(log[3].time - log[2].time, 100ms);
  EXPECT_EQ(recorder.mouseFlags(), (std::vector<uint32_t>{2, 4}));
  // 0x14 is VK_CAPITAL; 3 is KEYEVENTF_EXTENDEDKEY (1) plus KEYEVENTF_KEYUP (2).
  EXPECT_EQ(recorder.keys(),
            (std::vector<RecordingInput::KeyStroke>{{0x14, 0x25, 0}, {0x14, 0x25, 3}}));
  EXPECT_EQ(recorder.actions().size(), 5u);  // the pointer read only observes
}

TEST(SyntheticInput, PointerIsKeptOnTheScreen) {
  RecordingInput recorder(800, 600);
  platform::ScopedSyntheticInput use(recorder);
  struct Case {
    int x, y, wantX, wantY;
  };
  // On 800 x 600 the last pixel is 799, 599, so x = 900 becomes 799 and y = 600 becomes 599.
  for (const Case& c : {Case{-5, 10, 0, 10}, Case{900, -1, 799, 0}, Case{20, 600, 20, 599},
                        Case{799, 599, 799, 599}}) {
    SetCursorPos(c.x, c.y);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.wantY) << c.x << "," << c.y;
  }
  // The log keeps the position as asked.
  EXPECT_EQ(recorder.actions()[1].point, (platform::ScreenPoint{900, -1}));
}

TEST(SyntheticInput, SwitchedOffTheProgramKeepsAVirtualPointerOfItsOwn) {
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 1);
  EXPECT_FALSE(platform::syntheticInputArmed());
  ASSERT_EQ(SetCursorPos(30, 40), 1);
  POINT p{};
  ASSERT_EQ(GetCursorPos(&p), 1);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 40);
  EXPECT_EQ(GetCursorPos(nullptr), 0);
}

TEST(SyntheticInput, NoDisplayDisarmsIt) {
  // Clears the "off" set by the test above, which would disarm input by itself and hide the effect
  // of the missing display.
  unsetenv("VARELIUM_SYNTHETIC_INPUT");
  unsetenv("DISPLAY");
  EXPECT_EQ(platform::openXTestInput(nullptr), nullptr);
  EXPECT_FALSE(platform::syntheticInputArmed());
}

}  // namespace
