// The eye cursor's feed against a recording pointer: gaze gestures against
// the baselines, their lockouts, double blinks and the delayed click.
#include <chrono>
#include <memory>

#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "settings/EyeCursorForm.h"
#include "settings/EyeDetectorState.h"
#include "tests/settings/cursor_support.h"

namespace {

using namespace std::chrono_literals;
using platform::ScreenPoint;

// Runs the eye cursor window on made-up sample blocks and judges it by pointer movement, recorded
// mouse input and detector state. The timers never need real time, because the tests call their
// OnTimer handlers directly.
class EyeCursor : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    form = std::make_unique<TEyeCursorForm>(nullptr);
  }

  // Shows the window, presses START and, unless `locked`, lets the first
  // second's lockouts run out.
  void Start(std::int32_t speed = 1, bool locked = false) {
    // The speed is stored before the window is shown and started, so the run begins with it.
    Settings.EyeCursorSpeed = speed;
    form->Visible = true;
    form->StartCursorBtnClick(form.get());
    if (locked) return;
    // Firing both timers by hand ends the up/down and left/right lockouts that START begins. With
    // `locked` set they stay in force.
    form->UpDnTimer->OnTimer(form->UpDnTimer);
    form->LR_Timer->OnTimer(form->LR_Timer);
  }

  // Feeds samples[from .. from+count) of both inputs as one block.
  ScreenPoint Feed(const std::vector<float>& samples, int from, int count) {
    // Both inputs read the same samples, so a step always appears in the two together. The result
    // is how far the pointer moved during this one block.
    return MoveOf(
        [&] { form->ProcessBlock(samples.data() + from, samples.data() + from, 1, count); });
  }

  std::unique_ptr<TEyeCursorForm> form;
};

TEST_F(EyeCursor, AStepDownOfBothInputsMovesUpFromThe51stSample) {
  Start(3);
  const auto low = Steady(-100, 400);
  // Fifty low samples are one too few for the gesture, so the next single sample decides it.
  EXPECT_EQ(Feed(low, 0, 50), (ScreenPoint{0, 0}));
  EXPECT_EQ(EyeDetectorState.Motion.UpMove, 0);
  EXPECT_EQ(Feed(low, 50, 1), (ScreenPoint{0, -3}));
  EXPECT_EQ(EyeDetectorState.Motion.UpMove, 1);
  EXPECT_TRUE(form->UpDnTimer->Enabled);  // the gesture's lockout
  EXPECT_TRUE(form->AbUpLED->Checked);
  // It keeps rising with the inputs back at the baseline.
  const auto zero = Steady(0, 16);
  // The step is per block and not per sample: 16 samples move the pointer by 3, just as the block
  // of one sample did.
  EXPECT_EQ(Feed(zero, 0, 16), (ScreenPoint{0, -3}));
  EXPECT_EQ(Feed(zero, 0, 16), (ScreenPoint{0, -3}));
}

TEST_F(EyeCursor, NoGestureInTheSecondAfterStart) {
  Start(1, true);
  EXPECT_EQ(form->UpDnTimer->Interval, 1000u);
  EXPECT_TRUE(form->LR_Timer->Enabled);
  EXPECT_EQ(Settings.EyeCursorRun, 1);
  const auto low = Steady(-100, 256);
  // 256 low samples are far more than the 51 that trigger a gesture, so only the lockout can be
  // holding the pointer still.
  for (int i = 0; i < 256; i += 16) EXPECT_EQ(Feed(low, i, 16), (ScreenPoint{0, 0}));
  EXPECT_EQ(EyeDetectorState.UpRunCount, 0);
  EXPECT_EQ(EyeDetectorState.BlinkLength, 0);  // a locked pulse is no blink either
}

