#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

namespace {

std::vector<int> TerminalsOf(BlockId id) {
  std::vector<int> t;
  for (const PinSlot& pin : BlockTypeOf(id).Pins) t.push_back(ToInt(pin.Terminal));
  return t;
}

std::vector<std::string> PinNamesOf(BlockId id) {
  std::vector<std::string> names;
  for (const PinSlot& pin : BlockTypeOf(id).Pins) names.push_back(pin.Name);
  return names;
}

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

TEST(CatalogueTable, RowsAreInBlockOrderWithUniqueNames) {
  const auto table = BlockTypeTable();
  ASSERT_EQ(table.size(), 92u);
  std::set<std::string> names;
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(ToInt(table[i].Id), static_cast<int>(i) + 1);
    EXPECT_EQ(&BlockTypeOf(table[i].Id), &table[i]);
    EXPECT_TRUE(names.insert(table[i].Name).second) << table[i].Name;
  }
  EXPECT_EQ(BlockTypeOf(BlockId::SingleChanAM).Name, "SingleChanAM");
  EXPECT_EQ(BlockTypeOf(BlockId::BP10).Name, "BP10");
  EXPECT_EQ(BlockTypeOf(BlockId::EMG).Name, "EMG");
}

TEST(CatalogueTable, PinsAndTerminalNumbersOfEachFamily) {
  struct Case {
    BlockId id;
    std::vector<std::string> pins;
    std::vector<int> terminals;
  };
  const Case cases[] = {
      {BlockId::LP3, {"In1", "Out1"}, {59, 60}},
      {BlockId::BP16, {"In1", "Out1"}, {93, 94}},
      {BlockId::Reward6, {"In1", "Out1"}, {105, 106}},
      {BlockId::Suppress1, {"In1", "Gate", "Out1"}, {111, 112, 113}},
      {BlockId::Suppress8, {"In1", "Gate", "Out1"}, {132, 133, 134}},
      {BlockId::Avg1, {"In1", "Out1"}, {215, 216}},
      {BlockId::Summer4, {"In1", "In2", "Out1"}, {240, 241, 242}},
      {BlockId::Compare2, {"In1", "In2", "Out1"}, {256, 257, 258}},
      {BlockId::Sum2, {"In1", "In2", "In3", "In4", "Out1"}, {248, 249, 250, 251, 252}},
      {BlockId::EEGCursor, {"In1", "In2", "In3", "In4"}, {205, 206, 213, 214}},
      {BlockId::VoiceCursor, {"In1", "In2"}, {269, 270}},
      {BlockId::FFT4, {"In1", "In2"}, {141, 142}},
      {BlockId::Waterfall1, {"In1", "In2"}, {143, 144}},
      {BlockId::Scope2,
       {"In1", "In2", "In3", "In4", "In5", "In6", "In7", "In8"},
       {159, 160, 161, 162, 163, 164, 165, 166}},
      {BlockId::Bars2, {"In1", "In2"}, {193, 194}},
      {BlockId::FreqCntr2, {"In1"}, {260}},
      {BlockId::DualChanFM, {"Out1", "Out2"}, {5, 6}},
      {BlockId::TestGen, {"Out1", "Out2", "Out3", "Out4"}, {35, 36, 37, 38}},
      {BlockId::UDPInput,
       {"Out1", "Out2", "Out3", "Out4", "Out5", "Out6", "Out7", "Out8"},
       {47, 48, 49, 50, 51, 52, 53, 54}},
      {BlockId::EMG, {"Out1"}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BlockTypeOf(c.id).Name);
    EXPECT_EQ(PinNamesOf(c.id), c.pins);
    EXPECT_EQ(TerminalsOf(c.id), c.terminals);
  }
  // The enumerators carry the same numbers as the rows.
  EXPECT_EQ(ToInt(TerminalId::Avg1_In1), 215);
  EXPECT_EQ(ToInt(TerminalId::Suppress1_Gate), 112);
  EXPECT_EQ(ToInt(TerminalId::EEGCursor_In3), 213);
  EXPECT_EQ(TerminalId::SingleChanAM_Out1, TerminalId::EMG_Out1);
}

