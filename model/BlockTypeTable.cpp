#include "model/BlockTypeTable.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "model/SettingsStore.h"
#include "model/SourceTypes.h"

namespace {

constexpr ColourValue kNavyPen = 0x800000;
constexpr ColourValue kBlackPen = 0x000000;

// Rows of pins that stand 25 pixels apart (four- and eight-pin columns).
constexpr int WideRow(int n) { return 32 + 25 * (n - 1); }
// Rows of the four-output sources, 20 pixels apart.
constexpr int NarrowRow(int n) { return 32 + 20 * (n - 1); }

template <typename Enum>
Enum Nth(Enum first, int k) {
  return static_cast<Enum>(static_cast<int>(first) + k - 1);
}

std::string Numbered(const char* stem, int k) { return stem + std::to_string(k); }

// Pins get their terminal numbers from the terminal list once every row is
// built (see NumberPins).
PinSlot Input(std::string name, std::string label, int row) {
  return PinSlot{std::move(name), TerminalId::None, true, std::move(label), row, 17, false};
}

PinSlot Output(int n, std::string label, int row, int labelX) {
  return PinSlot{Numbered("Out", n), TerminalId::None, false, std::move(label), row, labelX, false};
}

struct RowBuilder {
  std::array<BlockType, kBlockCount> rows{};

  BlockType& Start(int id, std::string name, BlockFamily family, std::string caption, int captionX,
                   PixelSize body, int headerWidth, ColourValue pen) {
    BlockType& row = rows[id - 1];
    row.Id = static_cast<BlockId>(id);
    row.Name = std::move(name);
    row.Family = family;
    row.Caption = std::move(caption);
    row.CaptionX = captionX;
    row.BodySize = body;
    row.HeaderWidth = headerWidth;
    row.BodyPen = pen;
    row.LayoutIndex = id;
    row.RefusesOwnWires = family == BlockFamily::Processing;
    row.MovedInputWireStartsAtDriver = family == BlockFamily::Sink;
    return row;
  }