TEST_F(EyeCursor, TwoShortBlinksCloseTogetherClickOnce) {
  struct Case {
    int blockSize;
    int gap;  // samples between the end of the first pulse and the second's start
    int clicks;
  };
  // The second row fails because the pulses are too far apart, the third because one 256-sample
  // block holds both pulses.
  for (const Case& c : {Case{16, 40, 1}, Case{16, 200, 0}, Case{256, 40, 0}}) {
    SCOPED_TRACE(testing::Message() << c.blockSize << " " << c.gap);
    // The detector state is global and would carry blinks from one case into the next, so it is
    // reset along with the recorded input and the window.
    EyeDetectorState = EyeDetectorValues{};
    input.clear();
    form = std::make_unique<TEyeCursorForm>(nullptr);
    Start();
    std::vector<float> samples(768, 0.0f);
    // Each pulse lasts 20 samples, well short of a gesture. With a gap of 40 the pulses cover
    // samples 0 to 19 and 60 to 79.
    for (int i = 0; i < 20; ++i) samples[i] = samples[20 + c.gap + i] = -100;
    int litBlocks = 0;
    for (int i = 0; i < 768; i += c.blockSize) {
      Feed(samples, i, c.blockSize);
      // Counting lit blocks shows that the click LED stays on for a single block per click.
      litBlocks += form->AbClickLED->Checked ? 1 : 0;
    }
    EXPECT_EQ(litBlocks, c.clicks);
    const auto actions = input.actions();
    ASSERT_EQ(actions.size(), 2u * c.clicks);
    if (c.clicks == 0) continue;
    EXPECT_EQ(actions[0].flags, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(actions[1].flags, MOUSEEVENTF_LEFTUP);
    EXPECT_GE(actions[1].time - actions[0].time, 100ms);
    EXPECT_EQ(EyeDetectorState.Motion.UpMove, 0);  // blinks are no gesture
  }
}

TEST_F(EyeCursor, BlinkPositionGreysTheClickLedAndPanelsFollowTheBaselines) {
  Start();
  const auto low = Steady(-100, 16);
  // Sixteen samples are too few for a gesture, so the colours show the momentary position against
  // the baselines.
  Feed(low, 0, 16);
  EXPECT_EQ(form->AbClickLED->ColorOff, clGray);
  EXPECT_EQ(form->UpDnPanel->GetColor(), clGreen);
  const auto high = Steady(10000, 16);
  Feed(high, 0, 16);
  EXPECT_EQ(form->AbClickLED->ColorOff, clSkyBlue);
  EXPECT_EQ(form->UpDnPanel->GetColor(), clSkyBlue);
  EXPECT_EQ(form->LRPanel->GetColor(), clSkyBlue);
}

TEST_F(EyeCursor, DelayedClickComesOneDelayAfterTheShowThenOncePerStop) {
  form->Visible = true;
  // The handler counts delays from 1 while ClickDelayItems counts from 0, so delay 3 is the entry
  // at index 2.
  form->ClickDelayItemClick(3);
  EXPECT_EQ(Settings.EyeCursorClickMode, 2);
  EXPECT_EQ(form->ClickTimer->Interval, 1500u);
  EXPECT_FALSE(form->Immediate1->Checked);
  Start();
  const auto zero = Steady(0, 16);
  // A block with the pointer at rest arms the click timer. Once it has fired and another block has
  // passed, the log holds left down (2) and left up (4), and further blocks at rest add nothing.
  Feed(zero, 0, 16);
  ASSERT_TRUE(form->ClickTimer->Enabled);
  form->ClickTimer->OnTimer(form->ClickTimer);
  Feed(zero, 0, 16);
  EXPECT_EQ(input.mouseFlags(), (std::vector<uint32_t>{2, 4}));
  Feed(zero, 0, 16);
  EXPECT_EQ(input.mouseFlags().size(), 2u);
  form->Immediate1Click(form.get());
  EXPECT_TRUE(form->Immediate1->Checked);
  EXPECT_FALSE(form->ClickDelayItems[2]->Checked);
  EXPECT_EQ(Settings.EyeCursorClickMode, 1);
}

TEST_F(EyeCursor, StopEndsTheRunSwitchButClosingKeepsIt) {
  Start();
  TCloseAction action = caHide;
  form->FormClose(form.get(), action);
  EXPECT_EQ(form->CursorRun, 0);
  // The stored switch survives closing although the run itself has ended, so only the stop button
  // clears it.
  EXPECT_EQ(Settings.EyeCursorRun, 1);
  form->StartCursorBtnClick(form.get());
  form->StopCursorBtnClick(form.get());
  EXPECT_EQ(Settings.EyeCursorRun, 0);
  EXPECT_FALSE(form->AbRunLED->Checked);
}

}  // namespace