TEST(CatalogueTable, EveryTerminalNamesOnePinExceptTheSharedSourceOutput) {
  std::map<int, std::vector<std::string>> owners;
  for (const BlockType& row : BlockTypeTable()) {
    for (const PinSlot& pin : row.Pins) owners[ToInt(pin.Terminal)].push_back(row.Name);
  }
  ASSERT_EQ(owners.size(), 270u);
  EXPECT_EQ(owners.begin()->first, 1);
  EXPECT_EQ(owners.rbegin()->first, 270);
  for (const auto& [terminal, blocks] : owners) {
    if (terminal == 1) {
      EXPECT_EQ(blocks, (std::vector<std::string>{"SingleChanAM", "EMG"}));
    } else {
      EXPECT_EQ(blocks.size(), 1u) << "terminal " << terminal;
    }
  }
  // Every named terminal is a pin of its block's row.
  for (const TerminalPin& p : kTerminalPins) {
    const auto& pins = BlockTypeOf(p.Block).Pins;
    EXPECT_TRUE(std::any_of(
        pins.begin(), pins.end(),
        [&](const PinSlot& pin) { return pin.Name == p.Pin && ToInt(pin.Terminal) == p.Number; }))
        << p.Pin << " " << p.Number;
  }
  EXPECT_EQ(BlockOfTerminal(TerminalId::SingleChanAM_Out1)->Id, BlockId::SingleChanAM);
  EXPECT_EQ(BlockOfTerminal(TerminalId::Suppress1_Gate)->Id, BlockId::Suppress1);
  EXPECT_EQ(BlockOfTerminal(static_cast<TerminalId>(0)), nullptr);
  EXPECT_EQ(BlockOfTerminal(static_cast<TerminalId>(271)), nullptr);
  EXPECT_EQ(BlockOfTerminal(static_cast<TerminalId>(300)), nullptr);
}

TEST(CatalogueTable, OutputTerminalsAreTheSourceAndProcessingOutputs) {
  std::set<int> expected;
  for (int t = 1; t <= 54; ++t) expected.insert(t);
  for (int t = 56; t <= 110; t += 2) expected.insert(t);
  for (int t = 113; t <= 134; t += 3) expected.insert(t);
  for (int t = 216; t <= 230; t += 2) expected.insert(t);
  for (int t = 233; t <= 242; t += 3) expected.insert(t);
  expected.insert({247, 252, 255, 258});
  ASSERT_EQ(expected.size(), 106u);

  std::set<int> outputs;
  int sourceOutputs = 0;
  for (const BlockType& row : BlockTypeTable()) {
    for (const PinSlot& pin : row.Pins) {
      if (pin.IsInput) continue;
      outputs.insert(ToInt(pin.Terminal));
      if (row.Family == BlockFamily::Source && row.Id != BlockId::EMG) ++sourceOutputs;
    }
  }
  EXPECT_EQ(outputs, expected);
  EXPECT_EQ(sourceOutputs, 54);
  // The terminal table's kind tests agree with the pins.
  for (int n = 0; n < kTerminalRecordCount; ++n) {
    const BlockType* owner = BlockOfTerminal(static_cast<TerminalId>(n));
    EXPECT_EQ(IsOutputTerminal(n), outputs.count(n) == 1) << n;
    EXPECT_EQ(IsInputTerminal(n), owner != nullptr && outputs.count(n) == 0) << n;
  }
}

