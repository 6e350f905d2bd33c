/*
 * Steers the mouse pointer from four input signals. While the cursor runs, ProcessBlock weighs
 * every sample into an up-down and a left-right difference, and the values left by the last sample
 * drive the READY panels, the ball and one pointer step in the chosen move mode. The step sets the
 * flags in Motion, from which the delayed click tells movement from rest. The menu and up-down
 * handlers write straight to Settings, which the next block reads, and FormShow calls those same
 * handlers to bring the window in line with the stored settings.
 */
#include "settings/EEGCursorForm.h"

#include <algorithm>
#include <array>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "settings/BallForm.h"

TEEGCursorForm* EEGCursorForm = nullptr;

namespace {

// The READY panels are green while a difference lies strictly inside this.
constexpr float kReadyLimit = 40;
// A "Jerk" gesture fires on the eighth consecutive block beyond a threshold.
constexpr std::int32_t kJerkBlocks = 7;
// The Auto balance is kept where a hand-set balance may lie: unclamped, a
// high sensitivity makes it oscillate with growing swings.
constexpr float kLowestBalance = 1;
constexpr float kHighestBalance = 1000;

enum MoveMode : std::int32_t { kContinuous = 1, kJerk = 2, kNoCursorMove = 3 };
enum Direction : std::int32_t { kUpDown = 5, kLeftRight = 6, kBoth = 7 };

// Keeps a stored value inside the control's own range; the handler called afterwards stores the
// result back.
void SetClamped(TUpDown* upDown, std::int32_t value) {
  upDown->Position = std::clamp(value, upDown->GetMin(), upDown->GetMax());
}

}  // namespace

TEEGCursorForm::TEEGCursorForm(TComponent* Owner) : TCursorControlsForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(StartCursorBtnClick);
  VARELIUM_BIND_HANDLER(StopCursorBtnClick);
  VARELIUM_BIND_HANDLER(Close1Click);
  VARELIUM_BIND_HANDLER(Ball1Click);
  VARELIUM_BIND_HANDLER(Proportional1Click);
  VARELIUM_BIND_HANDLER(Jerk1Click);
  VARELIUM_BIND_HANDLER(NoCursorMove1Click);
  VARELIUM_BIND_HANDLER(NoClick1Click);
  // Each handler captures its own n by value, so one method serves all ten delay items.
  for (int n = 1; n <= 10; ++n) {
    const std::string name = ClickDelayItemName(n, "Seconds1");
    Bind(name + "Click",
         std::function<void(TObject*)>([this, n](TObject*) { ClickDelayItemClick(n); }));
    BindComponent(name, ClickDelayItems[n - 1]);
  }
  VARELIUM_BIND_HANDLER(ClickTimerTimer);
  VARELIUM_BIND_HANDLER(UpDown1Click);
  VARELIUM_BIND_HANDLER(LeftRight1Click);
  VARELIUM_BIND_HANDLER(Both1Click);
  VARELIUM_BIND_HANDLER(Manual1Click);
  VARELIUM_BIND_HANDLER(Auto1Click);
  VARELIUM_BIND_HANDLER(UpDn_Bal_UpDownClick);
  VARELIUM_BIND_HANDLER(LR_Bal_UpDownClick);
  VARELIUM_BIND_HANDLER(CurSpeed_UpDownClick);
  VARELIUM_BIND_HANDLER(Cursor_Sensitivity_UpDownClick);
  VARELIUM_BIND(Cursor_Sensitivity_UpDown);
  VARELIUM_BIND(CurSpeed_UpDown);
  VARELIUM_BIND(UpDn_Bal_UpDown);
  VARELIUM_BIND(LR_Bal_UpDown);
  VARELIUM_BIND(Sen_Memo);
  VARELIUM_BIND(Speed_Memo);
  VARELIUM_BIND(UpDnMemo);
  VARELIUM_BIND(LRMemo);
  VARELIUM_BIND(ClickTimer);
  VARELIUM_BIND(UpDnTimer);
  VARELIUM_BIND(LR_Timer);
  VARELIUM_BIND(NoClick1);
  VARELIUM_BIND(Proportional1);
  VARELIUM_BIND(Jerk1);
  VARELIUM_BIND(NoCursorMove1);
  VARELIUM_BIND(UpDown1);
  VARELIUM_BIND(LeftRight1);
  VARELIUM_BIND(Both1);
  VARELIUM_BIND(Auto1);
  VARELIUM_BIND(Manual1);
  // Comes last, after the names of the handlers and controls have been registered for the layout
  // to refer to.
  LoadFormResource("TEEGCursorForm");
}

