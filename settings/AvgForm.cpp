/*
 * Edits the Band value of the averager block selected by Settings.AvgInstance, with the up-down's
 * position as the working copy between the stored float and the memo text.
 */
#include "settings/AvgForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"

TAvgForm* AvgForm = nullptr;

TAvgForm::TAvgForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(Interval_UpDnClick);
  VARELIUM_BIND(IntervalMemo);
  VARELIUM_BIND(Interval_UpDn);
  LoadFormResource("TAvgForm");
}

void TAvgForm::FormShow(TObject*) { Reload(); }

void TAvgForm::RefreshSettings() { Reload(); }

void TAvgForm::Reload() {
  Caption = "Averager" + std::to_string(Settings.AvgInstance);
  Interval_UpDn->Position = TruncToInt(Settings.Avg[Settings.AvgInstance].Band);
  // Called directly so that the memo is refreshed even if the position did not change; the handler
  // also writes the whole-number band back to Settings.
  Interval_UpDnClick(Interval_UpDn, btNext);
}

void TAvgForm::Interval_UpDnClick(TObject*, TUDBtnType) {
  const int band = Interval_UpDn->Position;
  Settings.Avg[Settings.AvgInstance].Band = static_cast<float>(band);
  if (band == 1) IntervalMemo->Text = "4 to 8 Hz";
  if (band == 2) IntervalMemo->Text = "8+ Hz";
}
