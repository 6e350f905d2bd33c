// The EEG cursor controller: moves the pointer from four weighted EEG inputs
// (In1 left, In2 up, In3 right, In4 down), either while an Up/Down or
// Left/Right difference stays beyond its threshold ("Continuous") or
// latched by sustained excursions ("Jerk"); clicks after a chosen stillness;
// balances each pair of inputs by hand or automatically; and drives the
// training ball.
#pragma once

#include <cstdint>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "settings/CursorControlsForm.h"
#include "settings/CursorMotion.h"

class TAbLED;
class TButton;
class TMemo;
class TMenuItem;
class TPanel;
class TTimer;

class TEEGCursorForm : public TCursorControlsForm {
 public:
  explicit TEEGCursorForm(TComponent* Owner);

  // The run's feed, once per block while the window is shown. In1..In4 hold
  // at least count samples; mode is not used.
  void ProcessBlock(const float* In1, const float* In2, const float* In3, const float* In4,
                    std::int32_t mode, std::int32_t count);

  TUpDown* Cursor_Sensitivity_UpDown = nullptr;
  TUpDown* CurSpeed_UpDown = nullptr;
  TUpDown* UpDn_Bal_UpDown = nullptr;
  TUpDown* LR_Bal_UpDown = nullptr;
  TMemo* Sen_Memo = nullptr;
  TMemo* Speed_Memo = nullptr;
  TMemo* UpDnMemo = nullptr;
  TMemo* LRMemo = nullptr;
  TTimer* ClickTimer = nullptr;
  TTimer* UpDnTimer = nullptr;  // its Enabled state is the Up/Down lockout
  TTimer* LR_Timer = nullptr;   // its Enabled state is the Left/Right lockout
  TMenuItem* NoClick1 = nullptr;
  TMenuItem* ClickDelayItems[10] = {};  // N05Seconds1 .. N50Seconds1
  TMenuItem* Proportional1 = nullptr;
  TMenuItem* Jerk1 = nullptr;
  TMenuItem* NoCursorMove1 = nullptr;
  TMenuItem* UpDown1 = nullptr;
  TMenuItem* LeftRight1 = nullptr;
  TMenuItem* Both1 = nullptr;
  TMenuItem* Auto1 = nullptr;
  TMenuItem* Manual1 = nullptr;

  std::uint8_t CursorRun = 0;
  CursorMotion Motion;  // UpMove, DownMove, LeftMove, RightMove, UpDnStopped, LRStopped
  float UpThreshold = 40, DownThreshold = -40;
  float LeftThreshold = 40, RightThreshold = -40;
  float UpDnDifference = 0, LRDifference = 0;
  std::int32_t UpRunCount = 0, DownRunCount = 0, LeftRunCount = 0, RightRunCount = 0;
  std::uint8_t ClickReady = 0;
  std::uint8_t ClickArmed = 0;
  float SmoothedUpDn = 1, SmoothedLR = 1;
  float LastLeft = 0, LastUp = 0, LastRight = 0, LastDown = 0;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void StartCursorBtnClick(TObject* Sender);
  void StopCursorBtnClick(TObject* Sender);
  void Close1Click(TObject* Sender);
  void Ball1Click(TObject* Sender);
  void Proportional1Click(TObject* Sender);
  void Jerk1Click(TObject* Sender);
  void NoCursorMove1Click(TObject* Sender);
  void NoClick1Click(TObject* Sender);
  // N05Seconds1Click .. N50Seconds1Click: n = 1..10.
  void ClickDelayItemClick(int n);
  void ClickTimerTimer(TObject* Sender);
  void UpDown1Click(TObject* Sender);
  void LeftRight1Click(TObject* Sender);
  void Both1Click(TObject* Sender);
  void Manual1Click(TObject* Sender);
  void Auto1Click(TObject* Sender);
  void UpDn_Bal_UpDownClick(TObject* Sender, TUDBtnType Button);
  void LR_Bal_UpDownClick(TObject* Sender, TUDBtnType Button);
  void CurSpeed_UpDownClick(TObject* Sender, TUDBtnType Button);
  void Cursor_Sensitivity_UpDownClick(TObject* Sender, TUDBtnType Button);

 private:
  ArrowLeds Arrows() const { return {AbUpLED, AbDownLED, AbLeftLED, AbRightLED}; }
  void WeighSample(float in1, float in2, float in3, float in4);
  void ContinuousStep();
  void JerkStep();
  void ChooseMoveMode(TMenuItem* item, std::int32_t mode);
  void ChooseDirection(TMenuItem* item, std::int32_t direction);
};

extern TEEGCursorForm* EEGCursorForm;
