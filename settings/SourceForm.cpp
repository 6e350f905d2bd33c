/*
 * Serves the six AM and FM source units with one window of up to four channel rows. Reload finds
 * the current unit, sizes the window for it and replays the stored values through the change
 * handlers, which store, display and derive in one go. Carrier changes lead to a new carrier
 * design, rate changes to a new design of the block filters. Both designs go through the
 * SettingsDesign table, and both need the new value in the store before they are called.
 */
#include "settings/SourceForm.h"

#include <cstdio>
#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/SourceTypes.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "settings/FixedText.h"
#include "settings/SettingsDesignCalls.h"
#include "settings/SourceChannelGains.h"

TSourceForm* SourceForm = nullptr;
// Reload indexes the control arrays up to the source row's channel count, so a unit with more
// channels than kChannels would run past them.
static_assert(MostChannelsRefreshing(BlockWindow::SourceForm) <= TSourceForm::kChannels,
              "the window has a control row for every channel of its units");

namespace {

// Ties a unit to its captions and window width. The width follows the channel count: 172 for one
// channel, 339 for two, 675 for four. The two captions differ only for the four-channel AM unit.
struct UnitLayout {
  BlockId Unit;
  const char* ShowCaption;
  const char* RefreshCaption;
  int Width;
};
// The units this window edits; their channels come from the source-type rows.
constexpr UnitLayout kUnitLayouts[] = {
    {BlockId::SingleChanAM, "Single Channel AM Unit", "Single Channel AM Unit", 172},
    {BlockId::SingleChanFM, "Single Channel FM Unit", "Single Channel FM Unit", 172},
    {BlockId::DualChanAM, "Dual Channel AM Unit", "Dual Channel AM Unit", 339},
    {BlockId::DualChanFM, "Dual Channel FM Unit", "Dual Channel FM Unit", 339},
    {BlockId::FourChanAMStereo, "Four Channel Stereo AM Unit", "Four Channel AM Unit", 675},
    {BlockId::FourChanFMStereo, "Four Channel FM Unit", "Four Channel FM Unit", 675},
};

// The layout of the current source when it is one of this window's units.
const UnitLayout* CurrentUnitLayout(const SourceTypeRow*& source) {
  // Written before either check, so the caller's pointer is replaced even when nullptr is
  // returned. Callers should use it only together with a non-null layout.
  source = FindSourceType(Settings.SourceType);
  if (source == nullptr || source->RefreshedWindow != BlockWindow::SourceForm) return nullptr;
  for (const UnitLayout& unit : kUnitLayouts) {
    if (unit.Unit == source->Block) return &unit;
  }
  return nullptr;
}

// The AM carrier band half width by rate selector position 1..5.
constexpr float kCarrierBandwidths[5] = {250, 250, 256, 512, 1024};

}  // namespace

TSourceForm::TSourceForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(Chan1SRScrollBarChange);
  VARELIUM_BIND(Chan1SRScrollBar);
  // All four rows are bound whatever the current unit is. n is captured by value since the
  // handlers outlive the loop, and the names count from 1, so n = 0 is "Chan1...".
  for (int n = 0; n < kChannels; ++n) {
    const std::string c = std::to_string(n + 1);
    Bind("Chan" + c + "FreqScrollBarChange",
         TNotifyEvent([this, n](TObject*) { FreqScrollBarChange(n); }));
    Bind("Source" + c + "GainUpDnClick",
         TUDClickEvent([this, n](TObject*, TUDBtnType) { GainUpDnClick(n); }));
    Bind("Chan" + c + "EnableSwClick", TNotifyEvent([this, n](TObject*) { EnableSwClick(n); }));
    BindComponent("Chan" + c + "FreqDisp", FreqDisp[n]);
    BindComponent("Chan" + c + "FreqScrollBar", FreqScrollBar[n]);
    BindComponent("Chan" + c + "SamplerateMemo", SamplerateMemo[n]);
    BindComponent("Gain" + c + "Memo", GainMemo[n]);
    BindComponent("Source" + c + "GainUpDn", GainUpDn[n]);
    BindComponent("Chan" + c + "EnableSw", EnableSw[n]);
    FreqField[n] = std::make_unique<TypedFrequencyField>(
        this, FreqDisp[n],
        TypedFrequencyRange{
            1000, 20000, "Frequency must be greater than 1000 Hz and less than 20000 Hz", clAqua},
        [n] { return WholeText(Settings.CarrierFreq[n]); },
        [this, n](double value) {
          // Stored as typed; the slider's own handling designs the carrier
          // when the whole-hertz position moves.
          Settings.CarrierFreq[n] = static_cast<float>(value);
          FreqDisp[n]->Text = WholeText(value);
          // Remembered before the move to tell whether the slider's change handling will run. With
          // the slider at 1500, typing 1500.4 leaves it at 1500 and the design has to be requested
          // here; typing 1600 moves it, and the handler designs the carrier instead.
          const int before = FreqScrollBar[n]->Position;
          FreqScrollBar[n]->Position = TruncToInt(value);
          // A value within the slider's hertz is designed as typed.
          if (FreqScrollBar[n]->Position == before) DesignCarrier(n);
        });
    BindTypedFrequencyField(this, "Chan" + c + "FreqDisp", *FreqField[n]);
  }
  LoadFormResource("TSourceForm");
}

