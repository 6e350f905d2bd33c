/*
 * Places the ball at an offset from the window's centre. LayOut computes and stores the ball's
 * resting position on each show and resize, and MoveBall starts from that stored position rather
 * than from where the ball last was, so offsets never add up from call to call. BallDirection, set
 * by the direction menu items, decides which of MoveBall's six inputs count.
 */
#include "settings/BallForm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "dsp/NumericConvert.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/CursorMotion.h"

TBallForm* BallForm = nullptr;

namespace {

constexpr const char* kDirectionItems[7] = {"UP1",     "DownOnly1",  "LeftOnly1", "RightOnly1",
                                            "UpDown1", "LeftRight1", "Both1"};
constexpr std::int32_t kBoth = 7;
// The width the window was laid out for; a show scales it to that again.
constexpr int kDesignWidth = 436;

}  // namespace

TBallForm::TBallForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormResize);
  VARELIUM_BIND_HANDLER(Close1Click);
  for (std::int32_t n = 1; n <= 7; ++n) {
    const std::string name = kDirectionItems[n - 1];
    Bind(name + "Click", std::function<void(TObject*)>([this, n](TObject*) { DirectionClick(n); }));
    BindComponent(name, DirectionItems[n - 1]);
  }
  VARELIUM_BIND(AbBallLED);
  VARELIUM_BIND(VertLinePanel);
  VARELIUM_BIND(HorzLinePanel);
  LoadFormResource("TBallForm");
}

void TBallForm::LayOut() {
  const int w = Width;
  // The line goes 40 above the middle of the height and the ball's top edge 25 above the line; for
  // a height of 400 that is a ball top of 135 and a line at 160.
  const int h = Height;
  BallCentreTop = h / 2 - 65;
  BallCentreLeft = w / 2 - 20;
  AbBallLED->Top = BallCentreTop;
  AbBallLED->Left = BallCentreLeft;
  VertLinePanel->Left = w / 2;
  VertLinePanel->Height = h - 40;
  HorzLinePanel->Width = w;
  HorzLinePanel->Top = h / 2 - 40;
}

void TBallForm::FormShow(TObject*) {
  // Scaling changes Width, so it has to come before LayOut, which reads it.
  ScaleBy(kDesignWidth, Width);
  LayOut();
  DirectionClick(kBoth);
}

void TBallForm::FormResize(TObject*) { LayOut(); }

void TBallForm::Close1Click(TObject*) { Visible = false; }

// n must be 1 to 7, since it indexes the item array unchecked.
void TBallForm::DirectionClick(std::int32_t n) {
  BallDirection = n;
  CheckOnly(DirectionItems[n - 1], DirectionItems);
}

namespace {

// centre + trunc(offset), kept within the 16-bit range of window
// coordinates: an input far out of range puts the ball far outside the
// window instead of overflowing the control's geometry.
int Offset(int centre, float offset) {
  // The fraction is dropped before adding: centre 200 with offset -12.7 gives 188.
  return std::clamp(TruncToInt(centre + std::trunc(double(offset))), -32768, 32767);
}

}  // namespace

// Top and Left grow downward and to the right, so up, left and the two differences are subtracted,
// while down and right are added. An axis the direction leaves out returns to its centre.
void TBallForm::MoveBall(float upDn, float lr, float left, float up, float right, float down) {
  int top = BallCentreTop;
  int leftEdge = BallCentreLeft;
  switch (BallDirection) {
    case 1:
      top = Offset(BallCentreTop, -up);
      break;
    case 2:
      top = Offset(BallCentreTop, down);
      break;
    case 3:
      leftEdge = Offset(BallCentreLeft, -left);
      break;
    case 4:
      leftEdge = Offset(BallCentreLeft, right);
      break;
    case 5:
      top = Offset(BallCentreTop, -upDn);
      break;
    case 6:
      leftEdge = Offset(BallCentreLeft, -lr);
      break;
    case kBoth:
      top = Offset(BallCentreTop, -upDn);
      leftEdge = Offset(BallCentreLeft, -lr);
      break;
    default:
      return;
  }
  AbBallLED->Top = top;
  AbBallLED->Left = leftEdge;
}
