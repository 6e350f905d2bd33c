// The suppress gate settings window, shared by Suppress1 to Suppress8.
// The window exists from program start with its caption and size and the
// two envelope meters that the run updates (the suppressed input's and the
// gate input's); its other controls and behaviour come with the work on the
// window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TCGauge;
class TMemo;

class TSuppressForm : public TForm {
 public:
  explicit TSuppressForm(TComponent* Owner);

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;

  // The envelope meters.
  TMemo* SupprsSignalMemo = nullptr;
  TCGauge* SuppressGauge = nullptr;
  TMemo* GateSignalMemo = nullptr;
  TCGauge* GateGauge = nullptr;
};

extern TSuppressForm* SuppressForm;