  void AddSources() {
    struct Source {
      int id;
      const char* name;
      const char* caption;
      int captionX;
      BlockWindow window;
      bool deleteHidesWindow;
      InsertMenuItem item;
    };
    // clang-format off
    const Source sources[] = {
        {1, "SingleChanAM", "EEG AM Unit", 6, BlockWindow::SourceForm, true,
         {"Source", "", "Single Chan AM", "SingleChanAm1"}},
        {2, "SingleChanFM", "EEG FM Unit", 6, BlockWindow::SourceForm, true,
         {"Source", "", "Single Chan FM", "SingleChanFM1"}},
        {3, "DualChanAM", "EEG AM Unit", 6, BlockWindow::SourceForm, true,
         {"Source", "", "Dual Chan AM", "DualChanAM1"}},
        {4, "DualChanFM", "EEG FM Unit", 6, BlockWindow::SourceForm, true,
         {"Source", "", "Dual Chan FM", "DualChanFM1"}},
        {5, "FourChanAMStereo", "EEG AM Unit", 6, BlockWindow::SourceForm, true,
         {"Source", "", "Four Chan AM, Stereo", "FourChanAMStereo1"}},
        {6, "FourChanFMStereo", "EEG FM Unit", 6, BlockWindow::SourceForm, true,
         {"Source", "", "Four Chan FM, Stereo", "FourChanFMStereo1"}},
        {7, "FourChanAMMono", "EEG AM Unit", 6, BlockWindow::MuxSourceForm, true,
         {"Source", "", "Four Chan AM, Mono", "FourChanAMMono1"}},
        {8, "EightChanAMStereo", "EEG AM Unit", 6, BlockWindow::MuxSourceForm, true,
         {"Source", "", "Eight Chan AM, Stereo", "EightChanAMStereo1"}},
        {9, "EightChanAMMix", "EEG Mx Unit", 11, BlockWindow::MuxSourceForm, true,
         {"Source", "", "4 Chan AM + 4 Mix", "EightChanAMMix1"}},
        {10, "TestGen", "Test Gen", 18, BlockWindow::TestGenForm, false,
         {"Source", "", "Test Generator", "TestGen11"}},
        {11, "TCPInput", "TCP Input", 15, BlockWindow::None, false,
         {"Source", "Network", "TCP Source", "TCPSource1", false}},
        {12, "UDPInput", "UDP Input", 15, BlockWindow::None, false,
         {"Source", "Network", "UDP Source", "UDPSource1"}},
        {92, "EMG", "EMG Unit", 6, BlockWindow::EMGSourceForm, true,
         {"Source", "", "Single Chan EMG", "SingleChanEMG1"}},
    };
    // clang-format on
    for (const Source& s : sources) {
      // One output pin per channel of the source type.
      const int outputs = FindSourceType(s.id)->Channels;
      const int height = outputs == 1 ? 74 : outputs == 2 ? 81 : outputs == 4 ? 129 : 225;
      BlockType& row = Start(s.id, s.name, BlockFamily::Source, s.caption, s.captionX, {88, height},
                             88, kNavyPen);
      for (int n = 1; n <= outputs; ++n) {
        const int y = outputs == 1 ? 40 : outputs == 8 ? WideRow(n) : NarrowRow(n);
        row.Pins.push_back(Output(n, Numbered("Out", n), y, 41));
      }
      row.SettingsWindow = s.window;
      row.DeleteHidesWindow = s.deleteHidesWindow;
      row.InsertItem = s.item;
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
    rows[static_cast<int>(BlockId::EMG) - 1].LayoutIndex = 128;
  }

  // LP, BP, Reward and Avg: In1 and Out1 on one row.
  void AddSingleInputBlocks() {
    struct Family {
      int count;
      int idBase;
      const char* name;
      const char* caption;
      BlockWindow window;
      std::int32_t* selector;
      const char* submenu;
      const char* group;
      const char* itemStem;
      bool componentIsCaption;  // the item is named as its caption, else caption + "1"
    };
    const Family families[] = {
        {4, 12, "LP", "LP Filter ", BlockWindow::LPForm, &Settings.LPInstance, "Filter", "", "LP",
         true},
        {16, 16, "BP", "BP Filter ", BlockWindow::BPForm, &Settings.BPInstance, "Filter", "", "BP",
         false},
        {8, 32, "Reward", "Reward ", BlockWindow::RewardForm, &Settings.RewardInstance, "Gate", "",
         "Reward", false},
        {8, 71, "Avg", "Averager", BlockWindow::AvgForm, &Settings.AvgInstance, "Processing",
         "Averager", "Avg", false},
    };
    for (const Family& f : families) {
      for (int k = 1; k <= f.count; ++k) {
        BlockType& row = Start(f.idBase + k, Numbered(f.name, k), BlockFamily::Processing,
                               Numbered(f.caption, k), 15, {89, 57}, 89, kNavyPen);
        row.Pins = {Input("In1", "In", 32), Output(1, "Out", 32, 49)};
        row.SettingsWindow = f.window;
        row.SettingsInstance = k;
        row.InstanceSelector = f.selector;
        std::string caption = Numbered(f.itemStem, k);
        if (row.Id == BlockId::BP10) caption = "Bp10";
        const std::string component = f.componentIsCaption ? caption : caption + "1";
        row.InsertItem = {f.submenu, f.group, caption, component};
      }
    }
  }

  // Suppress, Summer and Compare: two inputs, the output on the first input's row.
  void AddTwoInputBlocks() {
    struct Family {
      int count;
      int idBase;
      const char* name;
      const char* caption;
      const char* labels[2];
      const char* secondPin;
      BlockWindow window;
      std::int32_t* selector;
      const char* submenu;
      const char* group;
    };
    // clang-format off
    const Family families[] = {
        {8, 40, "Suppress", "Suppress ", {"In1", "Gate"}, "Gate", BlockWindow::SuppressForm,
         &Settings.SuppressInstance, "Gate", ""},
        {4, 79, "Summer", "Summer", {"In1", "In2"}, "In2", BlockWindow::None,
         nullptr, "Processing", "Summer (2 ch)"},
        {2, 85, "Compare", "Compare", {"A", "B"}, "In2", BlockWindow::CompareForm,
         &Settings.CompareInstance, "Processing", "Comparitor"},
    };
    // clang-format on
    const char* summerComponents[] = {"Summer11", "Summer22", "Summer31", "Summer42"};
    for (const Family& f : families) {
      for (int k = 1; k <= f.count; ++k) {
        BlockType& row = Start(f.idBase + k, Numbered(f.name, k), BlockFamily::Processing,
                               Numbered(f.caption, k), 15, {89, 81}, 88, kBlackPen);
        row.Pins = {Input("In1", f.labels[0], 32), Input(f.secondPin, f.labels[1], 52),
                    Output(1, "Out", 32, 49)};
        row.SettingsWindow = f.window;
        row.SettingsInstance = f.window == BlockWindow::None ? 0 : k;
        row.InstanceSelector = f.selector;
        const std::string caption = Numbered(f.name, k);
        const std::string component =
            f.window == BlockWindow::None ? summerComponents[k - 1] : caption + "1";
        row.InsertItem = {f.submenu, f.group, caption, component};
      }
    }
  }

  // Sum1 and Sum2: four inputs, the output between the rows of In2 and In3.
  void AddSumBlocks() {
    for (int k = 1; k <= 2; ++k) {
      BlockType& row = Start(83 + k, Numbered("Sum", k), BlockFamily::Processing,
                             Numbered("Sum", k), 22, {89, 129}, 88, kBlackPen);
      for (int n = 1; n <= 4; ++n) {
        row.Pins.push_back(Input(Numbered("In", n), Numbered("In", n), WideRow(n)));
      }
      row.Pins.push_back(Output(1, "Out", 62, 49));
      row.MovedInputWireStartsAtDriver = true;
      row.InsertItem = {"Processing", "Summer (4 ch)", Numbered("Sum", k),
                        Numbered("Sum", k) + "1"};
    }
  }

  struct SinkRow {
    int id;
    std::string name;
    std::string caption;
    int captionX;
    PixelSize body;
    int headerWidth;
    ColourValue pen;
    int inputs;
    const char* fixedLabel;  // label of every pin; nullptr labels each pin after its name
    BlockWindow window;
    bool deleteHidesWindow;
    InsertMenuItem item;
    bool evenInputsEraseBandAfterScan;
  };

  BlockType& AddSink(SinkRow s) {
    BlockType& row = Start(s.id, std::move(s.name), BlockFamily::Sink, std::move(s.caption),
                           s.captionX, s.body, s.headerWidth, s.pen);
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
    row.InsertItem = std::move(s.item);
    return row;
  }

  // clang-format off
  void AddSinks() {
    const PixelSize two{89, 81}, four{89, 129}, eight{88, 225}, one{89, 73};
    const char* fftCaptions[] = {"FFTDisplay1", "FFTDisplay2", "FFT Display3", "FFT Display4"};
    const char* waterfallComponents[] = {"Waterfall11", "Waterfall2", "Waterfall31", "Waterfall41"};
    for (int k = 1; k <= 4; ++k) {
      AddSink({48 + k, Numbered("FFT", k), Numbered("FFT", k), 30, two, 88, kBlackPen,
               2, nullptr, Nth(BlockWindow::SpectrumForm1, k), true,
               {"Output Display", "", fftCaptions[k - 1], Numbered("FFTDisplay", k) + "1"}, true})
          .InsertSets = &Settings.FFT[k].Run;
      AddSink({54 + k, Numbered("Waterfall", k), Numbered("WaterFall ", k), 12, two, 88, kBlackPen,
               2, nullptr, Nth(BlockWindow::WaterfallForm1, k), true,
               {"Output Display", "", Numbered("Waterfall", k), waterfallComponents[k - 1]}, true})
          .InsertSets = &Settings.Waterfall[k].Run;
    }
    const char* scopeComponents[] = {"Oscilloscope1", "Oscilloscope21"};
    for (int k = 1; k <= 2; ++k) {
      AddSink({52 + k, Numbered("Scope", k), Numbered("Scope ", k), 22, eight, 88, kNavyPen,
               8, nullptr, Nth(BlockWindow::TimeLineForm1, k), false,
               {"Output Display", "", Numbered("Oscilloscope", k), scopeComponents[k - 1]}, true})
          .InsertSets = &Settings.Scope[k].Run;
      AddSink({58 + k, Numbered("Bars", k), Numbered("Bars", k), 30, two, 88, kBlackPen,
               2, nullptr, Nth(BlockWindow::BarsForm1, k), true,
               {"Output Display", "", Numbered("Bars", k), Numbered("Bars", k) + "1"}, true});
      AddSink({60 + k, Numbered("Bars", k + 2), Numbered("Bars", k + 2), 22, four, 88, kBlackPen,
               4, nullptr, Nth(BlockWindow::BarsForm3, k), true,
               {"Output Display", "", Numbered("Bars", k + 2), Numbered("Bars", k + 2) + "1"},
               true});
      AddSink({87 + k, Numbered("FreqCntr", k), Numbered("Freq Cntr", k), 16, one, 89, kNavyPen,
               1, "In", Nth(BlockWindow::FreqCntrForm1, k), false,
               {"Processing", "Frequency Cntr", Numbered("FreqCntr", k),
                Numbered("FreqCntr", k) + "1"},
               false});
    }
    BlockType& midi =
        AddSink({63, "MIDIOut", "MidiOut", 22, two, 88, kBlackPen, 2, nullptr,
                 BlockWindow::MidiForm, true, {"Sound Output", "", "Midi Sound", "MidiSound1"},
                 false});
    midi.InsertSets = &Settings.MIDIOutActive;
    midi.DeleteClears = &Settings.MIDIOutActive;
    AddSink({64, "WaveOut", "WaveOut", 19, two, 88, kBlackPen, 2, nullptr,
             BlockWindow::SoundForm, true, {"Sound Output", "", "Wave Sound", "WaveSound1"},
             false});
    AddSink({65, "EyeCursor", "Eye Cursor", 14, two, 88, kBlackPen, 2, nullptr,
             BlockWindow::EyeCursorForm, true, {"Cursor Control", "", "Eye Cursor", "EyeCursor1"},
             false})
        .InsertSets = &Settings.EyeCursorRun;
    AddSink({66, "EEGCursor", "EEG Cursor", 12, four, 88, kBlackPen, 4, nullptr,
             BlockWindow::EEGCursorForm, true, {"Cursor Control", "", "EEG Cursor", "EEGCursor1"},
             false});
    AddSink({67, "UDPOutput", "UDP Out", 18, eight, 88, kNavyPen, 8, nullptr,
             BlockWindow::None, false, {"Network", "", "UDP Output", "UDP1"}, false});
    AddSink({68, "TCPOutput", "TCP Out", 18, eight, 88, kNavyPen, 8, nullptr,
             BlockWindow::None, false, {"Network", "", "TCP Output", "TCP1", false}, false})
        .InsertWritesTcpHeader = true;
    AddSink({69, "Temp", "Temperature", 4, one, 88, kBlackPen, 1, nullptr,
             BlockWindow::None, false, {"Other", "", "Temperature", "Temperature1"}, false});
    AddSink({70, "GSR", "GSR", 30, one, 88, kBlackPen, 1, nullptr,
             BlockWindow::None, false, {"Other", "", "GSR", "GSR1"}, false});
    BlockType& chart =
        AddSink({71, "Chart", "Chart", 28, eight, 88, kNavyPen, 8, nullptr,
                 BlockWindow::GraphForm, true, {"Output Display", "", "Chart", "Chart"}, true});
    chart.InsertSets = &Settings.ChartRun;
    chart.DeleteClears = &Settings.ChartRun;
    AddSink({90, "NeuroServer", "NeuroServer", 6, eight, 88, kNavyPen, 8, nullptr,
             BlockWindow::NeuroServerForm, false, {"Network", "", "NeuroServer", "NeuroServer1"},
             false})
        .LayoutIndex = 124;
    AddSink({91, "VoiceCursor", "Voice Cursor", 6, two, 88, kBlackPen, 2, nullptr,
             BlockWindow::VoiceCursorForm, true,
             {"Cursor Control", "", "Voice Cursor", "VoiceCursor1"}, false})
        .LayoutIndex = 126;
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
