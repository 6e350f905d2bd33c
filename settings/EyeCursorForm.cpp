/*
 * Turns two eye channels into pointer motion and clicks. ProcessBlock passes each sample to
 * DetectSample, which updates the baselines, gesture counts and blink pulse, then calls EndOfBlock
 * once to judge the pulse, click and step the pointer. The detector values live in the
 * program-wide EyeDetectorState, while blink pairing, click readiness and thresholds are members
 * of the form. CursorRun gates the feed, and UpDnTimer and LR_Timer act as lockouts for their axes
 * while enabled.
 */
#include "settings/EyeCursorForm.h"

#include <algorithm>

#include "model/SettingsStore.h"
#include "model/StartValue.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "settings/EyeDetectorState.h"

TEyeCursorForm* EyeCursorForm = nullptr;
EyeDetectorValues EyeDetectorState;
// Nothing here reads this constant; the explicit instantiation alone creates it for
// EyeDetectorState, so the line must not be dropped as unused.
template const bool EnteredInStateReset<EyeDetectorState>;

namespace {

// The READY panels are green while a baseline lies strictly inside this.
constexpr float kReadyLimit = 25;
// Samples a gesture condition must hold beyond: up, right and left; down.
constexpr std::int32_t kGestureSamples = 50;
constexpr std::int32_t kDownGestureSamples = 60;
// A blink is a pulse of 6 to 34 samples; the second must end within 150
// samples of the first one's start.
constexpr std::int32_t kShortestBlink = 5;
constexpr std::int32_t kLongestBlink = 35;
constexpr std::int32_t kBlinkWindowSamples = 150;
// The immediate click holds the button this long.
constexpr std::uint32_t kClickPressMs = 100;

// FormShow follows this with the control's click handler, which stores the position, so a setting
// outside the control's range is replaced by the nearest limit.
void SetClamped(TUpDown* upDown, std::int32_t value) {
  upDown->Position = std::clamp(value, upDown->GetMin(), upDown->GetMax());
}

}  // namespace

TEyeCursorForm::TEyeCursorForm(TComponent* Owner) : TCursorControlsForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(StartCursorBtnClick);
  VARELIUM_BIND_HANDLER(StopCursorBtnClick);
  VARELIUM_BIND_HANDLER(Exit1Click);
  VARELIUM_BIND_HANDLER(UpDnTimerTimer);
  VARELIUM_BIND_HANDLER(LR_TimerTimer);
  VARELIUM_BIND_HANDLER(ClickTimerTimer);
  VARELIUM_BIND_HANDLER(Immediate1Click);
  for (int n = 1; n <= 10; ++n) {
    const std::string name = ClickDelayItemName(n, "Sec");
    Bind(name + "Click",
         std::function<void(TObject*)>([this, n](TObject*) { ClickDelayItemClick(n); }));
    BindComponent(name, ClickDelayItems[n - 1]);
  }
  VARELIUM_BIND_HANDLER(Eye_Cursor_Sens_UpDownClick);
  VARELIUM_BIND_HANDLER(EyeCurSpeed_UpDownClick);
  VARELIUM_BIND(Eye_Cursor_Sens_UpDown);
  VARELIUM_BIND(EyeCurSpeed_UpDown);
  VARELIUM_BIND(Eye_Sen_Memo);
  VARELIUM_BIND(Eye_Speed_Memo);
  VARELIUM_BIND(UpDnTimer);
  VARELIUM_BIND(LR_Timer);
  VARELIUM_BIND(ClickTimer);
  VARELIUM_BIND(Immediate1);
  LoadFormResource("TEyeCursorForm");
}

// --- the feed -----------------------------------------------------------------