void TSourceForm::FormShow(TObject*) { Reload(true); }

void TSourceForm::RefreshSettings() { Reload(false); }

// Caption, width, carriers and rate are reloaded only when the current source belongs to this
// window. Gains and switches are reloaded for all four channels in either case.
void TSourceForm::Reload(bool onShow) {
  const SourceTypeRow* source = nullptr;
  if (const UnitLayout* unit = CurrentUnitLayout(source)) {
    Caption = onShow ? unit->ShowCaption : unit->RefreshCaption;
    Width = unit->Width;
    for (int n = 0; n < source->Channels; ++n) {
      FreqDisp[n]->Text = WholeText(Settings.CarrierFreq[n]);
      FreqScrollBar[n]->Position = TruncToInt(Settings.CarrierFreq[n]);
      // Called explicitly because a slider already at this position reports no change, and the
      // carrier would then not be designed from the loaded settings.
      FreqScrollBarChange(n);
    }
    for (int n = 0; n < source->Channels; ++n)
      SamplerateMemo[n]->Text = WholeText(Settings.SampleRate);
    Chan1SRScrollBar->Position = Settings.SampleRateIndex;
    Chan1SRScrollBarChange(Chan1SRScrollBar);
  }
  // Gains before switches, so a channel that is off ends with factor 0.
  for (int n = 0; n < kChannels; ++n) {
    GainUpDn[n]->Position = Settings.ChannelGainDb[n];
    GainUpDnClick(n);
  }
  for (int n = 0; n < kChannels; ++n) {
    // EnableSwClick stores what the switch shows, so the switch has to take the stored state
    // first.
    EnableSw[n]->Checked = Settings.ChannelEnable[n] == 1;
    EnableSwClick(n);
  }
}

void TSourceForm::FreqScrollBarChange(int n) {
  Settings.CarrierFreq[n] = static_cast<float>(static_cast<int>(FreqScrollBar[n]->Position));
  FreqDisp[n]->Text = WholeText(Settings.CarrierFreq[n]);
  // Only the channel index is passed on, so the frequency must already be stored at this point.
  DesignCarrier(n);
  FreqScrollBar[n]->LargeChange = 10;
  FreqScrollBar[n]->SmallChange = 1;
}

// The table is fetched on every call, so entries replaced by a test take effect for the next
// design.
void TSourceForm::DesignCarrier(int n) {
  const SettingsDesignCalls& design = SettingsDesign();
  DesignCarrierFilter(n, {design.DesignIirFilter, design.DesignCarrierKernel});
}

// The index is stored for any position, but the rate and the carrier band half width change only
// for a valid one. Position 4, for example, selects entry 3 of the table, 512.
void TSourceForm::Chan1SRScrollBarChange(TObject*) {
  const int position = Chan1SRScrollBar->Position;
  Settings.SampleRateIndex = position;
  if (IsRateSelectorPosition(position)) {
    StoreProcessingRate(Settings, RateOfSelectorPosition(position));
    Derived.CarrierBandwidth = kCarrierBandwidths[position - 1];
  }
  // Must follow the rate update, because the block filters are designed for the SampleRate then in
  // the store. It runs even if the position was not a valid one.
  SettingsDesign().DesignBlockFilters();
  for (TMemo* memo : SamplerateMemo) memo->Text = WholeText(Settings.SampleRate);
}

// Stores through SetSourceChannelGain, so changing the gain of a switched-off channel leaves its
// factor at 0.
void TSourceForm::GainUpDnClick(int n) {
  const int dB = GainUpDn[n]->Position;
  SetSourceChannelGain(n, dB);
  GainMemo[n]->Text = std::to_string(dB);
}

void TSourceForm::EnableSwClick(int n) { SetSourceChannelEnable(n, EnableSw[n]->Checked); }