// --- the feed -----------------------------------------------------------------

void TEEGCursorForm::WeighSample(float in1, float in2, float in3, float in4) {
  const float s = Settings.EEGCursorSensitivity;
  const float lr = Settings.EEGCursorLRBalance;
  const float ud = Settings.EEGCursorUpDnBalance;
  // A balance runs up to 1000 and splits the weight between two opposite inputs, 500 being even.
  // With sensitivity 2, a left-right balance of 600 and 100 on both inputs, left is 100 * 2 * 0.4
  // = 80 and right 100 * 2 * 0.6 = 120, a difference of -40.
  const float left = static_cast<float>(in1 * s * (1000 - lr) * 0.001);
  const float up = static_cast<float>(in2 * s * (1000 - ud) * 0.001);
  const float right = static_cast<float>(in3 * s * 0.001 * lr);
  const float down = static_cast<float>(in4 * s * 0.001 * ud);
  UpDnDifference = up - down;
  LRDifference = left - right;
  // Mode 2 is the Auto balance: each sample adds a tenth of its difference to a running average
  // that keeps nine tenths of its old value.
  if (Settings.EEGCursorBalanceMode == 2) {
    SmoothedUpDn = static_cast<float>(0.1 * UpDnDifference + 0.9 * SmoothedUpDn);
    SmoothedLR = static_cast<float>(0.1 * LRDifference + 0.9 * SmoothedLR);
    // A smoothed difference of 1.5 gives 650. That weakens up and strengthens down, pulling the
    // difference back toward zero. The new balance applies from the next sample, as this one has
    // already been weighed. A smoothed value of 10 would give 1500 and is held at 1000.
    Settings.EEGCursorUpDnBalance =
        std::clamp(100 * SmoothedUpDn + 500, kLowestBalance, kHighestBalance);
    Settings.EEGCursorLRBalance =
        std::clamp(100 * SmoothedLR + 500, kLowestBalance, kHighestBalance);
  }
  // Kept for the ball, whose one-way directions use a single weighted input instead of a
  // difference.
  LastLeft = left;
  LastUp = up;
  LastRight = right;
  LastDown = down;
}

void TEEGCursorForm::ProcessBlock(const float* In1, const float* In2, const float* In3,
                                  const float* In4, std::int32_t, std::int32_t count) {
  if (CursorRun == 0) return;
  // Each sample overwrites the differences, so only the last one decides this block's movement;
  // earlier samples count through the Auto average alone. The order matters there, because each
  // sample uses the balance left by the one before.
  for (std::int32_t i = 0; i < count; ++i) WeighSample(In1[i], In2[i], In3[i], In4[i]);
  ShowReady(LRPanel, LRDifference, kReadyLimit);
  ShowReady(UpDnPanel, UpDnDifference, kReadyLimit);
  // Independent of the move mode, so the ball can be used for training while the pointer stays
  // still.
  if (BallForm != nullptr && BallForm->Visible)
    BallForm->MoveBall(UpDnDifference, LRDifference, LastLeft, LastUp, LastRight, LastDown);
  switch (Settings.EEGCursorMoveMode) {
    case kContinuous:
      ContinuousStep();
      break;
    case kJerk:
      JerkStep();
      break;
    case kNoCursorMove:
      // Cleared flags make Moving() false, so the delayed click below treats this mode as rest.
      Motion.UpMove = Motion.DownMove = Motion.LeftMove = Motion.RightMove = 0;
      for (TAbLED* led : {AbUpLED, AbDownLED, AbLeftLED, AbRightLED}) led->Checked = false;
      break;
    default:
      break;
  }
  // Has to follow the mode's step, since it judges movement by the flags that step has just set.
  // Delay 0 means no automatic click.
  if (Settings.EEGCursorClickDelay > 0)
    DelayedClickStep(Motion.Moving(), ClickReady, ClickArmed, ClickTimer);
  Application->BringToFront();
}

