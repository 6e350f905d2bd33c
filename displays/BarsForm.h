// Bar meter windows: Bars1 and Bars2 show two bars, Bars3 and Bars4 four.
// Each bar shows one input's 16th sample of the block as a number (scaled by
// the readout factor) and as a vertical gauge (scaled by the bar's gain).
// The family is one class; each numbered window differs only in its number
// (Index), which picks its resource, its settings and its number of bars.
#pragma once

#include <cstdint>

#include "displays/NumberedForm.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TCGauge;
class TMemo;
class TPanel;
struct BarsSettings;

class TBarsForm : public TForm {
 public:
  static constexpr int kMaxBars = 4;

  // Index: the window's number within the family, 1..4.
  TBarsForm(TComponent* Owner, int index);

  const int Index;
  // 2 for Bars1 and Bars2, 4 for Bars3 and Bars4.
  const int BarCount;

  // The per-block feed: in[0..BarCount-1] hold at least 16 samples each; the
  // block length is not used. Does not pump messages.
  void UpdateBars(const float* const* in, int blockLength);
  // Puts the stored gain positions on the up-downs and runs their handlers.
  void RefreshSettings();

  TPanel* BarDisplayPnl = nullptr;
  TPanel* BarGainPnl = nullptr;
  TMemo* SignalMemo[kMaxBars] = {};   // Signal1Memo ...
  TCGauge* SignalBar[kMaxBars] = {};  // SignalBar1 ...
  TMemo* GainMemo[kMaxBars] = {};     // Gain1Memo ...
  TUpDown* ScaleUpDn[kMaxBars] = {};  // Signal1ScaleUpDn ...

  float GainFactor[kMaxBars] = {};
  float ReadoutFactor[kMaxBars] = {};

  void FormShow(TObject* Sender);
  // The handler of bar b (0-based): Signal1ScaleUpDnClick for b = 0 ...
  void ScaleUpDnClick(int b);

 private:
  // The steps that show and refresh share.
  void ApplySettings();
  // The window's gain entries in the settings store.
  BarsSettings& Bars() const;
};

using TBarsForm1 = TNumberedForm<TBarsForm, 1>;
using TBarsForm2 = TNumberedForm<TBarsForm, 2>;
using TBarsForm3 = TNumberedForm<TBarsForm, 3>;
using TBarsForm4 = TNumberedForm<TBarsForm, 4>;

extern TBarsForm1* BarsForm1;
extern TBarsForm2* BarsForm2;
extern TBarsForm3* BarsForm3;
extern TBarsForm4* BarsForm4;
