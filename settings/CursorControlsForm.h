// The window base of the EEG, eye and voice cursor controllers: the controls
// all three show under the same names (START and STOP, the run, arrow and
// click LEDs and the two READY panels), bound to the window's layout once.
#pragma once

#include "platform/vcl/Forms.h"

class TAbLED;
class TButton;
class TPanel;

class TCursorControlsForm : public TForm {
 public:
  explicit TCursorControlsForm(TComponent* Owner);

  TButton* StartCursorBtn = nullptr;
  TButton* StopCursorBtn = nullptr;
  TAbLED* AbRunLED = nullptr;
  TAbLED* AbUpLED = nullptr;
  TAbLED* AbDownLED = nullptr;
  TAbLED* AbLeftLED = nullptr;
  TAbLED* AbRightLED = nullptr;
  TAbLED* AbClickLED = nullptr;
  TPanel* UpDnPanel = nullptr;
  TPanel* LRPanel = nullptr;
};
