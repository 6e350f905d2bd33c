/*
 * Edits one reward gate through up-downs, text fields and a check box that write straight into the
 * settings store. Showing the window and refreshing it both run Reload, which copies the gate into
 * the controls; after that each click handler stores the one value it belongs to. The threshold,
 * gain and band handling is shared through GateControls.h. RewardInstance has to be set before any
 * of these paths runs, since it selects the record they touch.
 */
#include "settings/RewardForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/GateControls.h"

TRewardForm* RewardForm = nullptr;

namespace {

// Looked up on each call and not cached, so a changed RewardInstance redirects the very next
// click. The index must name an existing slot: instance 3 means Reward[3] and the caption
// "Reward3".
RewardSettings& Gate() { return Settings.Reward[Settings.RewardInstance]; }

constexpr const char* kBandMode1 = "4 to 8 Hz";

}  // namespace

TRewardForm::TRewardForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(UpThresholdUpDnClick);
  VARELIUM_BIND_HANDLER(DnThresholdUpDnClick);
  VARELIUM_BIND_HANDLER(ThreshGainUpDnClick);
  VARELIUM_BIND_HANDLER(Interval_UpDnClick);
  VARELIUM_BIND_HANDLER(RMSCheckBoxClick);
  VARELIUM_BIND(GainMemo);
  VARELIUM_BIND(ThreshGainUpDn);
  VARELIUM_BIND(IntervalMemo);
  VARELIUM_BIND(Interval_UpDn);
  VARELIUM_BIND(RMSCheckBox);
  VARELIUM_BIND(LessThanThreshMemo);
  VARELIUM_BIND(DnThresholdUpDn);
  VARELIUM_BIND(GreaterThanThreshMemo);
  VARELIUM_BIND(UpThresholdUpDn);
  VARELIUM_BIND(SignalMemo);
  VARELIUM_BIND(RewardGauge);
  LoadFormResource("TRewardForm");
}

void TRewardForm::FormShow(TObject*) { Reload(); }

void TRewardForm::RefreshSettings() { Reload(); }

void TRewardForm::Reload() {
  Caption = "Reward" + std::to_string(Settings.RewardInstance);
  ReloadGateThreshold(Gate().UpThreshold, GreaterThanThreshMemo, UpThresholdUpDn, nullptr);
  ReloadGateThreshold(Gate().DnThreshold, LessThanThreshMemo, DnThresholdUpDn, RewardGauge);
  Interval_UpDn->Position = TruncToInt(Gate().Band);
  // Setting an up-down's position runs no handler, so it is called here to bring the band text in
  // line. btNext only fills a parameter the handler ignores.
  Interval_UpDnClick(Interval_UpDn, btNext);
  // The box's handling stores the state the box already shows.
  RMSCheckBox->Checked = Gate().Rms == 1;
  // The stored gain is shown, not written back.
  ReloadGateGain(Gate().Gain, ThreshGainUpDn, GainMemo);
}

void TRewardForm::UpThresholdUpDnClick(TObject*, TUDBtnType) {
  Gate().UpThreshold = GateThresholdClicked(UpThresholdUpDn, GreaterThanThreshMemo, nullptr);
}

// Only this lower threshold is tied to the gauge; the upper one passes nullptr.
void TRewardForm::DnThresholdUpDnClick(TObject*, TUDBtnType) {
  Gate().DnThreshold = GateThresholdClicked(DnThresholdUpDn, LessThanThreshMemo, RewardGauge);
}

void TRewardForm::ThreshGainUpDnClick(TObject*, TUDBtnType) {
  Gate().Gain =
      GateGainClicked(ThreshGainUpDn, GainMemo, Derived.RewardGainStep, Settings.RewardInstance);
}

void TRewardForm::Interval_UpDnClick(TObject*, TUDBtnType) {
  Gate().Band = static_cast<float>(static_cast<int>(Interval_UpDn->Position));
  ShowGateBand(IntervalMemo, Interval_UpDn->Position, kBandMode1);
}

// Stores exactly 0 or 1, because Reload shows the box as checked only for 1.
void TRewardForm::RMSCheckBoxClick(TObject*) { Gate().Rms = RMSCheckBox->Checked ? 1 : 0; }