// Moves the pointer once per block on each axis whose difference is beyond a threshold. With
// thresholds of 40 and -40, a difference of 55 moves up by the speed and 10 stops the axis. At
// exactly 40 no branch applies: the pointer stays, but the flags and LEDs keep their last state.
void TEEGCursorForm::ContinuousStep() {
  const std::int32_t direction = Settings.EEGCursorDirection;
  const int speed = Settings.EEGCursorSpeed;
  // The two axes are tested separately, so with both enabled a block can move the pointer
  // diagonally.
  if (direction == kBoth || direction == kUpDown) {
    if (UpDnDifference > UpThreshold) {
      Motion.UpMove = 1;
      Motion.DownMove = 0;
      MovePointer(PointerDirection::Up, speed, Arrows());
    } else if (UpDnDifference < DownThreshold) {
      Motion.DownMove = 1;
      Motion.UpMove = 0;
      MovePointer(PointerDirection::Down, speed, Arrows());
    } else if (UpDnDifference > DownThreshold && UpDnDifference < UpThreshold) {
      Motion.UpMove = Motion.DownMove = 0;
      AbUpLED->Checked = AbDownLED->Checked = false;
    }
  }
  if (direction == kBoth || direction == kLeftRight) {
    if (LRDifference > LeftThreshold) {
      Motion.LeftMove = 1;
      Motion.RightMove = 0;
      MovePointer(PointerDirection::Left, speed, Arrows());
    } else if (LRDifference < RightThreshold) {
      Motion.RightMove = 1;
      Motion.LeftMove = 0;
      MovePointer(PointerDirection::Right, speed, Arrows());
    } else if (LRDifference > RightThreshold && LRDifference < LeftThreshold) {
      Motion.LeftMove = Motion.RightMove = 0;
      AbLeftLED->Checked = AbRightLED->Checked = false;
    }
  }
}

namespace {

// One half of a "Jerk" axis: a block beyond the threshold counts while the
// axis's lockout is clear, and the eighth in a row is a gesture; a block
// inside the threshold also clears the lockout.
void JerkHalf(bool beyond, const GestureSide& side) {
  if (!beyond) side.lockout->Enabled = false;
  // The count must pass kJerkBlocks, so seven blocks in a row do nothing yet; one block inside the
  // threshold starts it again from zero.
  CountGesture(beyond, kJerkBlocks, side);
}

}  // namespace

void TEEGCursorForm::JerkStep() {
  const std::int32_t direction = Settings.EEGCursorDirection;
  CursorMotion& m = Motion;
  if (direction == kBoth || direction == kUpDown) {
    // Both halves share the axis's stopped flag and timer but swap the move flags and run counts,
    // so that "toward" in one call is "opposite" in the other. Keep the two argument lists
    // mirrored when changing either.
    JerkHalf(UpDnDifference > UpThreshold,
             {m.UpDnStopped, m.UpMove, m.DownMove, UpRunCount, DownRunCount, UpDnTimer});
    JerkHalf(UpDnDifference < DownThreshold,
             {m.UpDnStopped, m.DownMove, m.UpMove, DownRunCount, UpRunCount, UpDnTimer});
  } else {
    // An axis left out of the direction is marked stopped, which makes StepPointer put out its
    // arrows. When it is chosen again, its first gesture starts movement.
    m.UpMove = m.DownMove = 0;
    m.UpDnStopped = 1;
  }
  if (direction == kBoth || direction == kLeftRight) {
    JerkHalf(LRDifference < RightThreshold,
             {m.LRStopped, m.RightMove, m.LeftMove, RightRunCount, LeftRunCount, LR_Timer});
    JerkHalf(LRDifference > LeftThreshold,
             {m.LRStopped, m.LeftMove, m.RightMove, LeftRunCount, RightRunCount, LR_Timer});
  } else {
    m.LeftMove = m.RightMove = 0;
    m.LRStopped = 1;
  }
  // Runs on every block, not only on a gesture: an axis once started keeps moving until a gesture
  // or a direction change stops it.
  StepPointer(m, Settings.EEGCursorSpeed, Arrows());
}

