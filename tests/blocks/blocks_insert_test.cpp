// The Insert commands of the 79 blocks that are not sources: where the body
// lands, what is armed in the terminal records (and nothing else), the
// block's own switch, and the cases that insert nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/PartGeometry.h"
#include "engine/SourceBuffers.h"
#include "tests/blocks/blocks_support.h"

namespace {

// Half the window's outer size less 100, as far as the body then lies
// wholly inside the canvas; a small window moves it up and left to fit, but
// never past the canvas's left or top edge.
TEST_F(BlocksTest, TheBodyLandsAtHalfTheWindowSizeLess100InsideTheCanvas) {
  // The expected place is size / 2 - 100 in whole numbers, held at 0 or more. A width of 801 gives
  // 400 - 100 = 300, and a width of 150 gives 75 - 100 = -25, which becomes 0.
  const struct {
    BlockId block;
    int width, height;
    int left, top;  // top -1: as far down as the body fits
  } cases[] = {
      {BlockId::LP1, 640, 480, 220, 140},   {BlockId::LP2, 801, 480, 300, 140},
      {BlockId::LP3, 150, 300, 0, 50},      {BlockId::LP4, 640, 120, 220, 0},
      {BlockId::Scope1, 640, 300, 220, -1}, {BlockId::Scope2, 120, 120, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    form->Width = c.width;
    form->Height = c.height;
    Insert(c.block);
    const TShape* body = Body(c.block);
    EXPECT_EQ(body->Left, c.left);
    if (c.top >= 0) {
      EXPECT_EQ(body->Top, c.top);
    } else {
      // With a height of 300 the rule asks for a top of 50, but the body does not fit below that.
      // It moves up just far enough for its bottom to touch the client edge.
      EXPECT_EQ(body->Top + body->Height, form->ClientHeight);
      EXPECT_LT(body->Top, c.height / 2 - 100);
    }
    EXPECT_TRUE(body->Visible);
    EXPECT_EQ(Pin(c.block, "In1")->Left, body->Left + 2);
  }
}

// Which settings switch each block's Insert sets: the run switch of every
// scope, spectrum and waterfall, the chart's, the eye cursor's and the MIDI
// output's.
std::uint8_t* ExpectedSwitch(BlockId id) {
  // Gives the block's number within a family, counted from 1, or 0 if it does not belong. The 0
  // makes the if statements below fall through, and the number indexes the settings arrays
  // directly.
  const auto member = [id](std::string_view stem) {
    for (int k = 1; k <= FamilySize(stem); ++k) {
      if (FamilyMember(stem, k) == id) return k;
    }
    return 0;
  };
  if (const int k = member("Scope")) return &Settings.Scope[k].Run;
  if (const int k = member("FFT")) return &Settings.FFT[k].Run;
  if (const int k = member("Waterfall")) return &Settings.Waterfall[k].Run;
  const std::pair<BlockId, std::uint8_t*> single[] = {{BlockId::Chart, &Settings.ChartRun},
                                                      {BlockId::EyeCursor, &Settings.EyeCursorRun},
                                                      {BlockId::MIDIOut, &Settings.MIDIOutActive}};
  for (const auto& [block, run] : single) {
    if (block == id) return run;
  }
  // A block without a switch gives null, so callers must test the pointer before they write
  // through it.
  return nullptr;
}

TEST_F(BlocksTest, EveryBlockArmsItsPinsAndWritesNothingElse) {
  auto settingsBefore = std::make_unique<SettingsStore>();
  std::vector<TerminalRecord> before(kTerminalCount);
  float otherBuffer[4] = {};
  for (const BlockType& row : BlockTypeTable()) {
    // Sources are left out because their Insert also writes settings and refuses a second source.
    if (row.Family == BlockFamily::Source) continue;
    SCOPED_TRACE(row.Name);
    // Leftovers the Insert must clear or keep.
    for (const PinSlot& pin : row.Pins) {
      TerminalRecord& r = TerminalTable[ToInt(pin.Terminal)];
      r.Connected = 1;
      r.WireSelected = 1;
      r.InLevel = 3;
      r.OutLevel = 4;
      r.InBuffer = otherBuffer;
      r.WireStart = {5, 6};
      r.WireEnd = {7, 8};
      // These values belong to the other end of a wire. Insert must leave them alone, so they are
      // set to numbers that would show a stray write.
      if (pin.IsInput) {
        r.OutLink = 99;
        r.OutShape = form->BodyOf(BlockId::LP1);
      } else {
        r.InLink = 97;
      }
    }
    // The switch goes to 0 before the snapshot, so a 1 found afterwards can only come from this
    // Insert.
    if (std::uint8_t* s = ExpectedSwitch(row.Id)) *s = 0;
    std::memcpy(settingsBefore.get(), &Settings, sizeof(SettingsStore));
    // The copy is taken after the leftovers are planted, so it holds them as the values to be
    // kept.
    std::copy(std::begin(TerminalTable), std::end(TerminalTable), before.begin());
    host.calls.clear();

    Insert(row.Id);

    const BlockPartSet& set = Parts(row.Id);
    for (int i = 0; i < set.PinCount; ++i) {
      const PinSlot& pin = row.Pins[static_cast<std::size_t>(i)];
      const int n = ToInt(pin.Terminal);
      // The expectation starts from the old record, so each field not changed below must survive.
      // Both levels stay 3 and 4, an input keeps OutLink 99, and an output keeps InLink 97 and its
      // WireSelected of 1.
      TerminalRecord expected = before[static_cast<std::size_t>(n)];
      expected.Present = 1;
      expected.Connected = 0;
      if (pin.IsInput) {
        // Unwired, the input reads silence.
        expected.WireSelected = 0;
        expected.InBuffer = IdleInputBuffer;
        expected.Kind = 1;
        expected.InShape = set.Pins[i];
        expected.InNumber = n;
        expected.InLink = n;
        expected.InBounds = HitBoxOf(set.Pins[i]);
      } else {
        expected.Kind = 2;
        expected.OutShape = set.Pins[i];
        expected.OutNumber = n;
        expected.OutLink = n;
        expected.OutBounds = HitBoxOf(set.Pins[i]);
      }
      EXPECT_EQ(std::memcmp(&TerminalTable[n], &expected, sizeof(TerminalRecord)), 0) << pin.Name;
      // The checked record replaces its old copy, so the whole-table comparison after the loop
      // fails only for records that are not this block's pins.
      before[static_cast<std::size_t>(n)] = TerminalTable[n];
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(TerminalTable),
                           [](const TerminalRecord& a, const TerminalRecord& b) {
                             return std::memcmp(&a, &b, sizeof a) == 0;
                           }));
    // Once the switch is checked it goes back to 0, the value in the snapshot. The byte comparison
    // that follows then covers the rest of the settings without an exception for this one field.
    if (std::uint8_t* s = ExpectedSwitch(row.Id)) {
      EXPECT_EQ(*s, 1);
      *s = 0;
    }
    EXPECT_EQ(std::memcmp(settingsBefore.get(), &Settings, sizeof(SettingsStore)), 0);
    EXPECT_EQ(host.calls, row.Id == BlockId::TCPOutput
                              ? std::vector<std::string>{"PrepareTcpPacketHeader"}
                              : std::vector<std::string>{});
    EXPECT_TRUE(messages.calls.empty());
    // The body is hidden again so that the next row starts on a canvas without this block.
    form->HideBlock(row.Id);
  }
}

TEST_F(BlocksTest, NothingIsInsertedTwiceNorOnAHiddenCanvasButARunStopsFirst) {
  Insert(BlockId::Avg3);
  // The body is moved off its insert position, so a second Insert that placed it again would show
  // as a Left other than 10.
  Body(BlockId::Avg3)->Left = 10;
  RunState.EngineRunning = 1;
  Insert(BlockId::Avg3);
  EXPECT_EQ(host.calls, std::vector<std::string>{"StopBtnClick"});
  EXPECT_EQ(Body(BlockId::Avg3)->Left, 10);
  EXPECT_TRUE(messages.calls.empty());

  form->Visible = false;
  RunState.EngineRunning = 1;
  Insert(BlockId::GSR);
  // The list was not cleared since the first part, so 2 means one more stop request, although the
  // hidden canvas takes no block.
  EXPECT_EQ(host.calls.size(), 2u);
  EXPECT_FALSE(Body(BlockId::GSR)->Visible);
  EXPECT_EQ(TerminalTable[211].Present, 0);
}

TEST_F(BlocksTest, InsertedAgainAfterDeleteTheBlockIsReArmedWithoutItsWires) {
  Put(BlockId::TestGen, 20, 20);
  Put(BlockId::LP3, 330, 60);
  Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::LP3, "In1"));
  // DeleteCommand takes its target from the selection, so LP3 is selected by hand first.
  CanvasState.SelectedBlock = ToInt(BlockId::LP3);
  DeleteCommand(*form, host, nullptr);
  Insert(BlockId::LP3);
  // The block returns to the default place, 640 / 2 - 100 = 220, and not to the 330 it was put at
  // before.
  EXPECT_EQ(Body(BlockId::LP3)->Left, 220);
  const TerminalRecord& in = TerminalTable[59];
  EXPECT_EQ(in.Connected, 0);
  EXPECT_EQ(in.Present, 1);
  EXPECT_EQ(in.OutLink, 36);  // kept
  EXPECT_EQ(in.InBuffer, IdleInputBuffer);
  // The output side of the record still names the generator's pin. Only Connected tells whether
  // there is a wire, so these leftovers must not be read as one.
  EXPECT_EQ(in.OutShape, Pin(BlockId::TestGen, "Out2"));
  EXPECT_TRUE(CanvasMatchesRecords());
}

}  // namespace