TEST(CatalogueTable, FamiliesDecideWhichPinsABlockHas) {
  int counts[3] = {};
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    const int id = ToInt(row.Id);
    ++counts[static_cast<int>(row.Family)];
    const auto inputs =
        std::count_if(row.Pins.begin(), row.Pins.end(), [](const PinSlot& p) { return p.IsInput; });
    const auto outputs = static_cast<long>(row.Pins.size()) - inputs;
    // Inputs come first, outputs after them.
    EXPECT_TRUE(std::is_partitioned(row.Pins.begin(), row.Pins.end(),
                                    [](const PinSlot& p) { return p.IsInput; }));
    EXPECT_LE(row.Pins.size(), 8u);
    switch (row.Family) {
      case BlockFamily::Source:
        EXPECT_TRUE(id <= 12 || id == 92);
        EXPECT_EQ(inputs, 0);
        break;
      case BlockFamily::Processing:
        EXPECT_TRUE(InRange(id, 13, 48) || InRange(id, 72, 87));
        EXPECT_GE(inputs, 1);
        EXPECT_EQ(outputs, 1);
        break;
      case BlockFamily::Sink:
        EXPECT_EQ(outputs, 0);
        break;
    }
    // Only processing blocks refuse a wire between their own pins; sinks and the
    // four-input sums store a moved input wire from the driver's end.
    EXPECT_EQ(row.RefusesOwnWires, row.Family == BlockFamily::Processing);
    EXPECT_EQ(row.MovedInputWireStartsAtDriver, row.Family == BlockFamily::Sink ||
                                                    row.Id == BlockId::Sum1 ||
                                                    row.Id == BlockId::Sum2);
  }
  EXPECT_EQ(counts[static_cast<int>(BlockFamily::Source)], 13);
  EXPECT_EQ(counts[static_cast<int>(BlockFamily::Processing)], 52);
  EXPECT_EQ(counts[static_cast<int>(BlockFamily::Sink)], 27);
}

TEST(CatalogueTable, CaptionsAndTheirOffsets) {
  struct Case {
    BlockId id;
    const char* caption;
    int captionX;
  };
  const Case cases[] = {
      {BlockId::SingleChanAM, "EEG AM Unit", 6},
      {BlockId::EightChanAMMix, "EEG Mx Unit", 11},
      {BlockId::TestGen, "Test Gen", 18},
      {BlockId::TCPInput, "TCP Input", 15},
      {BlockId::EMG, "EMG Unit", 6},
      {BlockId::LP4, "LP Filter 4", 15},
      {BlockId::BP10, "BP Filter 10", 15},
      {BlockId::Reward8, "Reward 8", 15},
      {BlockId::Suppress1, "Suppress 1", 15},
      {BlockId::Avg1, "Averager1", 15},
      {BlockId::Summer3, "Summer3", 15},
      {BlockId::Compare2, "Compare2", 15},
      {BlockId::Sum1, "Sum1", 22},
      {BlockId::FFT3, "FFT3", 30},
      {BlockId::Scope1, "Scope 1", 22},
      {BlockId::Waterfall2, "WaterFall 2", 12},
      {BlockId::Bars1, "Bars1", 30},
      {BlockId::Bars4, "Bars4", 22},
      {BlockId::MIDIOut, "MidiOut", 22},
      {BlockId::WaveOut, "WaveOut", 19},
      {BlockId::EyeCursor, "Eye Cursor", 14},
      {BlockId::EEGCursor, "EEG Cursor", 12},
      {BlockId::UDPOutput, "UDP Out", 18},
      {BlockId::TCPOutput, "TCP Out", 18},
      {BlockId::Temp, "Temperature", 4},
      {BlockId::GSR, "GSR", 30},
      {BlockId::Chart, "Chart", 28},
      {BlockId::FreqCntr1, "Freq Cntr1", 16},
      {BlockId::NeuroServer, "NeuroServer", 6},
      {BlockId::VoiceCursor, "Voice Cursor", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockTypeOf(c.id).Caption, c.caption);
    EXPECT_EQ(BlockTypeOf(c.id).CaptionX, c.captionX) << c.caption;
  }
}

