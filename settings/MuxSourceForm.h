// The settings window of the multiplexed AM source units (SourceType 7-9):
// per channel the gain and switch, for the unit the demultiplexer's sync
// offset. Every change is stored at once with its gain factor.
#pragma once

#include <array>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TMemo;
class TUpDown;
class TAbToggleSwitch;

class TMuxSourceForm : public TForm {
 public:
  explicit TMuxSourceForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  // The handlers of channel index n (0-based); the resource's named
  // handlers forward to them.
  void GainUpDnClick(int n);
  void EnableSwClick(int n);
  void OffsetUpDnClick(TObject* Sender, TUDBtnType Button);

  static constexpr int kChannels = 8;
  std::array<TMemo*, kChannels> GainMemo{};
  std::array<TUpDown*, kChannels> GainUpDn{};
  std::array<TAbToggleSwitch*, kChannels> EnableSw{};
  TMemo* OffsetMemo = nullptr;
  TUpDown* OffsetUpDn = nullptr;

 private:
  void Reload();
};

extern TMuxSourceForm* MuxSourceForm;
