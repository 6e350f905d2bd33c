// The settings window of the AM and FM source units (SourceType 1-6): per
// channel the carrier frequency, gain and switch, for the unit the
// processing rate. Every change is stored at once with what derives from it.
#pragma once

#include <array>
#include <memory>

#include "platform/vcl/Forms.h"
#include "settings/TypedFrequencyField.h"

class TMemo;
class TScrollBar;
class TUpDown;
class TAbToggleSwitch;

class TSourceForm : public TForm {
 public:
  explicit TSourceForm(TComponent* Owner);

  void FormShow(TObject* Sender);
  // Re-reads the settings store into the controls after a design load; it
  // differs from the show handling only in one caption.
  void RefreshSettings();

  // The handlers of channel index n (0-based); the resource's named
  // handlers (Chan1FreqScrollBarChange ...) forward to them.
  void FreqScrollBarChange(int n);
  void GainUpDnClick(int n);
  void EnableSwClick(int n);
  void Chan1SRScrollBarChange(TObject* Sender);

  static constexpr int kChannels = 4;
  std::array<TMemo*, kChannels> FreqDisp{};
  std::array<TScrollBar*, kChannels> FreqScrollBar{};
  std::array<TMemo*, kChannels> SamplerateMemo{};
  TScrollBar* Chan1SRScrollBar = nullptr;
  std::array<TMemo*, kChannels> GainMemo{};
  std::array<TUpDown*, kChannels> GainUpDn{};
  std::array<TAbToggleSwitch*, kChannels> EnableSw{};
  std::array<std::unique_ptr<TypedFrequencyField>, kChannels> FreqField;

 private:
  void Reload(bool onShow);
  // Carrier n's band-pass by Modulation: AM sections or the FM kernel.
  void DesignCarrier(int n);
};

extern TSourceForm* SourceForm;
