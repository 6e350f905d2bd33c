// The settings window of the built-in test generator (SourceType 10): per
// channel a sine frequency, amplitude and switch; for the generator the
// added noise and the processing rate. The phase steps follow every
// frequency and rate change at once.
#pragma once

#include <array>
#include <memory>

#include "platform/vcl/Forms.h"
#include "settings/TypedFrequencyField.h"

class TMemo;
class TScrollBar;
class TAbToggleSwitch;

class TTestGenForm : public TForm {
 public:
  explicit TTestGenForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  // The handlers of channel index n (0-based); the resource's named
  // handlers forward to them.
  void FreqScrollBarChange(int n);
  void AmplScrollBarChange(int n);
  void EnableSwClick(int n);
  void NoiseAmplScrollBarChange(TObject* Sender);
  void NoiseEnableSwClick(TObject* Sender);
  void SampleRateScrollBarChange(TObject* Sender);

  static constexpr int kChannels = 4;
  std::array<TMemo*, kChannels> FreqDisp{};
  std::array<TScrollBar*, kChannels> FreqScrollBar{};
  std::array<TMemo*, kChannels> AmplMemo{};
  std::array<TScrollBar*, kChannels> AmplScrollBar{};
  std::array<TAbToggleSwitch*, kChannels> EnableSw{};
  TMemo* SampleRateMemo = nullptr;
  TScrollBar* SampleRateScrollBar = nullptr;
  TMemo* NoiseAmplMemo = nullptr;
  TScrollBar* NoiseAmplScrollBar = nullptr;
  TAbToggleSwitch* NoiseEnableSw = nullptr;
  std::array<std::unique_ptr<TypedFrequencyField>, kChannels> FreqField;

 private:
  void Reload();
};

extern TTestGenForm* TestGenForm;