bool TEyeCursorForm::DetectSample(float in1, float in2) {
  EyeDetectorValues& d = EyeDetectorState;
  CursorMotion& m = d.Motion;
  const float s = static_cast<float>(Settings.EyeCursorSensitivity);
  const float x1 = s * in1;
  const float x2 = s * in2;
  // The baseline moves 0.5% of the way to each sample before the comparisons below. It also
  // follows a held deviation: after a step from 0 to -100, the distance stays above 40 for about
  // 182 samples, which bounds how long a gesture can last.
  d.Baseline1 = static_cast<float>(0.005 * x1 + 0.995 * d.Baseline1);
  d.Baseline2 = static_cast<float>(0.005 * x2 + 0.995 * d.Baseline2);
  const float b1 = d.Baseline1;
  const float b2 = d.Baseline2;

  // A blink and an upward gaze share this deflection and differ in duration: a blink must end
  // before kLongestBlink (35) samples, while the gesture needs more than 50.
  const bool up = x1 < b1 - UpThreshold && x2 < b2 - UpThreshold;
  CountGesture(up, kGestureSamples,
               {m.UpDnStopped, m.UpMove, m.DownMove, d.UpRunCount, d.DownRunCount, UpDnTimer});
  CountGesture(x1 > b1 + DownThreshold && x2 > b2 + DownThreshold, kDownGestureSamples,
               {m.UpDnStopped, m.DownMove, m.UpMove, d.DownRunCount, d.UpRunCount, UpDnTimer});
  // Sideways gestures move the channels in opposite directions, but only the falling one must pass
  // a threshold; the rising one need only be above its baseline.
  CountGesture(x1 > b1 && x2 < b2 - RightThreshold, kGestureSamples,
               {m.LRStopped, m.RightMove, m.LeftMove, d.RightRunCount, d.LeftRunCount, LR_Timer});
  CountGesture(x1 < b1 - LeftThreshold && x2 > b2, kGestureSamples,
               {m.LRStopped, m.LeftMove, m.RightMove, d.LeftRunCount, d.RightRunCount, LR_Timer});

  if (up && !UpDnTimer->Enabled) {
    d.BlinkActive = 1;
    // A second pulse finds the window already open and its count running, so the limit is measured
    // from the first pulse's start.
    if (d.BlinkLength == 0) d.BlinkWindow = 1;  // a new pulse opens the window
    d.BlinkOn = 1;
    ++d.BlinkLength;
  }
  // The count advances only while the window is open, and the opening sample counts as 1. Sample
  // 151 closes the window and forgets the first blink.
  if (d.BlinkWindow == 1 && ++d.BlinkWindowCount > kBlinkWindowSamples) {
    d.BlinkWindowCount = 0;
    d.BlinkWindow = 0;
    FirstBlink = 0;
  }
  // Unlike the strict test for up, this includes equality: a sample exactly on the threshold
  // neither lengthens the pulse nor ends it.
  const bool blinkPosition = x1 <= b1 - UpThreshold && x2 <= b2 - UpThreshold;
  if (!blinkPosition) d.BlinkOn = 0;
  return blinkPosition;
}

void TEyeCursorForm::EndOfBlock() {
  EyeDetectorValues& d = EyeDetectorState;
  // Only a finished pulse counts, hence BlinkOn == 0. A pulse of 20 samples passes, one of 5 or 35
  // does not.
  if (d.BlinkLength > kShortestBlink && d.BlinkLength < kLongestBlink && d.BlinkOn == 0 &&
      d.BlinkActive == 1) {
    if (FirstBlink == 0) {
      FirstBlink = 1;
      d.BlinkActive = 0;
    } else if (d.BlinkWindow == 1) {
      SecondBlink = 1;
      UpDnTimer->Enabled = true;  // the vertical gestures rest for a while
      // The blinks also fed the up count; clearing it keeps those samples from counting toward a
      // later gesture.
      d.UpRunCount = d.DownRunCount = 0;
    }
  }
  // A pulse still in progress at the block's end keeps its length and continues in the next block.
  if (d.BlinkOn == 0) d.BlinkLength = 0;  // a pulse too short or too long is forgotten
  if (FirstBlink == 1 && SecondBlink == 1) d.ClickRequest = 1;
  if (d.ClickRequest == 1) {
    FirstBlink = SecondBlink = 0;
    d.BlinkActive = d.BlinkWindow = 0;
    d.BlinkWindowCount = 0;
    AbClickLED->Checked = true;
    d.ClickRequest = 0;
    // In mode 2 a double blink only lights the LED at this point; the delayed click is handled by
    // DelayedClickStep below.
    if (Settings.EyeCursorClickMode == 1) SendLeftClick(kClickPressMs);
  } else {
    AbClickLED->Checked = false;
  }
  if (Settings.EyeCursorClickMode == 2)
    DelayedClickStep(d.Motion.Moving(), ClickReady, ClickArmed, ClickTimer);
  // The pointer is stepped once per block, so the block length affects its pace as well as
  // EyeCursorSpeed.
  StepPointer(d.Motion, Settings.EyeCursorSpeed, {AbUpLED, AbDownLED, AbLeftLED, AbRightLED});
}

void TEyeCursorForm::ProcessBlock(const float* In1, const float* In2, std::int32_t,
                                  std::int32_t count) {
  // While stopped, the baselines are frozen too and resume from their old values.
  if (CursorRun == 0) return;
  bool blinkPosition = false;
  for (std::int32_t i = 0; i < count; ++i) blinkPosition = DetectSample(In1[i], In2[i]);
  // Panels and the click LED's off colour follow the block's last sample:
  // nothing is painted between samples.
  if (count > 0) {
    ShowReady(LRPanel, EyeDetectorState.Baseline1, kReadyLimit);
    ShowReady(UpDnPanel, EyeDetectorState.Baseline2, kReadyLimit);
    const TColor off = blinkPosition ? clGray : clSkyBlue;
    if (AbClickLED->ColorOff != off) AbClickLED->ColorOff = off;
  }
  EndOfBlock();
  Application->BringToFront();
}

