#include "app/WindowRegistry.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/VareliumForm.h"
#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/Stages.h"
#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Forms.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/BallForm.h"
#include "settings/CompareForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/EMGSourceForm.h"
#include "settings/EyeCursorForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

namespace {

constexpr SourceTypeRange kEverySource{INT32_MIN, INT32_MAX};

// The window held in Global; its address also names the window in the
// feed list below.
template <auto& Global>
TForm* GlobalForm() {
  return Global;
}

using FormAccessor = TForm* (*)();

// The feed a window takes every turn of a run.
struct FeedEntry {
  FormAccessor Form;
  WindowFeed Feed;
};

template <auto& Global>
constexpr FeedEntry Fed(const char* operation, FeedGuard guard, std::uint8_t (*runSwitch)(),
                        FeedMode mode, FeedOperation run) {
  return {&GlobalForm<Global>, {0, operation, guard, runSwitch, mode, run}};
}

using G = FeedGuard;
using M = FeedMode;

// The run's feeds, in the order every turn makes them.
// clang-format off
constexpr FeedEntry kFeeds[] = {
    Fed<TimeLineForm1>("TTimeLineForm1::DrawScope", G::OnCanvas, [] { return Settings.Scope[1].Run; }, M::One,
        [](const FeedCall& c) { TimeLineForm1->FeedScope(c.Inputs, c.Mode, c.BlockSize); }),
    Fed<TimeLineForm2>("TTimeLineForm2::DrawScope", G::OnCanvas, [] { return Settings.Scope[2].Run; }, M::One,
        [](const FeedCall& c) { TimeLineForm2->FeedScope(c.Inputs, c.Mode, c.BlockSize); }),
    Fed<SpectrumForm1>("TSpectrumForm1::DrawSpectrum", G::WindowVisible, [] { return Settings.FFT[1].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm1->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<SpectrumForm2>("TSpectrumForm2::DrawSpectrum", G::WindowVisible, [] { return Settings.FFT[2].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm2->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<SpectrumForm3>("TSpectrumForm3::DrawSpectrum", G::WindowVisible, [] { return Settings.FFT[3].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm3->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<SpectrumForm4>("TSpectrumForm4::DrawSpectrum", G::WindowVisible, [] { return Settings.FFT[4].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm4->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<GraphForm>("TGraphForm::DrawChart", G::WindowVisible, [] { return Settings.ChartRun; }, M::Modulation,
        [](const FeedCall& c) { GraphForm->DrawChart(c.Inputs, c.Mode, c.BlockSize); }),
    Fed<BarsForm1>("TBarsForm1::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm1->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed<BarsForm2>("TBarsForm2::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm2->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed<BarsForm3>("TBarsForm3::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm3->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed<BarsForm4>("TBarsForm4::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm4->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed<WaterfallForm1>("TWaterfallForm1::DrawWaterfall", G::WindowVisible, [] { return Settings.Waterfall[1].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm1->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<WaterfallForm2>("TWaterfallForm2::DrawWaterfall", G::WindowVisible, [] { return Settings.Waterfall[2].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm2->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<WaterfallForm3>("TWaterfallForm3::DrawWaterfall", G::WindowVisible, [] { return Settings.Waterfall[3].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm3->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<WaterfallForm4>("TWaterfallForm4::DrawWaterfall", G::WindowVisible, [] { return Settings.Waterfall[4].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm4->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<FreqCntrForm1>("RunFreqCntrBlock", G::OnCanvas, nullptr, M::None,
        [](const FeedCall&) { RunFreqCntrBlock(1); }),
    Fed<FreqCntrForm2>("RunFreqCntrBlock", G::OnCanvas, nullptr, M::None,
        [](const FeedCall&) { RunFreqCntrBlock(2); }),
    Fed<EyeCursorForm>("TEyeCursorForm::ProcessBlock", G::WindowVisible, [] { return Settings.EyeCursorRun; }, M::Modulation,
        [](const FeedCall& c) { EyeCursorForm->ProcessBlock(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed<EEGCursorForm>("TEEGCursorForm::ProcessBlock", G::WindowVisible, nullptr, M::Modulation,
        [](const FeedCall& c) {
          EEGCursorForm->ProcessBlock(c.Inputs[0], c.Inputs[1], c.Inputs[2], c.Inputs[3], c.Mode, c.BlockSize);
        }),
    Fed<VoiceCursorForm>("TVoiceCursorForm::ProcessBlock", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { VoiceCursorForm->ProcessBlock(c.Inputs[0], c.Inputs[1], c.BlockSize); }),
};
// clang-format on

// A row for the window held in Global: created by its own type, refreshed
// through its RefreshSettings when it has one, with its feed when it takes one.
template <auto& Global>
WindowRow Window(const char* name, int layoutIndex, BlockWindow properties = BlockWindow::None) {
  WindowRow row;
  row.Global = name;
  row.Form = &GlobalForm<Global>;
  row.Create = [] { Application->CreateForm(Global); };
  if constexpr (requires { Global->RefreshSettings(); }) {
    row.Refresh = [] { Global->RefreshSettings(); };
    // A source settings window re-reads the store only for the source types
    // whose rows name it; every other window for every type.
    const SourceTypeSpan types = SourceTypesRefreshing(properties);
    row.RefreshFor = types.First <= types.Last ? types : kEverySource;
  }
  row.LayoutIndex = layoutIndex;
  row.Properties = properties;
  for (int i = 0; i < static_cast<int>(std::size(kFeeds)); ++i) {
    if (kFeeds[i].Form != row.Form) continue;
    row.Feed = kFeeds[i].Feed;
    row.Feed.Order = i + 1;
  }
  return row;
}

const std::vector<WindowRow>& Rows() {
  static const std::vector<WindowRow> rows = {
#define VARELIUM_WINDOW_ROW(window, layoutIndex, kept, restoreStep, opened) \
  Window<window>(#window, LayoutIndex::window VARELIUM_IF_OPENED_##opened(, BlockWindow::window)),
      VARELIUM_WINDOWS(VARELIUM_WINDOW_ROW)
#undef VARELIUM_WINDOW_ROW
  };
  return rows;
}

TForm* FormOf(const WindowRow* row) { return row != nullptr ? row->Form() : nullptr; }

template <typename Match>
const WindowRow* FindRow(Match match) {
  const auto& rows = Rows();
  const auto found = std::find_if(rows.begin(), rows.end(), match);
  return found != rows.end() ? &*found : nullptr;
}

}  // namespace

std::span<const WindowRow> WindowRegistry() { return Rows(); }

TForm* WindowAtLayoutIndex(int layoutIndex) {
  return FormOf(FindRow([=](const WindowRow& row) { return row.LayoutIndex == layoutIndex; }));
}

TForm* PropertiesWindow(BlockWindow window) {
  if (window == BlockWindow::None) return nullptr;
  return FormOf(FindRow([=](const WindowRow& row) { return row.Properties == window; }));
}

BlockId BlockOfWindow(BlockWindow window) {
  BlockId found = BlockId::None;
  if (window == BlockWindow::None) return found;
  for (const BlockType& block : BlockTypeTable()) {
    if (block.SettingsWindow != window) continue;
    if (found != BlockId::None) return BlockId::None;
    found = block.Id;
  }
  return found;
}

void CreateRegisteredWindows() {
  for (const WindowRow& row : Rows()) row.Create();
}

namespace {
WindowRefreshObserver RefreshObserver = nullptr;
}  // namespace

void SetWindowRefreshObserver(WindowRefreshObserver observer) { RefreshObserver = observer; }

void RefreshRegisteredWindows(std::int32_t sourceType) {
  for (const WindowRow& row : Rows()) {
    if (row.Refresh == nullptr || row.Form() == nullptr) continue;
    if (sourceType < row.RefreshFor.First || sourceType > row.RefreshFor.Last) continue;
    row.Refresh();
    if (RefreshObserver) RefreshObserver(row);
  }
}

namespace {

std::vector<FeedRow> BuildFeedRows() {
  std::vector<const WindowRow*> fed;
  for (const WindowRow& row : Rows())
    if (row.Feed.Order != 0) fed.push_back(&row);
  std::sort(fed.begin(), fed.end(),
            [](const WindowRow* a, const WindowRow* b) { return a->Feed.Order < b->Feed.Order; });
  std::vector<FeedRow> rows;
  for (const WindowRow* row : fed) {
    const WindowFeed& feed = row->Feed;
    rows.push_back(FeedRow{feed.Operation, BlockOfWindow(row->Properties), feed.Guard,
                           feed.RunSwitch, feed.Mode, feed.Run});
  }
  return rows;
}

}  // namespace

std::span<const FeedRow> RegisteredFeedRows() {
  static const std::vector<FeedRow> rows = BuildFeedRows();
  return rows;
}
