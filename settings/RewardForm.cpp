#include "settings/RewardForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/GateControls.h"

TRewardForm* RewardForm = nullptr;

namespace {

RewardSettings& Gate() { return Settings.Reward[Settings.RewardInstance]; }

constexpr const char* kBandMode1 = "4 to 8 Hz";

}  // namespace

TRewardForm::TRewardForm(TComponent* Owner) : TForm(Owner) {
  Bind("FormShow", &TRewardForm::FormShow);
  Bind("UpThresholdUpDnClick", &TRewardForm::UpThresholdUpDnClick);
  Bind("DnThresholdUpDnClick", &TRewardForm::DnThresholdUpDnClick);
  Bind("ThreshGainUpDnClick", &TRewardForm::ThreshGainUpDnClick);
  Bind("Interval_UpDnClick", &TRewardForm::Interval_UpDnClick);
  Bind("RMSCheckBoxClick", &TRewardForm::RMSCheckBoxClick);
  BindComponent("GainMemo", GainMemo);
  BindComponent("ThreshGainUpDn", ThreshGainUpDn);
  BindComponent("IntervalMemo", IntervalMemo);
  BindComponent("Interval_UpDn", Interval_UpDn);
  BindComponent("RMSCheckBox", RMSCheckBox);
  BindComponent("LessThanThreshMemo", LessThanThreshMemo);
  BindComponent("DnThresholdUpDn", DnThresholdUpDn);
  BindComponent("GreaterThanThreshMemo", GreaterThanThreshMemo);
  BindComponent("UpThresholdUpDn", UpThresholdUpDn);
  BindComponent("SignalMemo", SignalMemo);
  BindComponent("RewardGauge", RewardGauge);
  LoadFormResource("TRewardForm");
}

void TRewardForm::FormShow(TObject*) { Reload(); }

void TRewardForm::RefreshSettings() { Reload(); }

void TRewardForm::Reload() {
  Caption = "Reward" + std::to_string(Settings.RewardInstance);
  ReloadGateThreshold(Gate().UpThreshold, GreaterThanThreshMemo, UpThresholdUpDn, nullptr);
  ReloadGateThreshold(Gate().DnThreshold, LessThanThreshMemo, DnThresholdUpDn, RewardGauge);
  Interval_UpDn->Position = TruncToInt(Gate().Band);
  Interval_UpDnClick(Interval_UpDn, btNext);
  // The box's handling stores the state the box already shows.
  RMSCheckBox->Checked = Gate().Rms == 1;
  // The stored gain is shown, not written back.
  ThreshGainUpDn->Position = GateGainStep(Gate().Gain);
  GainMemo->Text = GateGainText(ThreshGainUpDn->Position);
}

void TRewardForm::UpThresholdUpDnClick(TObject*, TUDBtnType) {
  Gate().UpThreshold = GateThresholdClicked(UpThresholdUpDn, GreaterThanThreshMemo, nullptr);
}

void TRewardForm::DnThresholdUpDnClick(TObject*, TUDBtnType) {
  Gate().DnThreshold = GateThresholdClicked(DnThresholdUpDn, LessThanThreshMemo, RewardGauge);
}

void TRewardForm::ThreshGainUpDnClick(TObject*, TUDBtnType) {
  const int position = ThreshGainUpDn->Position;
  Gate().Gain = GateGainOf(position);
  if (decltype(Settings.Reward)::IsInstance(Settings.RewardInstance))
    Derived.RewardGainStep[Settings.RewardInstance] = position;
  GainMemo->Text = GateGainText(position);
}

void TRewardForm::Interval_UpDnClick(TObject*, TUDBtnType) {
  Gate().Band = static_cast<float>(static_cast<int>(Interval_UpDn->Position));
  ShowGateBand(IntervalMemo, Interval_UpDn->Position, kBandMode1);
}

void TRewardForm::RMSCheckBoxClick(TObject*) { Gate().Rms = RMSCheckBox->Checked ? 1 : 0; }
