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

// A row for the window held in Global: created by its own type, refreshed
// through its RefreshSettings when it has one.
template <auto& Global>
WindowRow Window(const char* name, int layoutIndex) {
  WindowRow row;
  row.Global = name;
  row.Form = []() -> TForm* { return Global; };
  row.Create = [] { Application->CreateForm(Global); };
  if constexpr (requires { Global->RefreshSettings(); }) {
    row.Refresh = [] { Global->RefreshSettings(); };
    row.RefreshFor = kEverySource;
  }
  row.LayoutIndex = layoutIndex;
  return row;
}

WindowRow With(WindowRow row, BlockWindow properties) {
  row.Properties = properties;
  return row;
}

WindowRow RefreshedFor(WindowRow row, std::int32_t first, std::int32_t last) {
  row.RefreshFor = {first, last};
  return row;
}

WindowRow Fed(WindowRow row, int order, const char* operation, FeedGuard guard,
              std::uint8_t (*runSwitch)(), FeedMode mode, FeedOperation run = nullptr) {
  row.Feed = {order, operation, guard, runSwitch, mode, run};
  return row;
}

using G = FeedGuard;
using M = FeedMode;

// A window named by its global, at the layout entry of the same name.
#define VARELIUM_WINDOW(global) Window<global>(#global, LayoutIndex::global)
// A window that Properties opens, under the same name in BlockWindow.
#define VARELIUM_BLOCK_WINDOW(global) With(VARELIUM_WINDOW(global), BlockWindow::global)

const std::vector<WindowRow>& Rows() {
  // clang-format off
  static const std::vector<WindowRow> rows = {
    VARELIUM_WINDOW(VareliumForm),
    VARELIUM_BLOCK_WINDOW(AvgForm),
    VARELIUM_WINDOW(BallForm),
    Fed(VARELIUM_BLOCK_WINDOW(BarsForm1), 8, "TBarsForm1::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm1->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(BarsForm2), 9, "TBarsForm2::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm2->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(BarsForm3), 10, "TBarsForm3::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm3->UpdateBars(c.Inputs, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(BarsForm4), 11, "TBarsForm4::UpdateBars", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { BarsForm4->UpdateBars(c.Inputs, c.BlockSize); }),
    VARELIUM_BLOCK_WINDOW(BPForm),
    VARELIUM_BLOCK_WINDOW(CompareForm),
    VARELIUM_WINDOW(DesignForm),
    Fed(VARELIUM_BLOCK_WINDOW(EEGCursorForm), 19, "TEEGCursorForm::ProcessBlock", G::WindowVisible, nullptr, M::Modulation,
        [](const FeedCall& c) {
          EEGCursorForm->ProcessBlock(c.Inputs[0], c.Inputs[1], c.Inputs[2], c.Inputs[3], c.Mode, c.BlockSize);
        }),
    VARELIUM_BLOCK_WINDOW(EMGSourceForm),
    Fed(VARELIUM_BLOCK_WINDOW(EyeCursorForm), 18, "TEyeCursorForm::ProcessBlock", G::WindowVisible,
        [] { return Settings.EyeCursorRun; }, M::Modulation,
        [](const FeedCall& c) { EyeCursorForm->ProcessBlock(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(FreqCntrForm1), 16, "RunFreqCntrBlock", G::OnCanvas, nullptr, M::None,
        [](const FeedCall&) { RunFreqCntrBlock(1); }),
    Fed(VARELIUM_BLOCK_WINDOW(FreqCntrForm2), 17, "RunFreqCntrBlock", G::OnCanvas, nullptr, M::None,
        [](const FeedCall&) { RunFreqCntrBlock(2); }),
    Fed(VARELIUM_BLOCK_WINDOW(GraphForm), 7, "TGraphForm::DrawChart", G::WindowVisible,
        [] { return Settings.ChartRun; }, M::Modulation,
        [](const FeedCall& c) { GraphForm->DrawChart(c.Inputs, c.Mode, c.BlockSize); }),
    VARELIUM_BLOCK_WINDOW(LPForm),
    VARELIUM_BLOCK_WINDOW(MidiForm),
    RefreshedFor(VARELIUM_BLOCK_WINDOW(MuxSourceForm), 7, 9),
    VARELIUM_BLOCK_WINDOW(NeuroServerForm),
    VARELIUM_BLOCK_WINDOW(RewardForm),
    Fed(VARELIUM_BLOCK_WINDOW(SpectrumForm1), 3, "TSpectrumForm1::DrawSpectrum", G::WindowVisible,
        [] { return Settings.FFT[1].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm1->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(SpectrumForm2), 4, "TSpectrumForm2::DrawSpectrum", G::WindowVisible,
        [] { return Settings.FFT[2].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm2->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(SpectrumForm3), 5, "TSpectrumForm3::DrawSpectrum", G::WindowVisible,
        [] { return Settings.FFT[3].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm3->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(SpectrumForm4), 6, "TSpectrumForm4::DrawSpectrum", G::WindowVisible,
        [] { return Settings.FFT[4].Run; }, M::Modulation,
        [](const FeedCall& c) { SpectrumForm4->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    VARELIUM_BLOCK_WINDOW(SuppressForm),
    VARELIUM_BLOCK_WINDOW(SoundForm),
    RefreshedFor(VARELIUM_BLOCK_WINDOW(SourceForm), 1, 6),
    RefreshedFor(VARELIUM_BLOCK_WINDOW(TestGenForm), 10, 10),
    Fed(VARELIUM_BLOCK_WINDOW(TimeLineForm1), 1, "TTimeLineForm1::DrawScope", G::OnCanvas,
        [] { return Settings.Scope[1].Run; }, M::One,
        [](const FeedCall& c) { TimeLineForm1->FeedScope(c.Inputs, c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(TimeLineForm2), 2, "TTimeLineForm2::DrawScope", G::OnCanvas,
        [] { return Settings.Scope[2].Run; }, M::One,
        [](const FeedCall& c) { TimeLineForm2->FeedScope(c.Inputs, c.Mode, c.BlockSize); }),
    VARELIUM_WINDOW(VocabularyForm),
    Fed(VARELIUM_BLOCK_WINDOW(VoiceCursorForm), 20, "TVoiceCursorForm::ProcessBlock", G::WindowVisible, nullptr, M::None,
        [](const FeedCall& c) { VoiceCursorForm->ProcessBlock(c.Inputs[0], c.Inputs[1], c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(WaterfallForm1), 12, "TWaterfallForm1::DrawWaterfall", G::WindowVisible,
        [] { return Settings.Waterfall[1].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm1->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(WaterfallForm2), 13, "TWaterfallForm2::DrawWaterfall", G::WindowVisible,
        [] { return Settings.Waterfall[2].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm2->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(WaterfallForm3), 14, "TWaterfallForm3::DrawWaterfall", G::WindowVisible,
        [] { return Settings.Waterfall[3].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm3->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
    Fed(VARELIUM_BLOCK_WINDOW(WaterfallForm4), 15, "TWaterfallForm4::DrawWaterfall", G::WindowVisible,
        [] { return Settings.Waterfall[4].Run; }, M::Modulation,
        [](const FeedCall& c) { WaterfallForm4->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize); }),
  };
  // clang-format on
  return rows;
}

#undef VARELIUM_BLOCK_WINDOW
#undef VARELIUM_WINDOW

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
