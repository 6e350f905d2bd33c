// The reward gate settings window, shared by Reward1 to Reward8.
// The window exists from program start with its caption and size and the
// envelope meter that the run updates; its other controls and behaviour come
// with the work on the window itself.
#pragma once

#include "platform/vcl/Forms.h"

class TCGauge;
class TMemo;

class TRewardForm : public TForm {
 public:
  explicit TRewardForm(TComponent* Owner);

  // Re-reads the settings store into the window's controls. Until the
  // controls exist it only counts its calls.
  void RefreshSettings();
  int RefreshSettingsCalls = 0;

  // The envelope meter.
  TMemo* SignalMemo = nullptr;
  TCGauge* RewardGauge = nullptr;
};

extern TRewardForm* RewardForm;
