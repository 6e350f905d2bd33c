// The eye cursor controller: two eye-movement channels, each against its
// own slowly adapting baseline; a sustained joint deviation is a gaze
// gesture that starts or stops pointer motion in one of four directions, and
// two short blinks in quick succession click (at once, or after the pointer
// stood still for a chosen delay).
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

class TEyeCursorForm : public TCursorControlsForm {
 public:
  explicit TEyeCursorForm(TComponent* Owner);

  // The run's feed, once per block while the window is shown and
  // EyeCursorRun is 1. In1 and In2 hold at least count samples; mode is not
  // used. An immediate click holds the button for 100 ms inside it.
  void ProcessBlock(const float* In1, const float* In2, std::int32_t mode, std::int32_t count);

  TUpDown* Eye_Cursor_Sens_UpDown = nullptr;
  TUpDown* EyeCurSpeed_UpDown = nullptr;
  TMemo* Eye_Sen_Memo = nullptr;
  TMemo* Eye_Speed_Memo = nullptr;
  TTimer* UpDnTimer = nullptr;  // vertical gesture lockout while enabled
  TTimer* LR_Timer = nullptr;   // horizontal gesture lockout while enabled
  TTimer* ClickTimer = nullptr;
  TMenuItem* Immediate1 = nullptr;
  TMenuItem* ClickDelayItems[10] = {};  // N05Sec .. N50Sec

  std::uint8_t CursorRun = 0;
  std::uint8_t FirstBlink = 0;
  std::uint8_t SecondBlink = 0;
  std::uint8_t ClickReady = 0;
  std::uint8_t ClickArmed = 1;
  float UpThreshold = 40, DownThreshold = 40;
  float LeftThreshold = 20, RightThreshold = 20;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void StartCursorBtnClick(TObject* Sender);
  void StopCursorBtnClick(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void UpDnTimerTimer(TObject* Sender);
  void LR_TimerTimer(TObject* Sender);
  void ClickTimerTimer(TObject* Sender);
  void Immediate1Click(TObject* Sender);
  // N05SecClick .. N50SecClick: n = 1..10.
  void ClickDelayItemClick(int n);
  void Eye_Cursor_Sens_UpDownClick(TObject* Sender, TUDBtnType Button);
  void EyeCurSpeed_UpDownClick(TObject* Sender, TUDBtnType Button);

 private:
  // Steps 1 to 7 for one sample; true while the eyes are in the blink
  // position.
  bool DetectSample(float in1, float in2);
  void EndOfBlock();
};

extern TEyeCursorForm* EyeCursorForm;
