/*
 * Edits the cutoff of the low-pass filter that Settings.LPInstance selects. Typed text and the
 * scroll bar both store the cutoff and redesign the section, and Reload shows the stored value
 * again.
 */
#include "settings/LPForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/FilterCorners.h"
#include "settings/FixedText.h"

TLPForm* LPForm = nullptr;

TLPForm::TLPForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(LPFreqScrollBarChange);
  VARELIUM_BIND(LPFreqDisp);
  VARELIUM_BIND(LPFreqScrollBar);
  LPFreqField = std::make_unique<TypedFrequencyField>(
      this, LPFreqDisp, kFilterCornerRange,
      [] { return TenthsText(Settings.LP[Settings.LPInstance].Cutoff); },
      [this](double value) {
        Settings.LP[Settings.LPInstance].Cutoff = static_cast<float>(value);
        LPFreqDisp->Text = TenthsText(value);
        // A bar that moves stores and designs the corner in its tenths;
        // one that stays designs the corner as typed.
        if (!MoveCornerBar(LPFreqScrollBar, value)) DesignSection();
      });
  BindTypedFrequencyField(this, "LPFreqDisp", *LPFreqField);
  LoadFormResource("TLPForm");
}

void TLPForm::FormShow(TObject*) {
  // Scaling by 181 over the current width brings the form to 181, so repeated shows do not
  // compound.
  ScaleBy(181, Width);
  Reload();
}

void TLPForm::RefreshSettings() { Reload(); }

void TLPForm::Reload() {
  const LPSettings& lp = Settings.LP[Settings.LPInstance];
  Caption = "LP Filter" + std::to_string(Settings.LPInstance);
  LPFreqDisp->Text = TenthsText(lp.Cutoff);
  LPFreqScrollBar->Position = TruncToInt(lp.Cutoff * 10.0);
}

void TLPForm::LPFreqScrollBarChange(TObject*) {
  Settings.LP[Settings.LPInstance].Cutoff = CornerOfBar(LPFreqScrollBar);
  LPFreqDisp->Text = TenthsText(Settings.LP[Settings.LPInstance].Cutoff);
  DesignSection();
  LPFreqScrollBar->LargeChange = 10;
  LPFreqScrollBar->SmallChange = 1;
}

void TLPForm::DesignSection() {
  LPSettings& lp = Settings.LP[Settings.LPInstance];
  DesignFilterSection(lp.CoefA, lp.CoefB, lp.Cutoff, 0);
}
