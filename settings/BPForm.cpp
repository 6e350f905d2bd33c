/*
 * Edits the two corner frequencies and the pass/reject mode of the filter chosen by
 * Settings.BPInstance. A corner can come from its scroll bar or from typed text; both paths store
 * it, keep it in order with the other corner and redesign its filter section. Moving a bar from
 * code can run its change handler, so these methods re-enter one another and the order of their
 * steps matters.
 */
#include "settings/BPForm.h"

#include <string>

#include "model/SettingsStore.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/FilterCorners.h"
#include "settings/FixedText.h"

TBPForm* BPForm = nullptr;

namespace {

// Looked up on every call, so the form and its typed fields follow a change of BPInstance.
BPSettings& Band() { return Settings.BP[Settings.BPInstance]; }

float& CornerOf(TBPForm::Corner c) {
  return c == TBPForm::LowPass ? Band().LowPassCutoff : Band().HighPassCutoff;
}

}  // namespace

TBPForm::TBPForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(BPFreqLoScrollBarChange);
  VARELIUM_BIND_HANDLER(BPFreqHiScrollBarChange);
  VARELIUM_BIND_HANDLER(BP_BR_SwClick);
  VARELIUM_BIND(BPFreqLoDisp);
  VARELIUM_BIND(BPFreqLoScrollBar);
  VARELIUM_BIND(BPFreqHiDisp);
  VARELIUM_BIND(BPFreqHiScrollBar);
  VARELIUM_BIND(BP_BR_Sw);
  BPFreqLoField = std::make_unique<TypedFrequencyField>(
      this, BPFreqLoDisp, kFilterCornerRange, [] { return TenthsText(Band().LowPassCutoff); },
      [this](double value) { CornerTyped(LowPass, value); });
  BPFreqHiField = std::make_unique<TypedFrequencyField>(
      this, BPFreqHiDisp, kFilterCornerRange, [] { return TenthsText(Band().HighPassCutoff); },
      [this](double value) { CornerTyped(HighPass, value); });
  BindTypedFrequencyField(this, "BPFreqLoDisp", *BPFreqLoField);
  BindTypedFrequencyField(this, "BPFreqHiDisp", *BPFreqHiField);
  LoadFormResource("TBPForm");
}

void TBPForm::FormShow(TObject*) { Reload(); }

void TBPForm::RefreshSettings() { Reload(); }

void TBPForm::Reload() {
  // The corner that the mode's order lets move freely first, so that the
  // other one's bar is checked against it.
  const bool reject = Band().Reject != 0;
  Recaption();
  ReloadCorner(reject ? LowPass : HighPass);
  ReloadCorner(reject ? HighPass : LowPass);
  // The switch handling stores the mode and caption; it designs nothing.
  BP_BR_Sw->Checked = !reject;
  BP_BR_SwClick(BP_BR_Sw);
}

// Moving the bar can run CornerBarChange, which compares this corner with the other stored one and
// may correct it.
void TBPForm::ReloadCorner(Corner c) {
  Disp(c)->Text = TenthsText(CornerOf(c));
  MoveCornerBar(Bar(c), CornerOf(c));
}

void TBPForm::BPFreqLoScrollBarChange(TObject*) { CornerBarChange(LowPass); }
void TBPForm::BPFreqHiScrollBarChange(TObject*) { CornerBarChange(HighPass); }

void TBPForm::CornerBarChange(Corner c) {
  CornerOf(c) = CornerOfBar(Bar(c));
  Disp(c)->Text = TenthsText(CornerOf(c));
  KeepOrder(c);  // a corrected bar re-enters here first
  // Read again because KeepOrder may have moved the bar since the first store.
  CornerOf(c) = CornerOfBar(Bar(c));
  Disp(c)->Text = TenthsText(CornerOf(c));
  DesignSection(c);
  Bar(c)->LargeChange = 10;
  Bar(c)->SmallChange = 1;
}

void TBPForm::CornerTyped(Corner c, double value) {
  CornerOf(c) = static_cast<float>(value);
  Disp(c)->Text = TenthsText(value);
  if (MoveCornerBar(Bar(c), value)) return;
  // The bar stayed: the typed corner is kept in order, then designed as typed.
  if (!KeepOrder(c)) DesignSection(c);
}

// Pass mode needs HighPass <= LowPass, reject mode the reverse; equal corners are in order. A
// corner on the wrong side goes one bar step inside the other: in pass mode, with the LowPass bar
// at 200, HighPass goes to 199. The result is true only if the bar really moved, so false can also
// mean that a correction had no effect on it.
bool TBPForm::KeepOrder(Corner c) {
  const Corner other = c == LowPass ? HighPass : LowPass;
  // +1 when this corner must stay at or below the other one.
  const bool reject = Band().Reject != 0;
  const int below = (c == HighPass) != reject ? 1 : -1;
  const float mine = CornerOf(c), theirs = CornerOf(other);
  const bool outOfOrder = below > 0 ? mine > theirs : mine < theirs;
  if (!outOfOrder) return false;
  const int before = Bar(c)->Position;
  Bar(c)->Position = static_cast<int>(Bar(other)->Position) - below;
  return Bar(c)->Position != before;
}

// Works from the stored cutoff, so the corner must be stored first; the other section's
// coefficients are left alone.
void TBPForm::DesignSection(Corner c) {
  BPSettings& band = Band();
  if (c == LowPass)
    DesignFilterSection(band.LowPassCoefA, band.LowPassCoefB, band.LowPassCutoff, 0);
  else
    DesignFilterSection(band.HighPassCoefA, band.HighPassCoefB, band.HighPassCutoff, 1);
}

void TBPForm::BP_BR_SwClick(TObject*) {
  // The switch is the inverse of the flag: checked stores Reject 0 and captions instance 3 as "BP
  // Filter3".
  Band().Reject = BP_BR_Sw->Checked ? 0 : 1;
  Recaption();
}

void TBPForm::Recaption() {
  Caption = (Band().Reject == 0 ? "BP Filter" : "BR Filter") + std::to_string(Settings.BPInstance);
}
