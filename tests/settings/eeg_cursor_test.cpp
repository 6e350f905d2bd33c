// The EEG cursor's feed against a recording pointer: Continuous and Jerk
// motion, the Auto balance, the click after stillness, and what a show puts
// back.
#include <memory>

#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "settings/BallForm.h"
#include "settings/EEGCursorForm.h"
#include "tests/settings/cursor_support.h"

namespace {

using platform::ScreenPoint;

class EEGCursor : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    // Set before the window is created, and equal to the default sample count of Block below.
    Settings.BlockSize = 16;
    form = std::make_unique<TEEGCursorForm>(nullptr);
  }

  // Shows the window with these settings and presses START.
  void Start(std::int32_t moveMode, std::int32_t direction, std::int32_t speed) {
    // The show puts the stored settings on the controls and resets the run state, so the settings
    // must be written first and START pressed last.
    Settings.EEGCursorMoveMode = moveMode;
    Settings.EEGCursorDirection = direction;
    Settings.EEGCursorSpeed = speed;
    form->Visible = true;
    form->StartCursorBtnClick(form.get());
  }

  // One block of steady inputs; the pointer's move.
  ScreenPoint Block(float in1, float in2, float in3, float in4, int count = 16) {
    // Each input gets its own buffer holding one repeated value. The buffers outlive the call,
    // which receives only raw pointers.
    const auto a = Steady(in1, count), b = Steady(in2, count), c = Steady(in3, count),
               d = Steady(in4, count);
    return MoveOf([&] { form->ProcessBlock(a.data(), b.data(), c.data(), d.data(), 1, count); });
  }

  std::unique_ptr<TEEGCursorForm> form;
};

