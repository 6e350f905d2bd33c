// The band filter settings window, shared by BP1 to BP16: the block it
// edits is BPInstance, a band-pass or a band-reject filter. Its two corners
// keep their order for the mode (band-pass: high-pass corner at or below
// the low-pass corner; band-reject: at or above), and each corner change
// redesigns its section.
#pragma once

#include <memory>

#include "platform/vcl/Forms.h"
#include "settings/TypedFrequencyField.h"

class TMemo;
class TScrollBar;
class TAbToggleSwitch;

class TBPForm : public TForm {
 public:
  explicit TBPForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  void BPFreqLoScrollBarChange(TObject* Sender);
  void BPFreqHiScrollBarChange(TObject* Sender);
  void BP_BR_SwClick(TObject* Sender);

  TMemo* BPFreqLoDisp = nullptr;
  TScrollBar* BPFreqLoScrollBar = nullptr;
  TMemo* BPFreqHiDisp = nullptr;
  TScrollBar* BPFreqHiScrollBar = nullptr;
  TAbToggleSwitch* BP_BR_Sw = nullptr;
  std::unique_ptr<TypedFrequencyField> BPFreqLoField;
  std::unique_ptr<TypedFrequencyField> BPFreqHiField;

  // The low-pass (upper band edge) and high-pass (lower edge) corners.
  enum Corner { LowPass, HighPass };

 private:
  void Reload();
  void ReloadCorner(Corner c);
  void CornerBarChange(Corner c);
  void CornerTyped(Corner c, double value);
  // Moves the corner's bar next to the other corner's when the two are out
  // of order for the mode; true when the bar moved (its handling re-ran).
  bool KeepOrder(Corner c);
  void DesignSection(Corner c);
  TMemo* Disp(Corner c) const { return c == LowPass ? BPFreqLoDisp : BPFreqHiDisp; }
  TScrollBar* Bar(Corner c) const { return c == LowPass ? BPFreqLoScrollBar : BPFreqHiScrollBar; }
  void Recaption();
};

extern TBPForm* BPForm;
