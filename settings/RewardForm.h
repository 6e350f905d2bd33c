// The reward gate settings window, shared by Reward1 to Reward8: the gate it
// edits is RewardInstance. Besides the settings it holds the envelope meter
// that the run updates while it shows the gate being processed.
#pragma once

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TCGauge;
class TCheckBox;
class TMemo;

class TRewardForm : public TForm {
 public:
  explicit TRewardForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  void UpThresholdUpDnClick(TObject* Sender, TUDBtnType Button);
  void DnThresholdUpDnClick(TObject* Sender, TUDBtnType Button);
  void ThreshGainUpDnClick(TObject* Sender, TUDBtnType Button);
  void Interval_UpDnClick(TObject* Sender, TUDBtnType Button);
  void RMSCheckBoxClick(TObject* Sender);

  TMemo* GainMemo = nullptr;
  TUpDown* ThreshGainUpDn = nullptr;
  TMemo* IntervalMemo = nullptr;
  TUpDown* Interval_UpDn = nullptr;
  TCheckBox* RMSCheckBox = nullptr;
  TMemo* LessThanThreshMemo = nullptr;
  TUpDown* DnThresholdUpDn = nullptr;
  TMemo* GreaterThanThreshMemo = nullptr;
  TUpDown* UpThresholdUpDn = nullptr;

  // The envelope meter.
  TMemo* SignalMemo = nullptr;
  TCGauge* RewardGauge = nullptr;

 private:
  void Reload();
};

extern TRewardForm* RewardForm;