// --- window handlers ------------------------------------------------------------

void TEyeCursorForm::FormShow(TObject*) {
  CursorRun = 0;
  AbRunLED->Checked = false;
  EyeDetectorValues& d = EyeDetectorState;
  d.Motion = CursorMotion{};
  // ClickRequest starts the program at 1; without this reset the first processed block would act
  // on it as a click.
  d.ClickRequest = 0;
  d.BlinkWindowCount = 0;
  d.BlinkActive = 0;
  d.BlinkOn = 0;
  d.UpRunCount = d.DownRunCount = d.RightRunCount = d.LeftRunCount = 0;
  d.BlinkLength = 0;
  FirstBlink = SecondBlink = 0;
  ClickReady = 0;
  ClickArmed = 1;
  UpThreshold = DownThreshold = 40;
  LeftThreshold = RightThreshold = 20;
  SetClamped(Eye_Cursor_Sens_UpDown, Settings.EyeCursorSensitivity);
  Eye_Cursor_Sens_UpDownClick(this, btNext);
  SetClamped(EyeCurSpeed_UpDown, Settings.EyeCursorSpeed);
  EyeCurSpeed_UpDownClick(this, btNext);
  const std::int32_t delay = Settings.EyeCursorClickDelay;
  // Any mode other than 1 with a delay of 1 to 10 becomes mode 2 through ClickDelayItemClick; a
  // delay outside that range leaves the menu and settings as they are.
  if (Settings.EyeCursorClickMode == 1)
    Immediate1Click(this);
  else if (delay >= 1 && delay <= 10)
    ClickDelayItemClick(delay);
}

void TEyeCursorForm::FormClose(TObject*, TCloseAction&) {
  CursorRun = 0;
  AbRunLED->Checked = false;
}

void TEyeCursorForm::StartCursorBtnClick(TObject*) {
  CursorRun = 1;
  AbRunLED->Checked = true;
  UpDnTimer->Enabled = true;  // no gesture in the first second
  LR_Timer->Enabled = true;
  Settings.EyeCursorRun = 1;
}

void TEyeCursorForm::StopCursorBtnClick(TObject*) {
  CursorRun = 0;
  AbRunLED->Checked = false;
  Settings.EyeCursorRun = 0;
}

void TEyeCursorForm::Exit1Click(TObject*) { Visible = false; }

// Both lockout timers work as one-shots: the first tick disables the timer, and that ends the
// lockout.
void TEyeCursorForm::UpDnTimerTimer(TObject*) { UpDnTimer->Enabled = false; }
void TEyeCursorForm::LR_TimerTimer(TObject*) { LR_Timer->Enabled = false; }

void TEyeCursorForm::ClickTimerTimer(TObject*) {
  ClickTimer->Enabled = false;
  ClickReady = 1;
}

void TEyeCursorForm::Immediate1Click(TObject*) {
  CheckOnly(Immediate1, ClickDelayItems);
  // Immediate1 is not among ClickDelayItems, so its check mark is set here and cleared in
  // ClickDelayItemClick.
  Immediate1->Checked = true;
  Settings.EyeCursorClickMode = 1;
}

void TEyeCursorForm::ClickDelayItemClick(int n) {
  CheckOnly(ClickDelayItems[n - 1], ClickDelayItems);
  Immediate1->Checked = false;
  Settings.EyeCursorClickMode = 2;
  Settings.EyeCursorClickDelay = n;
  // Each step is half a second, so n = 3 waits 1500 ms; n must be 1 to 10 because it also indexes
  // the menu items.
  ClickTimer->Interval = 500 * n;
}

void TEyeCursorForm::Eye_Cursor_Sens_UpDownClick(TObject*, TUDBtnType) {
  Settings.EyeCursorSensitivity = Eye_Cursor_Sens_UpDown->Position;
  Eye_Sen_Memo->Text = IntToStr(Settings.EyeCursorSensitivity);
}

void TEyeCursorForm::EyeCurSpeed_UpDownClick(TObject*, TUDBtnType) {
  Settings.EyeCursorSpeed = EyeCurSpeed_UpDown->Position;
  Eye_Speed_Memo->Text = IntToStr(Settings.EyeCursorSpeed);
}