// --- window handlers ------------------------------------------------------------

void TEEGCursorForm::FormShow(TObject*) {
  // Showing the window leaves the cursor stopped until START is clicked, with no motion, counts or
  // armed click carried over from an earlier session.
  CursorRun = 0;
  AbRunLED->Checked = false;
  Motion = CursorMotion{};
  UpRunCount = DownRunCount = LeftRunCount = RightRunCount = 0;
  UpThreshold = LeftThreshold = 40;
  DownThreshold = RightThreshold = -40;
  ClickReady = 0;
  ClickArmed = 0;
  // For each up-down the position is set first and its handler called next, so the setting and the
  // memo take the clamped whole number.
  SetClamped(Cursor_Sensitivity_UpDown, TruncToInt(Settings.EEGCursorSensitivity));
  Cursor_Sensitivity_UpDownClick(this, btNext);
  SetClamped(CurSpeed_UpDown, Settings.EEGCursorSpeed);
  CurSpeed_UpDownClick(this, btNext);
  // Loads the hand-set balance, not the working one, which Auto overwrites with every sample.
  SetClamped(UpDn_Bal_UpDown, TruncToInt(Settings.EEGCursorUpDnBalanceSet));
  UpDn_Bal_UpDownClick(this, btNext);
  SetClamped(LR_Bal_UpDown, TruncToInt(Settings.EEGCursorLRBalanceSet));
  LR_Bal_UpDownClick(this, btNext);
  const std::int32_t delay = Settings.EEGCursorClickDelay;
  if (delay == 0) NoClick1Click(this);
  // The range check protects the item array; a stored delay outside 0 to 10 leaves the menu and
  // the timer interval unchanged.
  if (delay >= 1 && delay <= 10) ClickDelayItemClick(delay);
  switch (Settings.EEGCursorMoveMode) {
    case kContinuous:
      Proportional1Click(this);
      break;
    case kJerk:
      Jerk1Click(this);
      break;
    case kNoCursorMove:
      NoCursorMove1Click(this);
      break;
    default:
      break;
  }
  switch (Settings.EEGCursorDirection) {
    case kUpDown:
      UpDown1Click(this);
      break;
    case kLeftRight:
      LeftRight1Click(this);
      break;
    case kBoth:
      Both1Click(this);
      break;
    default:
      break;
  }
  // Follows the balance controls, because Manual1Click reads their positions again. A stored mode
  // other than 2 becomes manual and is saved as 1.
  if (Settings.EEGCursorBalanceMode == 2)
    Auto1Click(this);
  else
    Manual1Click(this);
}

// Closing also stops the cursor, so blocks that still arrive no longer move the pointer.
void TEEGCursorForm::FormClose(TObject* Sender, TCloseAction&) { StopCursorBtnClick(Sender); }

void TEEGCursorForm::StartCursorBtnClick(TObject*) {
  CursorRun = 1;
  AbRunLED->Checked = true;
}

void TEEGCursorForm::StopCursorBtnClick(TObject*) {
  // ProcessBlock returns at once from here on. The motion flags and run counts stay as they are;
  // FormShow resets them.
  CursorRun = 0;
  AbRunLED->Checked = false;
}

void TEEGCursorForm::Close1Click(TObject*) { Visible = false; }

void TEEGCursorForm::Ball1Click(TObject*) {
  if (BallForm != nullptr) BallForm->Visible = true;
}

// The stored mode takes effect with the next block, and the menu keeps exactly one of the three
// items checked.
void TEEGCursorForm::ChooseMoveMode(TMenuItem* item, std::int32_t mode) {
  CheckOnly(item, {Proportional1, Jerk1, NoCursorMove1});
  Settings.EEGCursorMoveMode = mode;
}

void TEEGCursorForm::Proportional1Click(TObject*) { ChooseMoveMode(Proportional1, kContinuous); }
void TEEGCursorForm::Jerk1Click(TObject*) { ChooseMoveMode(Jerk1, kJerk); }
void TEEGCursorForm::NoCursorMove1Click(TObject*) { ChooseMoveMode(NoCursorMove1, kNoCursorMove); }