TEST(CatalogueTable, PinLabels) {
  struct Case {
    BlockId id;
    std::vector<std::string> labels;
    std::vector<int> labelX;
  };
  const Case cases[] = {
      {BlockId::EightChanAMMix,
       {"Out1", "Out2", "Out3", "Out4", "GSR", "Temp", "Event1", "Event2"},
       {41, 41, 41, 41, 41, 34, 30, 30}},
      {BlockId::EightChanAMStereo,
       {"Out1", "Out2", "Out3", "Out4", "Out5", "Out6", "Out7", "Out8"},
       {41, 41, 41, 41, 41, 41, 41, 41}},
      {BlockId::DualChanFM, {"Out1", "Out2"}, {41, 41}},
      {BlockId::BP1, {"In", "Out"}, {17, 49}},
      {BlockId::Suppress3, {"In1", "Gate", "Out"}, {17, 17, 49}},
      {BlockId::Summer1, {"In1", "In2", "Out"}, {17, 17, 49}},
      {BlockId::Compare1, {"A", "B", "Out"}, {17, 17, 49}},
      {BlockId::Sum1, {"In1", "In2", "In3", "In4", "Out"}, {17, 17, 17, 17, 49}},
      {BlockId::FreqCntr1, {"In"}, {17}},
      {BlockId::Temp, {"In1"}, {17}},
      {BlockId::Bars3, {"In1", "In2", "In3", "In4"}, {17, 17, 17, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BlockTypeOf(c.id).Name);
    std::vector<std::string> labels;
    std::vector<int> labelX;
    for (const PinSlot& pin : BlockTypeOf(c.id).Pins) {
      labels.push_back(pin.Label);
      labelX.push_back(pin.LabelX);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(labelX, c.labelX);
  }
}

// Body size, title-bar width, body outline and pin rows, by pin layout.
TEST(CatalogueTable, BodyGeometryFollowsThePinLayout) {
  struct Case {
    std::vector<BlockId> blocks;
    int width, height, header;
    ColourValue pen;
    std::vector<int> rows;
  };
  const ColourValue navy = 0x800000, black = 0;
  const std::vector<int> eight = {32, 57, 82, 107, 132, 157, 182, 207};
  const Case cases[] = {
      {{BlockId::SingleChanAM, BlockId::SingleChanFM, BlockId::EMG}, 88, 74, 88, navy, {40}},
      {{BlockId::GSR, BlockId::Temp}, 89, 73, 88, black, {40}},
      {{BlockId::FreqCntr1, BlockId::FreqCntr2}, 89, 73, 89, navy, {40}},
      {{BlockId::LP1, BlockId::BP16, BlockId::Avg8, BlockId::Reward1}, 89, 57, 89, navy, {32, 32}},
      {{BlockId::DualChanAM, BlockId::DualChanFM}, 88, 81, 88, navy, {32, 52}},
      {{BlockId::Bars1, BlockId::EyeCursor, BlockId::FFT2, BlockId::MIDIOut, BlockId::VoiceCursor,
        BlockId::Waterfall4, BlockId::WaveOut},
       89,
       81,
       88,
       black,
       {32, 52}},
      {{BlockId::Compare1, BlockId::Summer2, BlockId::Suppress5}, 89, 81, 88, black, {32, 52, 32}},
      {{BlockId::FourChanAMMono, BlockId::FourChanAMStereo, BlockId::FourChanFMStereo,
        BlockId::TestGen},
       88,
       129,
       88,
       navy,
       {32, 52, 72, 92}},
      {{BlockId::Bars3, BlockId::Bars4, BlockId::EEGCursor}, 89, 129, 88, black, {32, 57, 82, 107}},
      {{BlockId::Sum1, BlockId::Sum2}, 89, 129, 88, black, {32, 57, 82, 107, 62}},
      {{BlockId::EightChanAMMix, BlockId::EightChanAMStereo, BlockId::TCPInput, BlockId::UDPInput,
        BlockId::Chart, BlockId::NeuroServer, BlockId::Scope1, BlockId::Scope2, BlockId::TCPOutput,
        BlockId::UDPOutput},
       88,
       225,
       88,
       navy,
       eight},
  };
  for (const Case& c : cases) {
    for (BlockId id : c.blocks) {
      const BlockType& row = BlockTypeOf(id);
      SCOPED_TRACE(row.Name);
      EXPECT_EQ(row.BodySize.Width, c.width);
      EXPECT_EQ(row.BodySize.Height, c.height);
      EXPECT_EQ(row.HeaderWidth, c.header);
      EXPECT_EQ(row.BodyPen, c.pen);
      std::vector<int> rows;
      for (const PinSlot& pin : row.Pins) rows.push_back(pin.Row);
      EXPECT_EQ(rows, c.rows);
    }
  }
}

TEST(CatalogueTable, LayoutSlots) {
  for (const BlockType& row : BlockTypeTable()) {
    const int id = ToInt(row.Id);
    const int expected = id <= 89 ? id : id == 90 ? 124 : id == 91 ? 126 : 128;
    EXPECT_EQ(row.LayoutIndex, expected) << row.Name;
  }
}

TEST(CatalogueTable, InsertMenuItems) {
  struct Case {
    BlockId id;
    InsertMenuItem item;
  };
  const Case cases[] = {
      {BlockId::SingleChanAM, {"Source", "", "Single Chan AM", "SingleChanAm1", true}},
      {BlockId::EightChanAMMix, {"Source", "", "4 Chan AM + 4 Mix", "EightChanAMMix1", true}},
      {BlockId::TCPInput, {"Source", "Network", "TCP Source", "TCPSource1", false}},
      {BlockId::UDPInput, {"Source", "Network", "UDP Source", "UDPSource1", true}},
      {BlockId::TestGen, {"Source", "", "Test Generator", "TestGen11", true}},
      {BlockId::EMG, {"Source", "", "Single Chan EMG", "SingleChanEMG1", true}},
      {BlockId::BP1, {"Filter", "", "BP1", "BP11", true}},
      {BlockId::BP10, {"Filter", "", "Bp10", "Bp101", true}},
      {BlockId::BP16, {"Filter", "", "BP16", "BP161", true}},
      {BlockId::LP3, {"Filter", "", "LP3", "LP3", true}},
      {BlockId::Reward5, {"Gate", "", "Reward5", "Reward51", true}},
      {BlockId::Suppress1, {"Gate", "", "Suppress1", "Suppress11", true}},
      {BlockId::Avg8, {"Processing", "Averager", "Avg8", "Avg81", true}},
      {BlockId::Summer2, {"Processing", "Summer (2 ch)", "Summer2", "Summer22", true}},
      {BlockId::Summer3, {"Processing", "Summer (2 ch)", "Summer3", "Summer31", true}},
      {BlockId::Sum2, {"Processing", "Summer (4 ch)", "Sum2", "Sum21", true}},
      {BlockId::Compare2, {"Processing", "Comparitor", "Compare2", "Compare21", true}},
      {BlockId::FreqCntr1, {"Processing", "Frequency Cntr", "FreqCntr1", "FreqCntr11", true}},
      {BlockId::Scope1, {"Output Display", "", "Oscilloscope1", "Oscilloscope1", true}},
      {BlockId::Scope2, {"Output Display", "", "Oscilloscope2", "Oscilloscope21", true}},
      {BlockId::FFT1, {"Output Display", "", "FFTDisplay1", "FFTDisplay11", true}},
      {BlockId::FFT3, {"Output Display", "", "FFT Display3", "FFTDisplay31", true}},
      {BlockId::Waterfall2, {"Output Display", "", "Waterfall2", "Waterfall2", true}},
      {BlockId::Waterfall3, {"Output Display", "", "Waterfall3", "Waterfall31", true}},
      {BlockId::Chart, {"Output Display", "", "Chart", "Chart", true}},
      {BlockId::Bars4, {"Output Display", "", "Bars4", "Bars41", true}},
      {BlockId::EEGCursor, {"Cursor Control", "", "EEG Cursor", "EEGCursor1", true}},
      {BlockId::MIDIOut, {"Sound Output", "", "Midi Sound", "MidiSound1", true}},
      {BlockId::WaveOut, {"Sound Output", "", "Wave Sound", "WaveSound1", true}},
      {BlockId::TCPOutput, {"Network", "", "TCP Output", "TCP1", false}},
      {BlockId::NeuroServer, {"Network", "", "NeuroServer", "NeuroServer1", true}},
      {BlockId::Temp, {"Other", "", "Temperature", "Temperature1", true}},
      {BlockId::GSR, {"Other", "", "GSR", "GSR1", true}},
  };
  for (const Case& c : cases) {
    const InsertMenuItem& item = BlockTypeOf(c.id).InsertItem;
    SCOPED_TRACE(c.item.Component);
    EXPECT_EQ(item.Submenu, c.item.Submenu);
    EXPECT_EQ(item.Group, c.item.Group);
    EXPECT_EQ(item.Caption, c.item.Caption);
    EXPECT_EQ(item.Component, c.item.Component);
    EXPECT_EQ(item.Visible, c.item.Visible);
  }
  // Every block has its own item, and only the two TCP items are hidden.
  std::set<std::string> components;
  int hidden = 0;
  for (const BlockType& row : BlockTypeTable()) {
    EXPECT_TRUE(components.insert(row.InsertItem.Component).second) << row.InsertItem.Component;
    hidden += row.InsertItem.Visible ? 0 : 1;
  }
  EXPECT_EQ(hidden, 2);
}

TEST(CatalogueTable, SettingsWindowsAndWhatDeleteCloses) {
  struct Case {
    BlockId id;
    BlockWindow window;
    int instance;
    bool deleteHides;
  };
  const Case cases[] = {
      {BlockId::DualChanAM, BlockWindow::SourceForm, 0, true},
      {BlockId::EightChanAMMix, BlockWindow::MuxSourceForm, 0, true},
      {BlockId::TestGen, BlockWindow::TestGenForm, 0, false},
      {BlockId::TCPInput, BlockWindow::None, 0, false},
      {BlockId::UDPInput, BlockWindow::None, 0, false},
      {BlockId::EMG, BlockWindow::EMGSourceForm, 0, true},
      {BlockId::LP2, BlockWindow::LPForm, 2, false},
      {BlockId::BP10, BlockWindow::BPForm, 10, false},
      {BlockId::Reward7, BlockWindow::RewardForm, 7, false},
      {BlockId::Suppress5, BlockWindow::SuppressForm, 5, false},
      {BlockId::Avg3, BlockWindow::AvgForm, 3, false},
      {BlockId::Compare2, BlockWindow::CompareForm, 2, false},
      {BlockId::Summer3, BlockWindow::None, 0, false},
      {BlockId::Sum1, BlockWindow::None, 0, false},
      {BlockId::FFT2, BlockWindow::SpectrumForm2, 0, true},
      {BlockId::Scope1, BlockWindow::TimeLineForm1, 0, false},
      {BlockId::Waterfall4, BlockWindow::WaterfallForm4, 0, true},
      {BlockId::Bars3, BlockWindow::BarsForm3, 0, true},
      {BlockId::MIDIOut, BlockWindow::MidiForm, 0, true},
      {BlockId::WaveOut, BlockWindow::SoundForm, 0, true},
      {BlockId::EyeCursor, BlockWindow::EyeCursorForm, 0, true},
      {BlockId::EEGCursor, BlockWindow::EEGCursorForm, 0, true},
      {BlockId::UDPOutput, BlockWindow::None, 0, false},
      {BlockId::TCPOutput, BlockWindow::None, 0, false},
      {BlockId::Temp, BlockWindow::None, 0, false},
      {BlockId::GSR, BlockWindow::None, 0, false},
      {BlockId::Chart, BlockWindow::GraphForm, 0, true},
      {BlockId::FreqCntr2, BlockWindow::FreqCntrForm2, 0, false},
      {BlockId::NeuroServer, BlockWindow::NeuroServerForm, 0, false},
      {BlockId::VoiceCursor, BlockWindow::VoiceCursorForm, 0, true},
  };
  for (const Case& c : cases) {
    const BlockType& row = BlockTypeOf(c.id);
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.SettingsWindow, c.window);
    EXPECT_EQ(row.SettingsInstance, c.instance);
    EXPECT_EQ(row.DeleteHidesWindow, c.deleteHides);
  }
}

// Properties writes a block's instance number to the selector of its shared window.
TEST(CatalogueTable, SharedWindowsSelectTheInstanceOfTheirBlock) {
  const std::map<BlockWindow, const std::int32_t*> selectors = {
      {BlockWindow::LPForm, &Settings.LPInstance},
      {BlockWindow::BPForm, &Settings.BPInstance},
      {BlockWindow::RewardForm, &Settings.RewardInstance},
      {BlockWindow::SuppressForm, &Settings.SuppressInstance},
      {BlockWindow::AvgForm, &Settings.AvgInstance},
      {BlockWindow::CompareForm, &Settings.CompareInstance},
  };
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    const auto it = selectors.find(row.SettingsWindow);
    EXPECT_EQ(row.InstanceSelector, it == selectors.end() ? nullptr : it->second);
    EXPECT_EQ(row.SettingsInstance != 0, row.InstanceSelector != nullptr);
  }
}

