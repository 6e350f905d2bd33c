/*
 * Shows one sample of each input block as a bar and a number. Each bar's gain step lives in the
 * settings: ApplySettings puts it on the up-down control, and ScaleUpDnClick turns it into the
 * GainFactor that UpdateBars applies to the bar. Showing the window or refreshing its settings
 * runs that path.
 */
#include "displays/BarsForm.h"

#include <cstdio>
#include <string>

#include "displays/DisplayConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"

TBarsForm1* BarsForm1 = nullptr;
TBarsForm2* BarsForm2 = nullptr;
TBarsForm3* BarsForm3 = nullptr;
TBarsForm4* BarsForm4 = nullptr;

namespace {

constexpr float kReadoutFactor = 0.875f;
// The sample a bar shows: the 16th of the block.
constexpr int kShownSample = 15;

}  // namespace

TBarsForm::TBarsForm(TComponent* Owner, int index)
    : TForm(Owner), Index(index), BarCount(index <= 2 ? 2 : 4) {
  VARELIUM_BIND_HANDLER(FormShow);
  for (int b = 0; b < BarCount; ++b) {
    const std::string n = std::to_string(b + 1);
    // Captures b by value, so each control still reaches its own bar after the loop ends.
    Bind("Signal" + n + "ScaleUpDnClick",
         std::function<void(TObject*, TUDBtnType)>(
             [this, b](TObject*, TUDBtnType) { ScaleUpDnClick(b); }));
    BindComponent("Signal" + n + "Memo", SignalMemo[b]);
    BindComponent("SignalBar" + n, SignalBar[b]);
    BindComponent("Gain" + n + "Memo", GainMemo[b]);
    BindComponent("Signal" + n + "ScaleUpDn", ScaleUpDn[b]);
  }
  VARELIUM_BIND(BarDisplayPnl);
  VARELIUM_BIND(BarGainPnl);
  LoadFormResource(NumberedClassName("TBarsForm", index));
  for (int b = 0; b < BarCount; ++b) ReadoutFactor[b] = kReadoutFactor;
}

BarsSettings& TBarsForm::Bars() const { return Settings.Bars[Index]; }

void TBarsForm::UpdateBars(const float* const* in, int blockLength) {
  char text[64];
  for (int b = 0; b < BarCount; ++b) {
    std::snprintf(text, sizeof text, "%.1f", double(ReadoutFactor[b] * in[b][kShownSample]));
    SignalMemo[b]->Text = text;
  }
  for (int b = 0; b < BarCount; ++b) {
    const float scaled = GainFactor[b] * in[b][kShownSample];
    // A scaled value of 130 shows as 100, a negative one as 0.
    SignalBar[b]->Progress = ClampTruncate(scaled, 0, 100);
  }
}

void TBarsForm::ScaleUpDnClick(int b) {
  const int p = ScaleUpDn[b]->Position;
  BarsSettings& bars = Bars();
  bars.GainStep[b] = p;
  bars.GainDb[b] = p;
  GainFactor[b] = static_cast<float>(DecibelFactor(p));
  GainMemo[b]->Text = std::to_string(p);
}

void TBarsForm::FormShow(TObject* Sender) { ApplySettings(); }

void TBarsForm::RefreshSettings() { ApplySettings(); }

void TBarsForm::ApplySettings() {
  BarsSettings& bars = Bars();
  for (int b = 0; b < BarCount; ++b) {
    // Must come first: ScaleUpDnClick reads this position and writes it back to the settings.
    ScaleUpDn[b]->Position = bars.GainStep[b];
    ScaleUpDnClick(b);
  }
}