void TEEGCursorForm::ChooseDirection(TMenuItem* item, std::int32_t direction) {
  CheckOnly(item, {UpDown1, LeftRight1, Both1});
  Settings.EEGCursorDirection = direction;
}

void TEEGCursorForm::UpDown1Click(TObject*) { ChooseDirection(UpDown1, kUpDown); }
void TEEGCursorForm::LeftRight1Click(TObject*) { ChooseDirection(LeftRight1, kLeftRight); }
void TEEGCursorForm::Both1Click(TObject*) { ChooseDirection(Both1, kBoth); }

void TEEGCursorForm::NoClick1Click(TObject*) {
  // NoClick1 is not in the array, so this unchecks all ten delay items and the next line has to
  // check NoClick1 itself.
  CheckOnly(NoClick1, ClickDelayItems);
  NoClick1->Checked = true;
  Settings.EEGCursorClickDelay = 0;
}

// n must be 1 to 10, as it indexes the items.
void TEEGCursorForm::ClickDelayItemClick(int n) {
  TMenuItem* item = ClickDelayItems[n - 1];
  CheckOnly(item, ClickDelayItems);
  NoClick1->Checked = false;
  Settings.EEGCursorClickDelay = n;
  // In milliseconds: item 3 waits 1500, item 10 waits 5000.
  ClickTimer->Interval = 500 * n;
}

// Makes the timer fire once per start. It only sets the ready flag; the click itself is sent by
// DelayedClickStep on the next block in which nothing moves.
void TEEGCursorForm::ClickTimerTimer(TObject*) {
  ClickTimer->Enabled = false;
  ClickReady = 1;
}

void TEEGCursorForm::Manual1Click(TObject*) {
  Manual1->Checked = true;
  Auto1->Checked = false;
  Settings.EEGCursorBalanceMode = 1;
  // Both handlers run again to replace the working balances Auto left behind with the positions
  // set by hand.
  UpDn_Bal_UpDownClick(this, btNext);
  LR_Bal_UpDownClick(this, btNext);
}

void TEEGCursorForm::Auto1Click(TObject*) {
  Manual1->Checked = false;
  Auto1->Checked = true;
  Settings.EEGCursorBalanceMode = 2;
  // The averages restart at 1 rather than at what an earlier Auto run left. A first difference of
  // 0 then gives 0.9 and a balance of 590.
  SmoothedLR = SmoothedUpDn = 1.0f;
}

void TEEGCursorForm::UpDn_Bal_UpDownClick(TObject*, TUDBtnType) {
  // Sets the working and the hand-set balance together. In Auto mode the next sample replaces the
  // working one, while the hand-set one stays for a return to Manual.
  Settings.EEGCursorUpDnBalance = Settings.EEGCursorUpDnBalanceSet = UpDn_Bal_UpDown->Position;
  // Shown relative to the even split: position 500 reads 0 and 650 reads 150.
  UpDnMemo->Text = FloatToStr(Settings.EEGCursorUpDnBalance - 500);
}

void TEEGCursorForm::LR_Bal_UpDownClick(TObject*, TUDBtnType) {
  Settings.EEGCursorLRBalance = Settings.EEGCursorLRBalanceSet = LR_Bal_UpDown->Position;
  LRMemo->Text = FloatToStr(Settings.EEGCursorLRBalance - 500);
}

void TEEGCursorForm::CurSpeed_UpDownClick(TObject*, TUDBtnType) {
  // The pixels moved per block and axis, so the pointer's pace also depends on how often blocks
  // arrive.
  Settings.EEGCursorSpeed = CurSpeed_UpDown->Position;
  Speed_Memo->Text = IntToStr(Settings.EEGCursorSpeed);
}

void TEEGCursorForm::Cursor_Sensitivity_UpDownClick(TObject*, TUDBtnType) {
  Settings.EEGCursorSensitivity = Cursor_Sensitivity_UpDown->Position;
  Sen_Memo->Text = IntToStr(Cursor_Sensitivity_UpDown->Position);
}
