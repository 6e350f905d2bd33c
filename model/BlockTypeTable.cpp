#include "model/BlockTypeTable.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"

namespace {

constexpr ColourValue kNavyPen = 0x800000;
constexpr ColourValue kBlackPen = 0x000000;

// Rows of pins that stand 25 pixels apart (four- and eight-pin columns).
constexpr int WideRow(int n) { return 32 + 25 * (n - 1); }
// Rows of the four-output sources, 20 pixels apart.
constexpr int NarrowRow(int n) { return 32 + 20 * (n - 1); }

// The window a block opens, by name ("SpectrumForm" and k for FFT k), in
// BlockWindow order.
#define VARELIUM_BLOCK_WINDOW_NAME(window, layoutIndex, kept, restoreStep, opened) \
  VARELIUM_IF_OPENED_##opened(#window, )
constexpr std::string_view kBlockWindowNames[] = {"None",
                                                  VARELIUM_WINDOWS(VARELIUM_BLOCK_WINDOW_NAME)};
#undef VARELIUM_BLOCK_WINDOW_NAME

// Member k of a family of blocks: a member missing from the block list is a
// fault in this file or in the list, caught by the first use of the table.
BlockId Member(std::string_view stem, int k) {
  const BlockId id = FamilyMember(stem, k);
  if (id == BlockId::None) std::abort();
  return id;
}

// The window of member k of a family whose members each open their own
// window (stem + k); one missing from the window list stops the table too.
BlockWindow MemberWindow(std::string_view stem, int k) {
  const std::string name = std::string(stem) + std::to_string(k);
  for (std::size_t i = 1; i < std::size(kBlockWindowNames); ++i) {
    if (kBlockWindowNames[i] == name) return static_cast<BlockWindow>(i);
  }
  std::abort();
}

std::string Numbered(const char* stem, int k) { return stem + std::to_string(k); }

// Pins get their terminal numbers from the terminal list once every row is
// built (see Catalogue).
PinSlot Input(std::string name, std::string label, int row) {
  return PinSlot{std::move(name), TerminalId::None, true, std::move(label), row, 17, false};
}

PinSlot Output(int n, std::string label, int row, int labelX) {
  return PinSlot{Numbered("Out", n), TerminalId::None, false, std::move(label), row, labelX, false};
}

// Whether the menu shows an item (the last column of the block list).
constexpr bool Shown = true;
constexpr bool Hidden = false;

// Each row's number, name, layout slot and Insert item, from the block list.
std::array<BlockType, kBlockCount> NamedRows() {
  std::array<BlockType, kBlockCount> rows{};
  int next = 0;
#define VARELIUM_NAMED_ROW(block, item, submenu, group, caption, shown) \
  rows[next].Id = BlockId::block;                                       \
  rows[next].Name = #block;                                             \
  rows[next].LayoutIndex = LayoutIndexOfBlock(BlockId::block);          \
  rows[next].InsertItem = {submenu, group, caption, #item, shown};      \
  ++next;
  VARELIUM_BLOCKS(VARELIUM_NAMED_ROW)
#undef VARELIUM_NAMED_ROW
  return rows;
}

struct RowBuilder {
  std::array<BlockType, kBlockCount> rows = NamedRows();

  BlockType& Start(BlockId id, BlockFamily family, std::string caption, int captionX,
                   PixelSize body, int headerWidth, ColourValue pen) {
    BlockType& row = rows[ToInt(id) - 1];
    row.Family = family;
    row.Caption = std::move(caption);
    row.CaptionX = captionX;
    row.BodySize = body;
    row.HeaderWidth = headerWidth;
    row.BodyPen = pen;
    row.RefusesOwnWires = family == BlockFamily::Processing;
    row.MovedInputWireStartsAtDriver = family == BlockFamily::Sink;
    return row;
  }

  void AddSources() {
    struct Source {
      BlockId id;
      const char* caption;
      int captionX;
      BlockWindow window;
      bool deleteHidesWindow;
    };
    using B = BlockId;
    using W = BlockWindow;
    const Source sources[] = {
        {B::SingleChanAM, "EEG AM Unit", 6, W::SourceForm, true},
        {B::SingleChanFM, "EEG FM Unit", 6, W::SourceForm, true},
        {B::DualChanAM, "EEG AM Unit", 6, W::SourceForm, true},
        {B::DualChanFM, "EEG FM Unit", 6, W::SourceForm, true},
        {B::FourChanAMStereo, "EEG AM Unit", 6, W::SourceForm, true},
        {B::FourChanFMStereo, "EEG FM Unit", 6, W::SourceForm, true},
        {B::FourChanAMMono, "EEG AM Unit", 6, W::MuxSourceForm, true},
        {B::EightChanAMStereo, "EEG AM Unit", 6, W::MuxSourceForm, true},
        {B::EightChanAMMix, "EEG Mx Unit", 11, W::MuxSourceForm, true},
        {B::TestGen, "Test Gen", 18, W::TestGenForm, false},
        {B::TCPInput, "TCP Input", 15, W::None, false},
        {B::UDPInput, "UDP Input", 15, W::None, false},
        {B::EMG, "EMG Unit", 6, W::EMGSourceForm, true},
    };
    for (const Source& s : sources) {
      // One output pin per channel of the source type.
      const int outputs = FindSourceType(ToInt(s.id))->Channels;
      const int height = outputs == 1 ? 74 : outputs == 2 ? 81 : outputs == 4 ? 129 : 225;
      BlockType& row =
          Start(s.id, BlockFamily::Source, s.caption, s.captionX, {88, height}, 88, kNavyPen);
      for (int n = 1; n <= outputs; ++n) {
        const int y = outputs == 1 ? 40 : outputs == 8 ? WideRow(n) : NarrowRow(n);
        row.Pins.push_back(Output(n, Numbered("Out", n), y, 41));
      }
      row.SettingsWindow = s.window;
      row.DeleteHidesWindow = s.deleteHidesWindow;
    }
    // The mixed unit names its four auxiliary channels.
    const struct {
      const char* label;
      int labelX;
    } aux[] = {{"GSR", 41}, {"Temp", 34}, {"Event1", 30}, {"Event2", 30}};
    BlockType& mix = rows[static_cast<int>(BlockId::EightChanAMMix) - 1];
    for (int i = 0; i < 4; ++i) {
      mix.Pins[4 + i].Label = aux[i].label;
      mix.Pins[4 + i].LabelX = aux[i].labelX;
    }
  }

  // LP, BP, Reward and Avg: In1 and Out1 on one row.
  void AddSingleInputBlocks() {
    struct Family {
      const char* stem;
      ProcessingStep step;
      const char* caption;
      BlockWindow window;
      std::int32_t* selector;
    };
    using S = ProcessingStep;
    const Family families[] = {
        {"LP", S::LP, "LP Filter ", BlockWindow::LPForm, &Settings.LPInstance},
        {"BP", S::BP, "BP Filter ", BlockWindow::BPForm, &Settings.BPInstance},
        {"Reward", S::Reward, "Reward ", BlockWindow::RewardForm, &Settings.RewardInstance},
        {"Avg", S::Avg, "Averager", BlockWindow::AvgForm, &Settings.AvgInstance},
    };
    for (const Family& f : families) {
      for (int k = 1; k <= FamilySize(f.stem); ++k) {
        BlockType& row = Start(Member(f.stem, k), BlockFamily::Processing, Numbered(f.caption, k),
                               15, {89, 57}, 89, kNavyPen);
        row.Step = f.step;
        row.Pins = {Input("In1", "In", 32), Output(1, "Out", 32, 49)};
        row.SettingsWindow = f.window;
        row.SettingsInstance = k;
        row.InstanceSelector = f.selector;
      }
    }
  }

  // Suppress, Summer and Compare: two inputs, the output on the first input's row.
  void AddTwoInputBlocks() {
    struct Family {
      const char* stem;
      ProcessingStep step;
      const char* caption;
      const char* labels[2];
      const char* secondPin;
      BlockWindow window;
      std::int32_t* selector;
    };
    using S = ProcessingStep;
    const Family families[] = {
        {"Suppress",
         S::Suppress,
         "Suppress ",
         {"In1", "Gate"},
         "Gate",
         BlockWindow::SuppressForm,
         &Settings.SuppressInstance},
        {"Summer", S::Summer, "Summer", {"In1", "In2"}, "In2", BlockWindow::None, nullptr},
        {"Compare",
         S::Compare,
         "Compare",
         {"A", "B"},
         "In2",
         BlockWindow::CompareForm,
         &Settings.CompareInstance},
    };
    for (const Family& f : families) {
      for (int k = 1; k <= FamilySize(f.stem); ++k) {
        BlockType& row = Start(Member(f.stem, k), BlockFamily::Processing, Numbered(f.caption, k),
                               15, {89, 81}, 88, kBlackPen);
        row.Step = f.step;
        row.Pins = {Input("In1", f.labels[0], 32), Input(f.secondPin, f.labels[1], 52),
                    Output(1, "Out", 32, 49)};
        row.SettingsWindow = f.window;
        row.SettingsInstance = f.window == BlockWindow::None ? 0 : k;
        row.InstanceSelector = f.selector;
      }
    }
  }

  // Sum1 and Sum2: four inputs, the output between the rows of In2 and In3.
  void AddSumBlocks() {
    for (int k = 1; k <= kSumCount; ++k) {
      BlockType& row = Start(Member("Sum", k), BlockFamily::Processing, Numbered("Sum", k), 22,
                             {89, 129}, 88, kBlackPen);
      row.Step = ProcessingStep::Sum;
      for (int n = 1; n <= 4; ++n) {
        row.Pins.push_back(Input(Numbered("In", n), Numbered("In", n), WideRow(n)));
      }
      row.Pins.push_back(Output(1, "Out", 62, 49));
      row.MovedInputWireStartsAtDriver = true;
    }
  }

  struct SinkRow {
    BlockId id;
    std::string caption;
    int captionX;
    PixelSize body;
    int headerWidth;
    ColourValue pen;
    int inputs;
    const char* fixedLabel;  // label of every pin; nullptr labels each pin after its name
    BlockWindow window;
    bool deleteHidesWindow;
    bool evenInputsEraseBandAfterScan;
  };

  BlockType& AddSink(SinkRow s) {
    BlockType& row = Start(s.id, BlockFamily::Sink, std::move(s.caption), s.captionX, s.body,
                           s.headerWidth, s.pen);
    const int m = s.inputs;
    for (int n = 1; n <= m; ++n) {
      // Two-input sinks space their rows 20 apart, the others 25; one input sits at 40.
      const int y = m == 1 ? 40 : m == 2 ? NarrowRow(n) : WideRow(n);
      const std::string name = Numbered("In", n);
      PinSlot pin = Input(name, s.fixedLabel ? s.fixedLabel : name, y);
      pin.BandErasedAfterScan = s.evenInputsEraseBandAfterScan && n % 2 == 0;
      row.Pins.push_back(std::move(pin));
    }
    row.SettingsWindow = s.window;
    row.DeleteHidesWindow = s.deleteHidesWindow;
    return row;
  }

  // clang-format off
  void AddSinks() {
    using B = BlockId;
    using W = BlockWindow;
    const PixelSize two{89, 81}, four{89, 129}, eight{88, 225}, one{89, 73};
    for (int k = 1; k <= kFFTCount; ++k) {
      AddSink({Member("FFT", k), Numbered("FFT", k), 30, two, 88, kBlackPen, 2, nullptr,
               MemberWindow("SpectrumForm", k), true, true})
          .InsertSets = &Settings.FFT[k].Run;
    }
    for (int k = 1; k <= kWaterfallCount; ++k) {
      AddSink({Member("Waterfall", k), Numbered("WaterFall ", k), 12, two, 88, kBlackPen, 2, nullptr,
               MemberWindow("WaterfallForm", k), true, true})
          .InsertSets = &Settings.Waterfall[k].Run;
    }
    for (int k = 1; k <= kScopeCount; ++k) {
      AddSink({Member("Scope", k), Numbered("Scope ", k), 22, eight, 88, kNavyPen, 8, nullptr,
               MemberWindow("TimeLineForm", k), false, true})
          .InsertSets = &Settings.Scope[k].Run;
    }
    // Bars1 and Bars2 meter two inputs, the others four.
    for (int k = 1; k <= kBarsCount; ++k) {
      const bool twoInputs = k <= 2;
      AddSink({Member("Bars", k), Numbered("Bars", k), twoInputs ? 30 : 22, twoInputs ? two : four, 88,
               kBlackPen, twoInputs ? 2 : 4, nullptr, MemberWindow("BarsForm", k), true, true});
    }
    for (int k = 1; k <= kFreqCntrCount; ++k) {
      AddSink({Member("FreqCntr", k), Numbered("Freq Cntr", k), 16, one, 89, kNavyPen, 1, "In",
               MemberWindow("FreqCntrForm", k), false, false});
    }
    BlockType& midi =
        AddSink({B::MIDIOut, "MidiOut", 22, two, 88, kBlackPen, 2, nullptr, W::MidiForm, true, false});
    midi.InsertSets = &Settings.MIDIOutActive;
    midi.DeleteClears = &Settings.MIDIOutActive;
    AddSink({B::WaveOut, "WaveOut", 19, two, 88, kBlackPen, 2, nullptr, W::SoundForm, true, false});
    AddSink({B::EyeCursor, "Eye Cursor", 14, two, 88, kBlackPen, 2, nullptr, W::EyeCursorForm,
             true, false})
        .InsertSets = &Settings.EyeCursorRun;
    AddSink({B::EEGCursor, "EEG Cursor", 12, four, 88, kBlackPen, 4, nullptr, W::EEGCursorForm,
             true, false});
    AddSink({B::UDPOutput, "UDP Out", 18, eight, 88, kNavyPen, 8, nullptr, W::None, false, false});
    AddSink({B::TCPOutput, "TCP Out", 18, eight, 88, kNavyPen, 8, nullptr, W::None, false, false})
        .InsertWritesTcpHeader = true;
    AddSink({B::Temp, "Temperature", 4, one, 88, kBlackPen, 1, nullptr, W::None, false, false});
    AddSink({B::GSR, "GSR", 30, one, 88, kBlackPen, 1, nullptr, W::None, false, false});
    BlockType& chart =
        AddSink({B::Chart, "Chart", 28, eight, 88, kNavyPen, 8, nullptr, W::GraphForm, true, true});
    chart.InsertSets = &Settings.ChartRun;
    chart.DeleteClears = &Settings.ChartRun;
    AddSink({B::NeuroServer, "NeuroServer", 6, eight, 88, kNavyPen, 8, nullptr, W::NeuroServerForm,
             false, false});
    AddSink({B::VoiceCursor, "Voice Cursor", 6, two, 88, kBlackPen, 2, nullptr, W::VoiceCursorForm,
             true, false});
  }
  // clang-format on
};

struct Catalogue {
  std::array<BlockType, kBlockCount> rows;
  std::array<const BlockType*, kTerminalRecordCount> byTerminal{};

  Catalogue() {
    RowBuilder builder;
    builder.AddSources();
    builder.AddSingleInputBlocks();
    builder.AddTwoInputBlocks();
    builder.AddSumBlocks();
    builder.AddSinks();
    rows = std::move(builder.rows);
    for (BlockType& row : rows) {
      // The processing rows are the blocks with inputs and an output, each
      // with its step.
      const bool processing = row.Family == BlockFamily::Processing;
      if (processing != IsProcessingBlock(row.Id) ||
          processing != (row.Step != ProcessingStep::None))
        std::abort();
      for (PinSlot& pin : row.Pins) {
        // Every pin the builder lays out is in the terminal list; a pin that
        // is not is a fault in this file, caught by the first use of the table.
        pin.Terminal = TerminalOf(row.Id, pin.Name);
        if (pin.Terminal == TerminalId::None) std::abort();
        const BlockType*& owner = byTerminal[ToInt(pin.Terminal)];
        if (owner == nullptr) owner = &row;
      }
    }
  }
};

const Catalogue& TheCatalogue() {
  static const Catalogue catalogue;
  return catalogue;
}

}  // namespace

std::span<const BlockType> BlockTypeTable() { return TheCatalogue().rows; }

const BlockType& BlockTypeOf(BlockId id) {
  const int n = ToInt(id);
  if (n < 1 || n > kBlockCount) std::abort();
  return TheCatalogue().rows[n - 1];
}

const BlockType* BlockOfTerminal(TerminalId terminal) {
  const int n = ToInt(terminal);
  if (n < 0 || n >= kTerminalRecordCount) return nullptr;
  return TheCatalogue().byTerminal[n];
}

std::string BodyName(const BlockType& row) { return "s" + row.Name; }
std::string HeaderName(const BlockType& row) { return "s" + row.Name + "_Header"; }
std::string CaptionName(const BlockType& row) { return "s" + row.Name + "_lbl"; }
std::string PinName(const BlockType& row, const PinSlot& pin) {
  return "s" + row.Name + "_" + pin.Name;
}
std::string PinLabelName(const BlockType& row, const PinSlot& pin) {
  return PinName(row, pin) + "_lbl";
}
