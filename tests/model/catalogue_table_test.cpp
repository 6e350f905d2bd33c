/*
 * Holds the table of block types to fixed expectations: identity and order of the rows, families,
 * terminal numbers, pin geometry, captions, menu items, settings windows, and the switches that
 * inserting or deleting a block writes. The tests read the table through BlockTypeTable,
 * BlockTypeOf, FamilyMember and BlockOfTerminal, and compare it either with small hand-written
 * samples or, row by row, with rules that must hold for the whole table. They change nothing and
 * share no fixture, so they can run in any order. The global Settings serves only for the
 * addresses of its fields, which the rows store as pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "tests/support/fingerprint.h"
#include "tests/support/terminal_list.h"

namespace {

// Keeps the pins in row order, so comparing the result with a literal list checks the order of the
// pins as well as their terminal numbers.
std::vector<int> TerminalsOf(BlockId id) {
  std::vector<int> t;
  for (const PinSlot& pin : BlockTypeOf(id).Pins) t.push_back(ToInt(pin.Terminal));
  return t;
}

// Collects Pin.Name, the fixed name from which part names are built, and not Pin.Label, the text
// drawn beside the pin. The two differ: BP1 has pins In1 and Out1 but labels In and Out.
std::vector<std::string> PinNamesOf(BlockId id) {
  std::vector<std::string> names;
  for (const PinSlot& pin : BlockTypeOf(id).Pins) names.push_back(pin.Name);
  return names;
}

// Both ends belong to the range: InRange(48, 13, 48) is true and InRange(49, 13, 48) is false.
bool InRange(int id, int first, int last) { return id >= first && id <= last; }

TEST(CatalogueTable, RowsAreInBlockOrderWithUniqueNames) {
  const auto table = BlockTypeTable();
  // Checked with ASSERT because the loop below only sees rows that exist; a table that is too
  // short would otherwise pass it.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(kBlockCount));
  std::set<std::string> names;
  for (size_t i = 0; i < table.size(); ++i) {
    // Ids count from 1 and table positions from 0, so the row at position 0 must have id 1. A
    // block inserted in the middle of the table without renumbering breaks this for the rows after
    // it.
    EXPECT_EQ(ToInt(table[i].Id), static_cast<int>(i) + 1);
    // Compares addresses, not contents: BlockTypeOf has to return a reference to the table's own
    // row, and a copy with equal fields would not do.
    EXPECT_EQ(&BlockTypeOf(table[i].Id), &table[i]);
    // The second member of what insert returns is false when the name is already in the set, so a
    // duplicate is reported at its second row, with the name.
    EXPECT_TRUE(names.insert(table[i].Name).second) << table[i].Name;
  }
  EXPECT_EQ(BlockTypeOf(BlockId::SingleChanAM).Name, "SingleChanAM");
  EXPECT_EQ(BlockTypeOf(BlockId::BP10).Name, "BP10");
  EXPECT_EQ(BlockTypeOf(BlockId::EMG).Name, "EMG");
}

// A numbered family is the blocks named after its stem and a number, and
// nothing else: not a block whose name only begins with the stem (Summer1 is
// no Sum), nor one whose number only ends in the digits (BP11 is no BP1).
TEST(CatalogueTable, FamiliesAreTheBlocksNamedAfterTheirStemAndNumber) {
  // A member of None means that the stem and number together name no block. The cases try both
  // ends of a family: number 0, and the number just past the last, such as kLPCount + 1.
  struct Case {
    const char* stem;
    int k;
    BlockId member;
  };
  using B = BlockId;
  // clang-format off
  const Case members[] = {
      {"LP", 1, B::LP1}, {"LP", 4, B::LP4}, {"LP", kLPCount + 1, B::None}, {"LP", 0, B::None},
      {"BP", 1, B::BP1}, {"BP", 10, B::BP10}, {"BP", 16, B::BP16}, {"Sum", 1, B::Sum1},
      {"Sum", kSumCount + 1, B::None}, {"Summer", 3, B::Summer3}, {"FreqCntr", 2, B::FreqCntr2},
      {"Scope", 2, B::Scope2}, {"Bars", 4, B::Bars4}};
  // clang-format on
  for (const Case& c : members) {
    EXPECT_EQ(FamilyMember(c.stem, c.k), c.member) << c.stem << c.k;
  }
  // A family's size counts its members and nothing else: each is named
  // after the stem with its number, and the number after the last names none.
  for (const char* stem : {"Sum", "Summer", "BP", "Chart"}) {
    SCOPED_TRACE(stem);
    // Chart has size 0 although a block named Chart exists, because that name carries no number.
    // The loop then runs zero times, and the check after it asks for Chart1, which must be None.
    const int size = FamilySize(stem);
    for (int k = 1; k <= size; ++k) {
      const BlockId member = FamilyMember(stem, k);
      // Stops the test here, so that BlockTypeOf below is not asked for the row of None.
      ASSERT_NE(member, BlockId::None) << k;
      EXPECT_EQ(BlockTypeOf(member).Name, stem + std::to_string(k));
    }
    EXPECT_EQ(FamilyMember(stem, size + 1), BlockId::None);
  }
  EXPECT_EQ(FamilySize("Chart"), 0);
  // Shows that the loop above really ran for Sum; with a size of 0 it would have checked no member
  // at all.
  EXPECT_GT(FamilySize("Sum"), 0);
}

TEST(CatalogueTable, PinsAndTerminalNumbersOfEachFamily) {
  struct Case {
    BlockId id;
    std::vector<std::string> pins;
    std::vector<int> terminals;
  };
  // Within a family the terminals run on in equal steps, one step being the number of pins.
  // Suppress has three, so the first pin of Suppress8 is 111 + 7 * 3 = 132. EEGCursor is an
  // exception to counting on: its four inputs are 205, 206, 213 and 214, so a block's terminals
  // can't be worked out from its first one alone.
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
  // Two enumerators with one value: both are terminal 1, so code that holds only a terminal number
  // can't tell these two blocks apart.
  EXPECT_EQ(TerminalId::SingleChanAM_Out1, TerminalId::EMG_Out1);
}

TEST(CatalogueTable, EveryTerminalNamesOnePinExceptTheSharedSourceOutput) {
  // Lists for each terminal number the blocks that have a pin with it. A block that used a number
  // twice would be entered twice, so the size check below catches repeats within one row too. The
  // map is sorted by number, so its first and last keys are the lowest and highest terminals in
  // use.
  std::map<int, std::vector<std::string>> owners;
  for (const BlockType& row : BlockTypeTable()) {
    for (const PinSlot& pin : row.Pins) owners[ToInt(pin.Terminal)].push_back(row.Name);
  }
  // Every pin of the terminal list has a number of its own but the shared one.
  ASSERT_EQ(owners.size(), std::size(kTerminalPins) - 1);
  EXPECT_EQ(owners.begin()->first, 1);
  EXPECT_EQ(owners.rbegin()->first, kLastPinNumber);
  for (const auto& [terminal, blocks] : owners) {
    if (terminal == 1) {
      // The names stand in table order, since the rows were walked in that order: SingleChanAM
      // comes before EMG.
      EXPECT_EQ(blocks, (std::vector<std::string>{"SingleChanAM", "EMG"}));
    } else {
      EXPECT_EQ(blocks.size(), 1u) << "terminal " << terminal;
    }
  }
  // Every named terminal is a pin of its block's row.
  for (const TerminalPin& p : kTerminalPins) {
    // The opposite direction to the count above: each entry of the terminal list is looked up in
    // the row of the block it names, and both pin name and number must match on the same pin.
    const auto& pins = BlockTypeOf(p.Block).Pins;
    EXPECT_TRUE(std::any_of(
        pins.begin(), pins.end(),
        [&](const PinSlot& pin) { return pin.Name == p.Pin && ToInt(pin.Terminal) == p.Number; }))
        << p.Pin << " " << p.Number;
  }
  // Terminal 1 has two owners, and the lookup answers with SingleChanAM, not EMG. Numbers that
  // belong to no pin, such as 0 or one past the last, give a null pointer, so callers must test
  // the result before using it.
  EXPECT_EQ(BlockOfTerminal(TerminalId::SingleChanAM_Out1)->Id, BlockId::SingleChanAM);
  EXPECT_EQ(BlockOfTerminal(TerminalId::Suppress1_Gate)->Id, BlockId::Suppress1);
  EXPECT_EQ(BlockOfTerminal(static_cast<TerminalId>(0)), nullptr);
  EXPECT_EQ(BlockOfTerminal(static_cast<TerminalId>(kLastPinNumber + 1)), nullptr);
  EXPECT_EQ(BlockOfTerminal(static_cast<TerminalId>(300)), nullptr);
}

TEST(CatalogueTable, OutputTerminalsAreTheSourceAndProcessingOutputs) {
  // The numbers are written out by hand, apart from the table, in the steps of each family: every
  // second number where a block has one input and one output, every third where it has two inputs.
  // They add up to 54 + 28 + 8 + 8 + 4 + 4 = 106.
  std::set<int> expected;
  for (int t = 1; t <= 54; ++t) expected.insert(t);
  for (int t = 56; t <= 110; t += 2) expected.insert(t);
  for (int t = 113; t <= 134; t += 3) expected.insert(t);
  for (int t = 216; t <= 230; t += 2) expected.insert(t);
  for (int t = 233; t <= 242; t += 3) expected.insert(t);
  expected.insert({247, 252, 255, 258});
  ASSERT_EQ(expected.size(), 106u);  // of terminals 1 to 270, which design files store
  // The output pins numbered after them, as the terminal list names them.
  for (const TerminalPin& p : kTerminalPins) {
    // Numbers up to 270 are left to the hand-written set, so an output pin moved or added there is
    // noticed even when the terminal list was changed along with it.
    if (p.Number > 270 && IsOutputPinName(p.Pin)) expected.insert(p.Number);
  }

  std::set<int> outputs;
  int sourceOutputs = 0;
  for (const BlockType& row : BlockTypeTable()) {
    for (const PinSlot& pin : row.Pins) {
      if (pin.IsInput) continue;
      outputs.insert(ToInt(pin.Terminal));
      // EMG is left out because its output is terminal 1 again. Counting it would give 55 pins for
      // 54 different terminals.
      if (row.Family == BlockFamily::Source && row.Id != BlockId::EMG) ++sourceOutputs;
    }
  }
  EXPECT_EQ(outputs, expected);
  EXPECT_EQ(sourceOutputs, 54);
  // The terminal table's kind tests agree with the pins.
  for (int n = 0; n < kTerminalRecordCount; ++n) {
    // The loop also passes numbers that have no pin, such as 0, where the owner is null. Such a
    // number must be neither output nor input, which is why the input check asks for an owner and
    // does not simply take the opposite of the output check.
    const BlockType* owner = BlockOfTerminal(static_cast<TerminalId>(n));
    EXPECT_EQ(IsOutputTerminal(n), outputs.count(n) == 1) << n;
    EXPECT_EQ(IsInputTerminal(n), owner != nullptr && outputs.count(n) == 0) << n;
  }
}

TEST(CatalogueTable, FamiliesDecideWhichPinsABlockHas) {
  // Indexed by the value of the family's enumerator, so the array has to grow if a family is added
  // to BlockFamily.
  int counts[3] = {};
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    const int id = ToInt(row.Id);
    ++counts[static_cast<int>(row.Family)];
    const auto inputs =
        std::count_if(row.Pins.begin(), row.Pins.end(), [](const PinSlot& p) { return p.IsInput; });
    // The cast keeps the subtraction signed, like the count that count_if returns.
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
        // Blocks numbered above 92 are accepted only as processing blocks; a new source or sink
        // after them needs the ranges and the counts in this test changed.
        EXPECT_TRUE(InRange(id, 13, 48) || InRange(id, 72, 87) || id > 92);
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
  EXPECT_EQ(counts[static_cast<int>(BlockFamily::Processing)], kProcessingBlockCount);
  // The sinks have no id check of their own, but the counts settle it. Of the ids 1 to 92, sources
  // may take 13 and processing blocks 36 + 16 = 52, which leaves 92 - 13 - 52 = 27 that can only
  // be sinks. A row moved to another family therefore shows up either in its id check or here.
  EXPECT_EQ(counts[static_cast<int>(BlockFamily::Sink)], 27);
}

// A caption stands inside its title bar and carries its block's instance
// number; the captions and their offsets, which the canvas draws as they
// have always stood, keep their fingerprint.
TEST(CatalogueTable, CaptionsAndTheirOffsets) {
  // Takes caption and offset of each row in table order, so one text stands for all of them. A
  // mismatch at the end does not say which row changed, and a deliberate change to a caption or
  // its offset needs the expected text renewed.
  test_support::Fingerprint print;
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    EXPECT_FALSE(row.Caption.empty());
    EXPECT_GE(row.CaptionX, 0);
    EXPECT_LT(row.CaptionX, row.HeaderWidth);
    // Position where the trailing digits begin. For BP16 the last non-digit is at 1, so digits is
    // 2 and the caption must end with 16. For Chart it equals the length of the name, and the
    // check is skipped.
    const std::size_t digits = row.Name.find_last_not_of("0123456789") + 1;
    if (digits < row.Name.size()) {
      EXPECT_TRUE(row.Caption.ends_with(row.Name.substr(digits))) << row.Caption;
    }
    print.Add(row.Caption).Add(row.CaptionX);
  }
  EXPECT_EQ(print.Text(), "0x6d28a4f1991b659c");
}

TEST(CatalogueTable, PinLabels) {
  struct Case {
    BlockId id;
    std::vector<std::string> labels;
    std::vector<int> labelX;
  };
  // labelX is measured from the left edge of the body. Input labels start at 17, just right of the
  // pin, which covers 2 to 17. Output labels stand left of the pin at 72, and longer texts start
  // further left: Out1 at 41, Temp at 34, Event1 at 30. Compare1 shows that a label need not
  // resemble the pin's name: In1 and In2 are drawn as A and B.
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
  // Colour values hold blue in the high byte, so 0x800000 is navy and not a dark red.
  const ColourValue navy = 0x800000, black = 0;
  // Eight pins 25 apart: 32 + 7 * 25 = 207. A pin is 15 high, so the last one ends at 222, inside
  // the body height of 225.
  const std::vector<int> eight = {32, 57, 82, 107, 132, 157, 182, 207};
  // Rows are listed in pin order, inputs first, so they need not rise. The output of Compare1
  // shares row 32 with its first input, at the other side of the body, and the output of Sum1
  // comes last with row 62, between its second and third inputs.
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

// The entries that design files hold for blocks 1 to 92 (a block added
// after them takes an entry of its own, which the build checks).
TEST(CatalogueTable, LayoutSlots) {
  for (const BlockType& row : BlockTypeTable()) {
    const int id = ToInt(row.Id);
    if (id > 92) continue;
    // Up to block 89 the entry has the block's own number; 90, 91 and 92 go to 124, 126 and 128.
    // Code that reaches a stored layout entry must therefore go through LayoutIndex, because the
    // id gives the wrong entry from 90 on.
    const int expected = id <= 89 ? id : id == 90 ? 124 : id == 91 ? 126 : 128;
    EXPECT_EQ(row.LayoutIndex, expected) << row.Name;
  }
}

// The main window's resource holds the same items (the menu test holds the
// two together); the items keep their fingerprint, so that a change made to
// both alike is seen too.
TEST(CatalogueTable, InsertMenuItems) {
  // Every block has its own item, and only the two TCP items are hidden.
  std::set<std::string> components;
  int hidden = 0;
  test_support::Fingerprint print;
  for (const BlockType& row : BlockTypeTable()) {
    const InsertMenuItem& item = row.InsertItem;
    // The component name must be unique over the whole menu, not only within its submenu.
    EXPECT_TRUE(components.insert(item.Component).second) << item.Component;
    EXPECT_FALSE(item.Submenu.empty());
    EXPECT_FALSE(item.Caption.empty());
    hidden += item.Visible ? 0 : 1;
    print.Add(item.Submenu).Add(item.Group).Add(item.Caption).Add(item.Component).Add(item.Visible);
  }
  // The count alone would accept any two hidden items, and the two checks below alone would accept
  // further ones; together they allow exactly the TCP pair.
  EXPECT_EQ(hidden, 2);
  EXPECT_FALSE(BlockTypeOf(BlockId::TCPInput).InsertItem.Visible);
  EXPECT_FALSE(BlockTypeOf(BlockId::TCPOutput).InsertItem.Visible);
  EXPECT_EQ(print.Text(), "0x1e6922f7b12c82f1");
}

TEST(CatalogueTable, SettingsWindowsAndWhatDeleteCloses) {
  // An instance of 0 goes with a block that has no window or one to itself, like FFT2 with
  // SpectrumForm2. A window shared by a family gets the block's number, as LP2 opens LPForm with
  // 2. Having a window does not mean that deleting the block hides it: TestGen and Scope1 have one
  // and leave it open.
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
  // Holds addresses of the selector fields, so what is compared is which field a row points to,
  // whatever value that field has at the moment.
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
    // A window missing from the map must come with a null selector, so a new shared window has to
    // be entered here as well.
    EXPECT_EQ(row.InstanceSelector, it == selectors.end() ? nullptr : it->second);
    // Number and selector go together: a number without a selector would have nowhere to be
    // written, and a selector without a number would be set to 0.
    EXPECT_EQ(row.SettingsInstance != 0, row.InstanceSelector != nullptr);
  }
}

TEST(CatalogueTable, SwitchesWrittenByInsertAndDelete) {
  // Only rows with a non-null pointer are entered, so comparing the whole maps also catches a
  // switch that turns up on a block not expected to have one.
  std::map<BlockId, const std::uint8_t*> sets, clears;
  std::vector<BlockId> tcpHeader;
  for (const BlockType& row : BlockTypeTable()) {
    if (row.InsertSets != nullptr) sets[row.Id] = row.InsertSets;
    if (row.DeleteClears != nullptr) clears[row.Id] = row.DeleteClears;
    if (row.InsertWritesTcpHeader) tcpHeader.push_back(row.Id);
  }
  // The arrays in Settings are indexed by the block's own number, counting from 1: FFT1 belongs to
  // FFT[1], not FFT[0].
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
  // Fewer blocks clear a switch than set one. For FFT, Scope, Waterfall and EyeCursor the table
  // gives deletion nothing to clear, so insert and delete are not mirror images.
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
  // Covers the even inputs of FFT, Scope, Waterfall, Chart and Bars only. Other blocks with a
  // second input, such as Sum1 or EEGCursor, are absent and must not carry the flag.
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

// Part names are an s, the block's name and a suffix. The label's name is built from the pin's
// name and not from its drawn text, so it ends in Out1_lbl even where, as on Suppress3, the text
// reads Out.
TEST(CatalogueTable, PartNames) {
  const BlockType& row = BlockTypeOf(BlockId::Suppress1);
  EXPECT_EQ(BodyName(row), "sSuppress1");
  EXPECT_EQ(HeaderName(row), "sSuppress1_Header");
  EXPECT_EQ(CaptionName(row), "sSuppress1_lbl");
  EXPECT_EQ(PinName(row, row.Pins[1]), "sSuppress1_Gate");
  EXPECT_EQ(PinLabelName(row, row.Pins[2]), "sSuppress1_Out1_lbl");
}

}  // namespace
