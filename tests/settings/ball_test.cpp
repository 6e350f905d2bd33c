// The training ball: its place at rest, the seven directions and a show's
// reset.
#include <memory>

#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/BallForm.h"
#include "tests/settings/cursor_support.h"

namespace {

class TrainingBall : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    ball = std::make_unique<TBallForm>(nullptr);
    // The pixel positions expected below depend on this size.
    ball->SetBounds(0, 0, 436, 350);
    ball->Visible = true;
  }
  std::unique_ptr<TBallForm> ball;
};

TEST_F(TrainingBall, RestsAtTheCentreOfTheCross) {
  EXPECT_EQ(ball->AbBallLED->Top, 110);
  EXPECT_EQ(ball->AbBallLED->Left, 198);
  EXPECT_EQ(ball->AbBallLED->Width, 43);
  EXPECT_EQ(ball->AbBallLED->Height, 39);
  EXPECT_EQ(ball->VertLinePanel->Left, 218);
  EXPECT_EQ(ball->VertLinePanel->Height, 310);
  EXPECT_EQ(ball->HorzLinePanel->Top, 135);
  EXPECT_EQ(ball->HorzLinePanel->Width, 436);
}

// Each offset loses its fraction and is applied to the rest position (top 110, left 198), not to
// the last one. Direction 1 gives 110 - 20 = 90, direction 3 gives 198 - 5 = 193, and direction 6
// subtracts a negative value: 198 + 12 = 210.
TEST_F(TrainingBall, EachDirectionMovesByItsInputs) {
  struct Case {
    std::int32_t direction;
    int top, left;
  };
  // upDn 30.7, lr -12.2, left 5.9, up 20.5, right 7.2, down 50
  const Case cases[] = {{1, 90, 198}, {2, 160, 198}, {3, 110, 193}, {4, 110, 205},
                        {5, 80, 198}, {6, 110, 210}, {7, 80, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    ball->DirectionClick(c.direction);
    // Directions count from 1 and the menu items from 0.
    EXPECT_TRUE(ball->DirectionItems[c.direction - 1]->Checked);
    ball->MoveBall(30.7f, -12.2f, 5.9f, 20.5f, 7.2f, 50.0f);
    EXPECT_EQ(ball->AbBallLED->Top, c.top);
    EXPECT_EQ(ball->AbBallLED->Left, c.left);
  }
  ball->BallDirection = 9;  // any other value leaves the ball
  ball->MoveBall(100, 100, 100, 100, 100, 100);
  EXPECT_EQ(ball->AbBallLED->Top, 80);
}

TEST_F(TrainingBall, ResizeRecentresAndAShowReturnsToBoth) {
  ball->DirectionClick(1);
  ball->MoveBall(0, 0, 0, 40, 0, 0);
  // The window grows by 100 both ways, so the centre moves by 50: 110 to 160 and 198 to 248. The
  // earlier offset is dropped.
  ball->SetBounds(0, 0, 536, 450);
  EXPECT_EQ(ball->AbBallLED->Top, 160);
  EXPECT_EQ(ball->AbBallLED->Left, 248);
  ball->MoveBall(0, 0, 0, 40, 0, 0);
  EXPECT_EQ(ball->AbBallLED->Top, 120);

  ball->Close1Click(ball.get());
  EXPECT_FALSE(ball->Visible);
  // Closing only hides the window, so the same object is shown again, now with direction 7.
  ball->Visible = true;
  EXPECT_EQ(ball->BallDirection, 7);
  EXPECT_TRUE(ball->DirectionItems[6]->Checked);
  EXPECT_FALSE(ball->DirectionItems[0]->Checked);
  // The show scaled the window back to the width it was laid out for.
  EXPECT_NEAR(ball->Width, 436, 2);
}

TEST_F(TrainingBall, AnInputFarOutOfRangePutsTheBallFarOutside) {
  ball->DirectionClick(7);
  // Neither value fits a 32-bit integer, and converting it directly would be undefined in C++. The
  // position must be limited first, to -32768 and 32767.
  ball->MoveBall(3e9f, -1e30f, 0, 0, 0, 0);
  EXPECT_EQ(ball->AbBallLED->Top, -32768);
  EXPECT_EQ(ball->AbBallLED->Left, 32767);
}

}  // namespace