TEST(CatalogueTable, SwitchesWrittenByInsertAndDelete) {
  std::map<BlockId, const std::uint8_t*> sets, clears;
  std::vector<BlockId> tcpHeader;
  for (const BlockType& row : BlockTypeTable()) {
    if (row.InsertSets != nullptr) sets[row.Id] = row.InsertSets;
    if (row.DeleteClears != nullptr) clears[row.Id] = row.DeleteClears;
    if (row.InsertWritesTcpHeader) tcpHeader.push_back(row.Id);
  }
  const std::map<BlockId, const std::uint8_t*> expectedSets = {
      {BlockId::FFT1, &Settings.FFT[1].Run},
      {BlockId::FFT2, &Settings.FFT[2].Run},
      {BlockId::FFT3, &Settings.FFT[3].Run},
      {BlockId::FFT4, &Settings.FFT[4].Run},
      {BlockId::Scope1, &Settings.Scope[1].Run},
      {BlockId::Scope2, &Settings.Scope[2].Run},
      {BlockId::Waterfall1, &Settings.Waterfall[1].Run},
      {BlockId::Waterfall2, &Settings.Waterfall[2].Run},
      {BlockId::Waterfall3, &Settings.Waterfall[3].Run},
      {BlockId::Waterfall4, &Settings.Waterfall[4].Run},
      {BlockId::Chart, &Settings.ChartRun},
      {BlockId::EyeCursor, &Settings.EyeCursorRun},
      {BlockId::MIDIOut, &Settings.MIDIOutActive},
  };
  const std::map<BlockId, const std::uint8_t*> expectedClears = {
      {BlockId::MIDIOut, &Settings.MIDIOutActive},
      {BlockId::Chart, &Settings.ChartRun},
  };
  EXPECT_EQ(sets, expectedSets);
  EXPECT_EQ(clears, expectedClears);
  EXPECT_EQ(tcpHeader, std::vector<BlockId>{BlockId::TCPOutput});
}

