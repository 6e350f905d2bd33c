/*
 * Shows and edits the channel gains and switches of whichever multiplexed AM unit is the current
 * source. Reload looks up the source, titles and sizes the window for it, and puts the stored
 * values through the controls and the click handlers; the channel handlers pass each change on to
 * the shared source gain functions. The sync offset takes a separate path, from its up-down
 * straight into the derived values.
 */
#include "settings/MuxSourceForm.h"

#include <string>

#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/SourceChannelGains.h"

TMuxSourceForm* MuxSourceForm = nullptr;
// Reload indexes the control arrays by the unit's channel count without a check of its own, so a
// unit with more than eight channels has to fail here.
static_assert(MostChannelsRefreshing(BlockWindow::MuxSourceForm) <= TMuxSourceForm::kChannels,
              "the window has a control row for every channel of its units");

namespace {

struct MuxLayout {
  BlockId Unit;
  const char* Caption;
  int Height;  // 166 shows the first row of channel groups only
};
// The units this window edits; their channels come from the source-type rows.
constexpr MuxLayout kMuxLayouts[] = {
    {BlockId::FourChanAMMono, "Four Channel AM Multiplexed Unit", 166},
    {BlockId::EightChanAMStereo, "Eight Channel AM Multiplexed Unit", 295},
    {BlockId::EightChanAMMix, "Eight Channel AM Multiplexed Mix Unit", 305},
};

}  // namespace

TMuxSourceForm::TMuxSourceForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(OffsetUpDnClick);
  VARELIUM_BIND(OffsetMemo);
  VARELIUM_BIND(OffsetUpDn);
  for (int n = 0; n < kChannels; ++n) {
    // Names in the resource count from 1, the handlers and arrays from 0: Source1GainUpDnClick
    // reaches channel 0.
    const std::string c = std::to_string(n + 1);
    Bind("Source" + c + "GainUpDnClick",
         TUDClickEvent([this, n](TObject*, TUDBtnType) { GainUpDnClick(n); }));
    Bind("Chan" + c + "EnableSwClick", TNotifyEvent([this, n](TObject*) { EnableSwClick(n); }));
    BindComponent("Gain" + c + "Memo", GainMemo[n]);
    BindComponent("Source" + c + "GainUpDn", GainUpDn[n]);
    BindComponent("Chan" + c + "EnableSw", EnableSw[n]);
  }
  LoadFormResource("TMuxSourceForm");
}

void TMuxSourceForm::FormShow(TObject*) { Reload(); }

void TMuxSourceForm::RefreshSettings() { Reload(); }

void TMuxSourceForm::Reload() {
  const SourceTypeRow* source = FindSourceType(Settings.SourceType);
  // Another kind of source leaves the window and the settings as they are.
  if (source == nullptr || source->RefreshedWindow != BlockWindow::MuxSourceForm) return;
  const MuxLayout* unit = nullptr;
  for (const MuxLayout& layout : kMuxLayouts) {
    if (layout.Unit == source->Block) unit = &layout;
  }
  if (unit == nullptr) return;
  Caption = unit->Caption;
  Height = unit->Height;
  const int channels = source->Channels;
  // Gains before switches, so a channel that is off ends with factor 0. The
  // offset is not part of a design and keeps its place.
  for (int n = 0; n < channels; ++n) GainUpDn[n]->Position = Settings.ChannelGainDb[n];
  // Called directly, so the gains and texts follow the design even when setting Position raises no
  // click.
  for (int n = 0; n < channels; ++n) GainUpDnClick(n);
  for (int n = 0; n < channels; ++n) {
    EnableSw[n]->Checked = Settings.ChannelEnable[n] == 1;
    EnableSwClick(n);
  }
}

void TMuxSourceForm::GainUpDnClick(int n) {
  const int dB = GainUpDn[n]->Position;
  SetSourceChannelGain(n, dB);
  GainMemo[n]->Text = std::to_string(dB);
}

void TMuxSourceForm::EnableSwClick(int n) { SetSourceChannelEnable(n, EnableSw[n]->Checked); }

void TMuxSourceForm::OffsetUpDnClick(TObject*, TUDBtnType) {
  Derived.MuxSyncOffset = OffsetUpDn->Position;
  OffsetMemo->Text = std::to_string(Derived.MuxSyncOffset);
}