// Directions 5, 6 and 7 allow up/down, left/right and both. Screen y grows downward, so an upward
// move is negative, and the speed of 3 is the step in pixels per block.
TEST_F(EEGCursor, ContinuousMovesTowardTheStrongerInputEveryBlock) {
  struct Case {
    const char* name;
    float in1, in2, in3, in4;
    std::int32_t direction;
    ScreenPoint move;
    // A pointer to a member names which light to expect without needing a window, as each case
    // creates a new one. Null means that no light is on.
    TAbLED* TEEGCursorForm::*lit;
  };
  const Case cases[] = {
      {"up", 0, 100, 0, 0, 7, {0, -3}, &TEEGCursorForm::AbUpLED},
      {"down", 0, 0, 0, 100, 7, {0, 3}, &TEEGCursorForm::AbDownLED},
      {"left", 100, 0, 0, 0, 7, {-3, 0}, &TEEGCursorForm::AbLeftLED},
      {"right", 0, 0, 100, 0, 7, {3, 0}, &TEEGCursorForm::AbRightLED},
      {"left with Left/Right", 100, 0, 0, 0, 6, {-3, 0}, &TEEGCursorForm::AbLeftLED},
      {"left left out by Up/Down", 100, 0, 0, 0, 5, {0, 0}, nullptr},
      {"up left out by Left/Right", 0, 100, 0, 0, 6, {0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window per case keeps motion flags and lights of the previous case out of the result.
    form = std::make_unique<TEEGCursorForm>(nullptr);
    Start(1, c.direction, 3);
    for (int block = 0; block < 3; ++block) EXPECT_EQ(Block(c.in1, c.in2, c.in3, c.in4), c.move);
    for (TAbLED* led : {form->AbUpLED, form->AbDownLED, form->AbLeftLED, form->AbRightLED})
      EXPECT_EQ(led->Checked, c.lit != nullptr && led == (*form).*c.lit);
  }
}

// With the start values the difference is half of in2: 100 gives 50, 80 gives 40 and 60 gives 30.
// Above 40 the pointer moves, at exactly 40 it stands but the flags stay, and below 40 they are
// cleared.
TEST_F(EEGCursor, ContinuousUpShowsItsPanelsAndExactlyFortyChangesNothing) {
  Start(1, 7, 1);
  EXPECT_EQ(Block(0, 100, 0, 0), (ScreenPoint{0, -1}));
  EXPECT_FLOAT_EQ(form->UpDnDifference, 50);
  EXPECT_EQ(form->UpDnPanel->GetColor(), clSkyBlue);
  EXPECT_EQ(form->LRPanel->GetColor(), clGreen);
  EXPECT_EQ(form->UpDnPanel->Caption, "READY");

  EXPECT_EQ(Block(0, 80, 0, 0), (ScreenPoint{0, 0}));
  // This comparison is exact because the checks after it mean nothing unless the value sits right
  // on the limit.
  ASSERT_EQ(form->UpDnDifference, 40);
  EXPECT_EQ(form->Motion.UpMove, 1);  // kept, though the pointer stands
  EXPECT_TRUE(form->AbUpLED->Checked);
  EXPECT_EQ(Block(0, 60, 0, 0), (ScreenPoint{0, 0}));
  EXPECT_EQ(form->Motion.UpMove, 0);
  EXPECT_FALSE(form->AbUpLED->Checked);
  EXPECT_EQ(form->UpDnPanel->GetColor(), clGreen);
}

TEST_F(EEGCursor, NothingHappensUntilStartNorAfterStop) {
  Settings.EEGCursorMoveMode = 1;
  form->Visible = true;
  EXPECT_EQ(Block(0, 100, 0, 0), (ScreenPoint{0, 0}));
  form->StartCursorBtnClick(form.get());
  EXPECT_TRUE(form->AbRunLED->Checked);
  EXPECT_EQ(Block(0, 100, 0, 0), (ScreenPoint{0, -1}));
  form->StopCursorBtnClick(form.get());
  EXPECT_FALSE(form->AbRunLED->Checked);
  EXPECT_EQ(Block(0, 100, 0, 0), (ScreenPoint{0, 0}));
  // Counting all recorded actions also rules out input sent before START or after STOP, even if it
  // left the pointer in place.
  EXPECT_EQ(input.actions().size(), 1u);  // the one move
}

// Eight blocks of one gesture start the motion, which goes on after the input falls to zero at
// block 11. The opposite gesture begins at block 14, and its eighth block, 21, stops the motion.
// The count then starts over, so blocks 22 to 29 are needed to start moving down, with the first
// step at 29.
TEST_F(EEGCursor, JerkLatchesOnTheEighthBlockAndStopsOnTheOppositeGesture) {
  Start(2, 7, 2);
  // +50 for 10 blocks, 0 for 3, then -50 for 16.
  std::vector<int> moves;
  for (int block = 1; block <= 29; ++block) {
    const float up = block <= 10 ? 100.0f : 0.0f;
    const float down = block >= 14 ? 100.0f : 0.0f;
    moves.push_back(Block(0, up, 0, down).y);
  }
  std::vector<int> expected(29, 0);
  // Blocks count from 1 and the vector from 0.
  for (int block = 8; block <= 20; ++block) expected[block - 1] = -2;
  expected[28] = 2;
  EXPECT_EQ(moves, expected);
  EXPECT_EQ(form->Motion.DownMove, 1);
  EXPECT_TRUE(form->AbDownLED->Checked);
}

TEST_F(EEGCursor, JerkLeftRightStopsWhenTheDirectionLeavesItOut) {
  Start(2, 7, 1);
  for (int block = 0; block < 8; ++block) Block(100, 0, 0, 0);
  EXPECT_EQ(form->Motion.LeftMove, 1);
  EXPECT_TRUE(form->AbLeftLED->Checked);
  EXPECT_EQ(Block(0, 0, 0, 0), (ScreenPoint{-1, 0}));  // keeps moving
  // Switching to up/down ends the latched motion at the next block, without any opposite gesture.
  form->UpDown1Click(form.get());
  EXPECT_EQ(Block(0, 0, 0, 0), (ScreenPoint{0, 0}));
  EXPECT_FALSE(form->AbLeftLED->Checked);
  EXPECT_EQ(form->Motion.LRStopped, 1);
}

TEST_F(EEGCursor, AutoBalanceSettlesAndStaysInTheHandRange) {
  struct Case {
    float sensitivity, in2;
  };
  Settings.EEGCursorBalanceMode = 2;
  Settings.EEGCursorSensitivity = 1;
  Start(3, 7, 1);
  ASSERT_TRUE(form->Auto1->Checked);
  for (int block = 0; block < 40; ++block) Block(0, 100, 0, 0);
  // The settled pair agrees with the balance rule: 100 x 4.545 + 500 is about 954.5. The remaining
  // difference is small but not zero.
  EXPECT_NEAR(Settings.EEGCursorUpDnBalance, 954.545, 0.01);
  EXPECT_NEAR(form->UpDnDifference, 4.545, 0.01);
  EXPECT_EQ(form->UpDnPanel->GetColor(), clGreen);
  EXPECT_EQ(Settings.EEGCursorLRBalance, 500);  // zero inputs: 100 x 0 + 500

  // Where the balance loop has a gain above one it would swing ever wider.
  form->Cursor_Sensitivity_UpDown->Position = 25;
  // The test calls the click handler itself so that the position just assigned becomes the stored
  // sensitivity. 25 is the top of that range.
  form->Cursor_Sensitivity_UpDownClick(form.get(), btNext);
  for (int block = 0; block < 40; ++block) {
    Block(0, 10, 0, 0);
    // The limits are checked after every block, because a swing outside the range could be back
    // inside by the end of the loop.
    ASSERT_GE(Settings.EEGCursorUpDnBalance, 1);
    ASSERT_LE(Settings.EEGCursorUpDnBalance, 1000);
  }
  // Manual puts the hand-set balance back.
  form->Manual1Click(form.get());
  // The balance returns to 500, and the memo shows its distance from 500, hence "0".
  EXPECT_EQ(Settings.EEGCursorUpDnBalance, 500);
  EXPECT_EQ(form->UpDnMemo->Text, "0");
}

TEST_F(EEGCursor, ClicksOnceAfterTheDelayOfStillnessThatFollowsMotion) {
  Start(1, 7, 1);
  // The argument counts from 1 in steps of half a second: 1 is 500 ms, 2 is 1000 ms and 10 is 5000
  // ms. The matching menu item has index one less.
  form->ClickDelayItemClick(2);  // "1.0 Seconds"
  EXPECT_EQ(form->ClickTimer->Interval, 1000u);
  EXPECT_TRUE(form->ClickDelayItems[1]->Checked);
  EXPECT_FALSE(form->NoClick1->Checked);
  for (int block = 0; block < 3; ++block) Block(0, 100, 0, 0);
  EXPECT_FALSE(form->ClickTimer->Enabled);
  // The timer starts with the first still block after motion. Further still blocks alone do not
  // click while it is running.
  Block(0, 0, 0, 0);
  EXPECT_TRUE(form->ClickTimer->Enabled);
  Block(0, 0, 0, 0);
  EXPECT_TRUE(input.mouseFlags().empty());

  // The timer's handler is called directly, so no real second has to pass. It only ends the wait;
  // the click itself is sent by the next block, which is why the event count is taken in between.
  form->ClickTimer->OnTimer(form->ClickTimer);  // a second of stillness
  EXPECT_FALSE(form->ClickTimer->Enabled);
  const auto mark = input.events().size();
  Block(0, 0, 0, 0);
  EXPECT_EQ(input.mouseFlags(), (std::vector<uint32_t>{2, 4}));
  const auto& log = input.events();
  ASSERT_EQ(log.size(), mark + 2);
  // The fake clock advances only when slept on, so equal times prove that there was no sleep
  // between the two events.
  EXPECT_EQ(log[mark].time, log[mark + 1].time);  // no pause between press and release
  // One period of motion earns one click, so staying still any longer adds none.
  for (int block = 0; block < 5; ++block) Block(0, 0, 0, 0);
  EXPECT_EQ(input.mouseFlags().size(), 2u);
}

// The delay still runs and expires, but the missing motion since the show holds the click back.
TEST_F(EEGCursor, NoClickWithoutMotionSinceTheShow) {
  Settings.EEGCursorClickDelay = 1;
  Start(1, 7, 1);
  Block(0, 0, 0, 0);
  EXPECT_TRUE(form->ClickTimer->Enabled);
  EXPECT_EQ(form->ClickTimer->Interval, 500u);
  form->ClickTimer->OnTimer(form->ClickTimer);
  for (int block = 0; block < 3; ++block) Block(0, 0, 0, 0);
  EXPECT_TRUE(input.mouseFlags().empty());
  EXPECT_TRUE(input.actions().empty());
}

TEST_F(EEGCursor, ShowResetsTheStateAndPutsStoredValuesOnTheControls) {
  // The window is first brought into a running, latched state, so that the reset by the second
  // show has something to clear.
  Start(2, 7, 1);
  for (int block = 0; block < 8; ++block) Block(0, 100, 0, 0);
  ASSERT_EQ(form->Motion.UpMove, 1);
  Settings.EEGCursorSensitivity = 40;  // beyond the up-down's range
  // The set balance loses its fraction and replaces the working balance, so 250.7 becomes 250 and
  // the 3000 below is discarded. The memo then shows 250 - 500 = -250.
  Settings.EEGCursorUpDnBalanceSet = 250.7f;
  Settings.EEGCursorUpDnBalance = 3000;
  Settings.EEGCursorMoveMode = 1;
  Settings.EEGCursorDirection = 6;
  Settings.EEGCursorClickDelay = 10;
  form->Visible = false;
  form->Visible = true;

  EXPECT_EQ(form->CursorRun, 0);
  EXPECT_FALSE(form->AbRunLED->Checked);
  EXPECT_EQ(form->Motion.UpMove, 0);
  EXPECT_EQ(form->Motion.UpDnStopped, 1);
  EXPECT_EQ(form->UpRunCount, 0);
  // The value is limited in the store too, not only on the control: 40 becomes 25.
  EXPECT_EQ(Settings.EEGCursorSensitivity, 25);
  EXPECT_EQ(form->Sen_Memo->Text, "25");
  EXPECT_EQ(Settings.EEGCursorUpDnBalance, 250);
  EXPECT_EQ(form->UpDnMemo->Text, "-250");
  EXPECT_TRUE(form->Proportional1->Checked);
  EXPECT_FALSE(form->Jerk1->Checked);
  EXPECT_TRUE(form->LeftRight1->Checked);
  EXPECT_FALSE(form->Both1->Checked);
  EXPECT_TRUE(form->ClickDelayItems[9]->Checked);
  EXPECT_EQ(form->ClickTimer->Interval, 5000u);
  EXPECT_TRUE(form->Manual1->Checked);
  EXPECT_EQ(Block(0, 100, 0, 0), (ScreenPoint{0, 0}));  // inactive until START
}

TEST_F(EEGCursor, MovesTheTrainingBallWhileItIsShown) {
  TBallForm ball(nullptr);
  // The cursor window reaches the ball through this global. It points at a local object here, so
  // it is cleared at the end, before that object is destroyed.
  BallForm = &ball;
  Start(3, 7, 1);
  ball.SetBounds(0, 0, 436, 350);
  Block(0, 100, 0, 0);
  EXPECT_EQ(ball.AbBallLED->Top, ball.BallCentreTop);  // hidden: not moved
  form->Ball1Click(form.get());
  ASSERT_TRUE(ball.Visible);
  Block(0, 100, 0, 0);
  // The difference of 50 moves the ball 50 pixels up from its centre. The block fed while the ball
  // was hidden leaves no trace.
  EXPECT_EQ(ball.AbBallLED->Top, ball.BallCentreTop - 50);
  EXPECT_EQ(ball.AbBallLED->Left, ball.BallCentreLeft);
  BallForm = nullptr;
}

}  // namespace
