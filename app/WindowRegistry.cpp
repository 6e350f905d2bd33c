#include "app/WindowRegistry.h"

#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "app/VareliumForm.h"
#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/NumberedForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/FrequencyCounter.h"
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

constexpr SourceTypeSpan kEverySource{INT32_MIN, INT32_MAX};

// The window held in Global.
template <auto& Global>
TForm* GlobalForm() {
  return Global;
}

// The number of a numbered window's class (TSpectrumForm3: 3).
template <class Form>
constexpr int kWindowNumber = 0;
template <class Family, int Number>
constexpr int kWindowNumber<TNumberedForm<Family, Number>> = Number;

using G = FeedGuard;
using M = FeedMode;

// The feed a run gives every window of a family, one template for each
// family it feeds: the family's place in the order every turn feeds them
// (the windows of a family in their number order), the operation's name
// within the window's class, the guard, the further argument and what it
// calls. The feed's block is the
// one whose Properties opens the window, and its run switch the one that
// block's Insert sets. Windows of no family take no feed.
template <auto& Global>
WindowFeed FeedOf() {
  using Form = std::remove_pointer_t<std::remove_reference_t<decltype(Global)>>;
  if constexpr (std::is_base_of_v<TTimeLineForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->FeedScope(c.Inputs, c.Mode, c.BlockSize);
    };
    return {1, "DrawScope", G::OnCanvas, M::One, run};
  } else if constexpr (std::is_base_of_v<TSpectrumForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->DrawSpectrum(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize);
    };
    return {2, "DrawSpectrum", G::WindowVisible, M::Modulation, run};
  } else if constexpr (std::is_base_of_v<TGraphForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->DrawChart(c.Inputs, c.Mode, c.BlockSize);
    };
    return {3, "DrawChart", G::WindowVisible, M::Modulation, run};
  } else if constexpr (std::is_base_of_v<TBarsForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) { Global->UpdateBars(c.Inputs, c.BlockSize); };
    return {4, "UpdateBars", G::WindowVisible, M::None, run};
  } else if constexpr (std::is_base_of_v<TWaterfallForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->DrawWaterfall(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize);
    };
    return {5, "DrawWaterfall", G::WindowVisible, M::Modulation, run};
  } else if constexpr (std::is_base_of_v<TFreqCntrForm, Form>) {
    // The engine counted before the feeds; the window shows the count.
    const FeedOperation run = [](const FeedCall&) {
      Global->ShowFrequency(FreqCntr[kWindowNumber<Form> - 1].Value);
    };
    return {6, "ShowFrequency", G::OnCanvas, M::None, run};
  } else if constexpr (std::is_base_of_v<TEyeCursorForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->ProcessBlock(c.Inputs[0], c.Inputs[1], c.Mode, c.BlockSize);
    };
    return {7, "ProcessBlock", G::WindowVisible, M::Modulation, run};
  } else if constexpr (std::is_base_of_v<TEEGCursorForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->ProcessBlock(c.Inputs[0], c.Inputs[1], c.Inputs[2], c.Inputs[3], c.Mode, c.BlockSize);
    };
    return {8, "ProcessBlock", G::WindowVisible, M::Modulation, run};
  } else if constexpr (std::is_base_of_v<TVoiceCursorForm, Form>) {
    const FeedOperation run = [](const FeedCall& c) {
      Global->ProcessBlock(c.Inputs[0], c.Inputs[1], c.BlockSize);
    };
    return {9, "ProcessBlock", G::WindowVisible, M::None, run};
  } else {
    return {};
  }
}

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
  row.Feed = FeedOf<Global>();
  // A window's own operation goes by its class: "TSpectrumForm1::DrawSpectrum".
  if (row.Feed.Order != 0) row.Feed.Operation = std::string("T") + name + "::" + row.Feed.Operation;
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
  // Families in their order; the windows of one family stay in list order.
  std::stable_sort(fed.begin(), fed.end(), [](const WindowRow* a, const WindowRow* b) {
    return a->Feed.Order < b->Feed.Order;
  });
  std::vector<FeedRow> rows;
  for (const WindowRow* row : fed) {
    const WindowFeed& feed = row->Feed;
    const BlockId block = BlockOfWindow(row->Properties);
    const std::uint8_t* runSwitch =
        block != BlockId::None ? BlockTypeOf(block).InsertSets : nullptr;
    rows.push_back(
        FeedRow{feed.Operation.c_str(), block, feed.Guard, runSwitch, feed.Mode, feed.Run});
  }
  return rows;
}

}  // namespace

std::span<const FeedRow> RegisteredFeedRows() {
  static const std::vector<FeedRow> rows = BuildFeedRows();
  return rows;
}
