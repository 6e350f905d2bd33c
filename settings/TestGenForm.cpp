/*
 * Connects the controls of the test generator window to Settings in both directions. A slider,
 * switch or typed frequency stores its value at once, and the texts are built from what was
 * stored; Reload goes the other way when the window is shown or refreshed. Frequency and
 * processing rate share a derived value, the phase step, so each path that stores either one calls
 * StorePhaseStep afterwards.
 */
#include "settings/TestGenForm.h"

#include <cstdio>
#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "settings/FixedText.h"
#include "settings/SettingsDesignCalls.h"

TTestGenForm* TestGenForm = nullptr;

namespace {

constexpr float kPi = 3.1415927f;

// Radians the sine advances per sample. The new frequency or rate must already be in Settings: 100
// Hz at 1000 samples per second gives 2 * 3.14159 * 100 / 1000 = 0.628.
void StorePhaseStep(int n) {
  Settings.TestGenPhaseStep[n] = 2.0f * kPi * Settings.TestGenFreq[n] / Settings.SampleRate;
}

}  // namespace

TTestGenForm::TTestGenForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(NoiseAmplScrollBarChange);
  VARELIUM_BIND_HANDLER(NoiseEnableSwClick);
  VARELIUM_BIND_HANDLER(SampleRateScrollBarChange);
  VARELIUM_BIND(SampleRateMemo);
  VARELIUM_BIND(SampleRateScrollBar);
  VARELIUM_BIND(NoiseAmplMemo);
  VARELIUM_BIND(NoiseAmplScrollBar);
  VARELIUM_BIND(NoiseEnableSw);
  for (int n = 0; n < kChannels; ++n) {
    const std::string c = "Chan" + std::to_string(n + 1);
    // n is captured by value because the handlers run after the loop has ended. Index 0 answers to
    // the resource's Chan1 names.
    Bind(c + "FreqScrollBarChange", TNotifyEvent([this, n](TObject*) { FreqScrollBarChange(n); }));
    Bind(c + "AmplScrollBarChange", TNotifyEvent([this, n](TObject*) { AmplScrollBarChange(n); }));
    Bind(c + "EnableSwClick", TNotifyEvent([this, n](TObject*) { EnableSwClick(n); }));
    BindComponent(c + "FreqDisp", FreqDisp[n]);
    BindComponent(c + "FreqScrollBar", FreqScrollBar[n]);
    BindComponent(c + "AmplMemo", AmplMemo[n]);
    BindComponent(c + "AmplScrollBar", AmplScrollBar[n]);
    BindComponent(c + "EnableSw", EnableSw[n]);
    // The field takes a reference to the array element, not the pointer's present value, so it can
    // be built before the memo is loaded.
    FreqField[n] = std::make_unique<TypedFrequencyField>(
        this, FreqDisp[n],
        TypedFrequencyRange{1, 2048, "Frequency must be greater than 1 Hz and less than 2048 Hz",
                            clAqua},
        [n] { return TenthsText(Settings.TestGenFreq[n]); },
        [this, n](double value) {
          // Stored as typed with its phase step; a slider that moves then
          // cuts it to its tenth of a hertz.
          Settings.TestGenFreq[n] = static_cast<float>(value);
          FreqDisp[n]->Text = TenthsText(Settings.TestGenFreq[n]);
          // Not left to the slider's handler, since a slider already in place reports no change.
          // 10.57 typed gives position 105: a slider moving there stores 10.5, one already there
          // leaves 10.57.
          StorePhaseStep(n);
          FreqScrollBar[n]->Position = TruncToInt(value * 10);
        });
    BindTypedFrequencyField(this, c + "FreqDisp", *FreqField[n]);
  }
  LoadFormResource("TTestGenForm");
}

void TTestGenForm::FormShow(TObject*) { Reload(); }

void TTestGenForm::RefreshSettings() { Reload(); }

void TTestGenForm::Reload() {
  for (int n = 0; n < kChannels; ++n) {
    FreqDisp[n]->Text = TenthsText(Settings.TestGenFreq[n]);
    FreqScrollBar[n]->Position = TruncToInt(Settings.TestGenFreq[n] * 10.0);
  }
  for (int n = 0; n < kChannels; ++n) {
    AmplScrollBar[n]->Position = TruncToInt(Settings.TestGenAmplitude[n]);
    // Called directly because assigning an unchanged Position raises no event, which would leave
    // the text unfilled.
    AmplScrollBarChange(n);
  }
  NoiseAmplScrollBar->Position = TruncToInt(Settings.TestGenNoiseAmplitude);
  NoiseAmplScrollBarChange(NoiseAmplScrollBar);
  // The store already holds the switch states: setting them runs nothing.
  for (int n = 0; n < kChannels; ++n) EnableSw[n]->Checked = Settings.TestGenEnable[n] == 1;
  NoiseEnableSw->Checked = Settings.TestGenNoiseEnable == 1;
  SampleRateScrollBar->Position = Settings.SampleRateIndex;
  // Comes after the frequencies are loaded, because it recomputes the phase steps from them.
  SampleRateScrollBarChange(SampleRateScrollBar);
}

void TTestGenForm::FreqScrollBarChange(int n) {
  // The slider counts tenths of a hertz: position 105 stores 10.5.
  Settings.TestGenFreq[n] = static_cast<float>(static_cast<int>(FreqScrollBar[n]->Position)) * 0.1f;
  StorePhaseStep(n);
  FreqDisp[n]->Text = TenthsText(Settings.TestGenFreq[n]);
  FreqScrollBar[n]->LargeChange = 10;
  FreqScrollBar[n]->SmallChange = 1;
}

void TTestGenForm::AmplScrollBarChange(int n) {
  Settings.TestGenAmplitude[n] = static_cast<float>(static_cast<int>(AmplScrollBar[n]->Position));
  AmplMemo[n]->Text = FloatToStr(Settings.TestGenAmplitude[n]);
}

void TTestGenForm::NoiseAmplScrollBarChange(TObject*) {
  Settings.TestGenNoiseAmplitude =
      static_cast<float>(static_cast<int>(NoiseAmplScrollBar->Position));
  NoiseAmplMemo->Text = FloatToStr(Settings.TestGenNoiseAmplitude);
}

void TTestGenForm::EnableSwClick(int n) {
  Settings.TestGenEnable[n] = EnableSw[n]->Checked ? 1 : 0;
}

void TTestGenForm::NoiseEnableSwClick(TObject*) {
  Settings.TestGenNoiseEnable = NoiseEnableSw->Checked ? 1 : 0;
}

void TTestGenForm::SampleRateScrollBarChange(TObject*) {
  const int position = SampleRateScrollBar->Position;
  Settings.SampleRateIndex = position;
  // Any other position keeps the previous rate and phase steps, and the text shows that rate. The
  // rate is stored first because StorePhaseStep divides by it.
  if (IsRateSelectorPosition(position)) {
    StoreProcessingRate(Settings, RateOfSelectorPosition(position));
    for (int n = 0; n < kChannels; ++n) StorePhaseStep(n);
  }
  SampleRateMemo->Text = WholeText(Settings.SampleRate);
  SettingsDesign().DesignBlockFilters();
}
