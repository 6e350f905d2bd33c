/*
 * Edits one suppress gate, which has two sides: the suppressed input with an upper and a lower
 * threshold, and the gate input with a lower threshold only. Each side has its own band and its
 * own gauge, while gain and the RMS switch are single values. Reload fills the controls from the
 * record that SuppressInstance selects, and each click handler then writes one value back to it.
 * SuppressInstance therefore has to be set before the window is shown or refreshed.
 */
#include "settings/SuppressForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/GateControls.h"

TSuppressForm* SuppressForm = nullptr;

namespace {

// Resolved anew on every call, so no handler holds on to a gate that is no longer selected. The
// instance number is the array index itself and must name an existing slot.
SuppressSettings& Gate() { return Settings.Suppress[Settings.SuppressInstance]; }

constexpr const char* kBandMode1 = "8 to 12 Hz";

}  // namespace

TSuppressForm::TSuppressForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(UpSuppressThreshUpDnClick);
  VARELIUM_BIND_HANDLER(DnSuppressThreshUpDnClick);
  VARELIUM_BIND_HANDLER(DnGateThreshUpDnClick);
  VARELIUM_BIND_HANDLER(SupprsGainUpDnClick);
  VARELIUM_BIND_HANDLER(SupprsInterval_UpDnClick);
  VARELIUM_BIND_HANDLER(GateIntervalUpDownClick);
  VARELIUM_BIND_HANDLER(RMSCheckBoxClick);
  VARELIUM_BIND(SupprsIntervalMemo);
  VARELIUM_BIND(SupprsInterval_UpDn);
  VARELIUM_BIND(SupprsGainMemo);
  VARELIUM_BIND(SupprsGainUpDn);
  VARELIUM_BIND(RMSCheckBox);
  VARELIUM_BIND(LessThanSupprsMemo);
  VARELIUM_BIND(DnSuppressThreshUpDn);
  VARELIUM_BIND(GreaterThanSupprsMemo);
  VARELIUM_BIND(UpSuppressThreshUpDn);
  VARELIUM_BIND(GateIntervalMemo);
  VARELIUM_BIND(GateIntervalUpDown);
  VARELIUM_BIND(LessThanGateMemo);
  VARELIUM_BIND(DnGateThreshUpDn);
  VARELIUM_BIND(SupprsSignalMemo);
  VARELIUM_BIND(SuppressGauge);
  VARELIUM_BIND(GateSignalMemo);
  VARELIUM_BIND(GateGauge);
  LoadFormResource("TSuppressForm");
}

void TSuppressForm::FormShow(TObject*) { Reload(); }

void TSuppressForm::RefreshSettings() { Reload(); }

void TSuppressForm::Reload() {
  Caption = "Suppress" + std::to_string(Settings.SuppressInstance);
  ReloadGateThreshold(Gate().UpThreshold, GreaterThanSupprsMemo, UpSuppressThreshUpDn, nullptr);
  ReloadGateThreshold(Gate().DnThreshold, LessThanSupprsMemo, DnSuppressThreshUpDn, SuppressGauge);
  // The gate input's threshold is paired with GateGauge and the suppressed input's lower one with
  // SuppressGauge; swapping them would put a threshold on the wrong meter.
  ReloadGateThreshold(Gate().GateDnThreshold, LessThanGateMemo, DnGateThreshUpDn, GateGauge);
  GateIntervalUpDown->Position = TruncToInt(Gate().GateBand);
  // Run by hand because setting the position triggers no handler and the band text would stay old.
  // The handler also stores the band back as a whole number, so a band of 3 returns as 3.
  GateIntervalUpDownClick(GateIntervalUpDown, btNext);
  SupprsInterval_UpDn->Position = TruncToInt(Gate().Band);
  SupprsInterval_UpDnClick(SupprsInterval_UpDn, btNext);
  // Only a stored 1 shows as checked.
  RMSCheckBox->Checked = Gate().Rms == 1;
  // The stored gain is shown, not written back.
  ReloadGateGain(Gate().Gain, SupprsGainUpDn, SupprsGainMemo);
}

// No gauge is passed for the upper threshold, unlike the two lower ones.
void TSuppressForm::UpSuppressThreshUpDnClick(TObject*, TUDBtnType) {
  Gate().UpThreshold = GateThresholdClicked(UpSuppressThreshUpDn, GreaterThanSupprsMemo, nullptr);
}

void TSuppressForm::DnSuppressThreshUpDnClick(TObject*, TUDBtnType) {
  Gate().DnThreshold =
      GateThresholdClicked(DnSuppressThreshUpDn, LessThanSupprsMemo, SuppressGauge);
}

void TSuppressForm::DnGateThreshUpDnClick(TObject*, TUDBtnType) {
  Gate().GateDnThreshold = GateThresholdClicked(DnGateThreshUpDn, LessThanGateMemo, GateGauge);
}

// The helper gets the derived gain step and the instance number along with the controls, and its
// result becomes the stored gain. Reload does not come through here.
void TSuppressForm::SupprsGainUpDnClick(TObject*, TUDBtnType) {
  Gate().Gain = GateGainClicked(SupprsGainUpDn, SupprsGainMemo, Derived.SuppressGainStep,
                                Settings.SuppressInstance);
}

void TSuppressForm::SupprsInterval_UpDnClick(TObject*, TUDBtnType) {
  Gate().Band = static_cast<float>(static_cast<int>(SupprsInterval_UpDn->Position));
  ShowGateBand(SupprsIntervalMemo, SupprsInterval_UpDn->Position, kBandMode1);
}

// Writes GateBand, not Band; the two bands are independent although both texts are given the same
// "8 to 12 Hz" label.
void TSuppressForm::GateIntervalUpDownClick(TObject*, TUDBtnType) {
  Gate().GateBand = static_cast<float>(static_cast<int>(GateIntervalUpDown->Position));
  ShowGateBand(GateIntervalMemo, GateIntervalUpDown->Position, kBandMode1);
}

void TSuppressForm::RMSCheckBoxClick(TObject*) { Gate().Rms = RMSCheckBox->Checked ? 1 : 0; }