// The drop handlers of the even-numbered inputs of the displays remove the
// rubber band once after the whole scan.
TEST(CatalogueTable, InputsThatEraseTheBandAfterTheScan) {
  std::set<std::string> flagged;
  for (const BlockType& row : BlockTypeTable()) {
    for (const PinSlot& pin : row.Pins) {
      if (pin.BandErasedAfterScan) flagged.insert(PinName(row, pin));
    }
  }
  const std::set<std::string> expected = {
      "sFFT1_In2",       "sFFT2_In2",   "sFFT3_In2",       "sFFT4_In2",       "sScope1_In2",
      "sScope1_In4",     "sScope1_In6", "sScope1_In8",     "sScope2_In2",     "sScope2_In4",
      "sScope2_In6",     "sScope2_In8", "sWaterfall1_In2", "sWaterfall2_In2", "sWaterfall3_In2",
      "sWaterfall4_In2", "sChart_In2",  "sChart_In4",      "sChart_In6",      "sChart_In8",
      "sBars1_In2",      "sBars2_In2",  "sBars3_In2",      "sBars3_In4",      "sBars4_In2",
      "sBars4_In4",
  };
  EXPECT_EQ(flagged, expected);
}

TEST(CatalogueTable, PartNames) {
  const BlockType& row = BlockTypeOf(BlockId::Suppress1);
  EXPECT_EQ(BodyName(row), "sSuppress1");
  EXPECT_EQ(HeaderName(row), "sSuppress1_Header");
  EXPECT_EQ(CaptionName(row), "sSuppress1_lbl");
  EXPECT_EQ(PinName(row, row.Pins[1]), "sSuppress1_Gate");
  EXPECT_EQ(PinLabelName(row, row.Pins[2]), "sSuppress1_Out1_lbl");
}

}  // namespace
