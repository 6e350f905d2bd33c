// Wiring from an output pin and from an input pin: what a drop records, the
// hit boxes it tests, the refusals (wired inputs, a block's own pins, pins
// of deleted blocks, no pin at all), loops through other blocks, several
// pins under one drop, and a canvas that shows exactly the recorded wires.
#include <gtest/gtest.h>

#include "blocks/PartGeometry.h"
#include "engine/SourceBuffers.h"
#include "tests/blocks/blocks_support.h"

namespace {

// The tests put blocks on the canvas, draw wires between their pins with simulated mouse events
// and then read the global terminal table. A drop writes the input's record, which holds the link
// to the output, the wire's two ends and the buffer to read. A drop that begins at the output also
// writes the output's record. Each test needs its blocks placed before it asks for pin positions,
// because the drags aim at the centres the pins have at that moment. Many tests end by comparing
// the live canvas with a full repaint from the records, which catches leftovers of the drag band.
TermPoint Centre(const TShape* pin) { return ::CentreOf(pin); }

// Calls the three handlers by name instead of sending mouse events, so the state between press,
// move and release can be checked step by step. The coordinates passed to them count from the
// pin's own corner, not from the canvas.
TEST_F(BlocksTest, OutputDropRecordsTheWireThroughTheNamedHandlers) {
  Put(BlockId::BP1, 30, 30);
  Put(BlockId::Reward1, 330, 200);
  TShape* out = Pin(BlockId::BP1, "Out1");
  TShape* in = Pin(BlockId::Reward1, "In1");
  const TMouseEvent down = form->MouseHandler("sBP1_Out1MouseDown");
  const TMouseMoveEvent move = form->MouseMoveHandler("sBP1_Out1MouseMove");
  const TMouseEvent up = form->MouseHandler("sBP1_Out1MouseUp");
  ASSERT_TRUE(down && move && up);

  down(out, mbLeft, TShiftState{ssLeft}, 3, 9);
  EXPECT_EQ(out->Brush->Color, clRed);
  EXPECT_EQ(CanvasState.MouseDragging, 1);
  // The band starts at the pin's centre, not at the pressed point: the press came at (3, 9), but a
  // pin 15 wide has its centre at 15 / 2 = 7 from its left and top.
  EXPECT_EQ(form->BandStart, TPoint(out->Left + 7, out->Top + 7));
  EXPECT_EQ(form->BandEnd, form->BandStart);
  move(out, TShiftState{ssLeft}, 100, 80);
  EXPECT_EQ(form->BandEnd, TPoint(out->Left + 100, out->Top + 80));
  const TermPoint target = Centre(in);
  // The release goes to the output, which holds the press, so the input's centre is turned into an
  // offset from the output's corner.
  up(out, mbLeft, TShiftState{}, target.x - out->Left, target.y - out->Top);

  const TerminalRecord& r = TerminalTable[95];
  EXPECT_EQ(r.Connected, 1);
  EXPECT_EQ(r.OutLink, 64);
  EXPECT_EQ(r.WireStart, Centre(out));
  EXPECT_EQ(r.WireEnd, Centre(in));
  EXPECT_EQ(r.OutShape, out);
  // The input takes over the output's buffer, so it reads what that output writes.
  EXPECT_EQ(r.InBuffer, TerminalTable[64].OutBuffer);
  // From the output's end the link is recorded on both records: 95 points to 64 and 64 points back
  // to 95.
  EXPECT_EQ(TerminalTable[64].InLink, 95);
  // A processing output seeds no level.
  EXPECT_EQ(r.InLevel, 0);
  EXPECT_EQ(r.OutLevel, 0);
  EXPECT_EQ(TerminalTable[64].OutLevel, 0);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
  EXPECT_EQ(CanvasState.DropConnected, 0);
  EXPECT_EQ(out->Brush->Color, clYellow);
  EXPECT_FALSE(form->BandShown());
  EXPECT_TRUE(CanvasMatchesRecords());
}

// The same kind of connection drawn the other way round. The wire now starts at the input and ends
// at the output, so code that reads WireStart and WireEnd must not assume which end is the output.
TEST_F(BlocksTest, InputDropRecordsTheWireOnTheInputAlone) {
  Put(BlockId::BP1, 30, 30);
  Put(BlockId::Avg1, 330, 200);
  Wire(Pin(BlockId::Avg1, "In1"), Pin(BlockId::BP1, "Out1"));
  const TerminalRecord& r = TerminalTable[215];
  EXPECT_EQ(r.Connected, 1);
  EXPECT_EQ(r.OutLink, 64);
  EXPECT_EQ(r.OutShape, Pin(BlockId::BP1, "Out1"));
  EXPECT_EQ(r.WireStart, Centre(Pin(BlockId::Avg1, "In1")));
  EXPECT_EQ(r.WireEnd, Centre(Pin(BlockId::BP1, "Out1")));
  EXPECT_EQ(r.InBuffer, TerminalTable[64].OutBuffer);
  EXPECT_EQ(r.InLevel, 0);
  EXPECT_EQ(TerminalTable[64].InLink, 64);  // the output's record is not written
  EXPECT_TRUE(CanvasMatchesRecords());
}

// A source output starts the level count: its own record gets 1, and the input it feeds gets
// InLevel 1 and OutLevel 2. The input's buffer is the source channel with the number of the output
// pin.
TEST_F(BlocksTest, DropsFromASourceOutputSeedTheLevels) {
  Put(BlockId::TestGen, 30, 30);
  Put(BlockId::LP1, 330, 200);
  Put(BlockId::FFT1, 330, 40);
  Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::LP1, "In1"));
  EXPECT_EQ(TerminalTable[55].InLevel, 1);
  EXPECT_EQ(TerminalTable[55].OutLevel, 2);
  EXPECT_EQ(TerminalTable[35].OutLevel, 1);
  EXPECT_EQ(TerminalTable[55].InBuffer, SourceChannelBuffer(1));
  // From the input's end no level is written.
  Wire(Pin(BlockId::FFT1, "In2"), Pin(BlockId::TestGen, "Out3"));
  EXPECT_EQ(TerminalTable[136].Connected, 1);
  EXPECT_EQ(TerminalTable[136].InLevel, 0);
  EXPECT_EQ(TerminalTable[136].InBuffer, SourceChannelBuffer(3));
}

// The area that takes a drop is the pin's 15 by 15 box, offsets 0 to 14 both ways, although the
// pin is drawn as a circle. The corner (0, 0) therefore connects, while 15 or -1 in either
// direction misses.
TEST_F(BlocksTest, HitBoxesHoldTheirLeftAndTopEdgesButNotTheRightAndBottom) {
  Put(BlockId::LP1, 30, 30);
  Put(BlockId::Scope1, 330, 20);
  const struct {
    const char* input;
    int terminal, dx, dy;
    bool wired;
  } cases[] = {{"In1", 151, 0, 0, true},   {"In2", 152, 14, 14, true}, {"In3", 153, 15, 7, false},
               {"In4", 154, 7, 15, false}, {"In5", 155, -1, 7, false}, {"In6", 156, 7, -1, false}};
  for (const auto& c : cases) {
    TShape* in = Pin(BlockId::Scope1, c.input);
    // The same output serves all six drags, since an output may feed several inputs; only an input
    // is limited to one wire.
    Drag(CentreOf(Pin(BlockId::LP1, "Out1")), QPoint(in->Left + c.dx, in->Top + c.dy));
    EXPECT_EQ(TerminalTable[c.terminal].Connected, c.wired) << c.input;
  }
  // From an input the output's box is tested the same way.
  TShape* out = Pin(BlockId::LP1, "Out1");
  // The miss has to come before the hit. Both drags start from In7, and once it is wired it would
  // refuse the second one whatever the offset.
  Drag(CentreOf(Pin(BlockId::Scope1, "In7")), QPoint(out->Left + 15, out->Top));
  EXPECT_EQ(TerminalTable[157].Connected, 0);
  Drag(CentreOf(Pin(BlockId::Scope1, "In7")), QPoint(out->Left + 14, out->Top));
  EXPECT_EQ(TerminalTable[157].Connected, 1);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, AWiredInputRefusesDropsAndAPressOnItDrawsNoBand) {
  Put(BlockId::BP1, 30, 30);
  Put(BlockId::LP1, 30, 250);
  Put(BlockId::Scope1, 330, 20);
  TShape* in = Pin(BlockId::Scope1, "In1");
  Wire(Pin(BlockId::BP1, "Out1"), in);
  // The second output is refused and does not replace the first: the link stays at 64.
  Wire(Pin(BlockId::LP1, "Out1"), in);
  EXPECT_EQ(TerminalTable[151].OutLink, 64);
  Wire(in, Pin(BlockId::LP1, "Out1"));
  EXPECT_EQ(TerminalTable[151].OutLink, 64);

  // Select the wire, then press the wired input: the selection goes, the pin
  // turns red, no band starts, and the release records nothing.
  const QPoint mid = (CentreOf(in) + CentreOf(Pin(BlockId::BP1, "Out1"))) / 2;
  // A press and release halfway between the two centres lands on the wire and selects it.
  Press(mid);
  Release(mid);
  ASSERT_EQ(TerminalTable[151].WireSelected, 1);
  Settle();
  Press(CentreOf(in));
  EXPECT_EQ(TerminalTable[151].WireSelected, 0);
  EXPECT_EQ(in->Brush->Color, clRed);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
  EXPECT_FALSE(form->BandShown());
  // The move and release aim at a free output, where an unwired input would have connected. The
  // link staying at 64 shows that the press never began a wire.
  MoveTo(CentreOf(Pin(BlockId::LP1, "Out1")));
  Release(CentreOf(Pin(BlockId::LP1, "Out1")));
  EXPECT_EQ(in->Brush->Color, clYellow);
  EXPECT_EQ(TerminalTable[151].OutLink, 64);
  EXPECT_TRUE(CanvasMatchesRecords());
}

// Walks the block table, so a processing block added there is covered without a change here. Each
// input is tried in both directions before its record is checked once, as neither drag may connect
// it.
TEST_F(BlocksTest, EveryProcessingBlockRefusesWiresBetweenItsOwnPins) {
  for (const BlockType& row : BlockTypeTable()) {
    if (row.Family != BlockFamily::Processing) continue;
    SCOPED_TRACE(row.Name);
    Insert(row.Id);
    TShape* out = Pin(row.Id, "Out1");
    for (const PinSlot& slot : row.Pins) {
      if (!slot.IsInput) continue;
      TShape* in = Pin(row.Id, slot.Name);
      Wire(out, in);
      Wire(in, out);
      EXPECT_EQ(TerminalTable[ToInt(slot.Terminal)].Connected, 0) << slot.Name;
    }
    EXPECT_TRUE(CanvasMatchesRecords());
    // DeleteCommand takes no block id, so the selection is set first. Removing the block matters
    // because the next one is inserted at the same place and would otherwise share it.
    CanvasState.SelectedBlock = ToInt(row.Id);
    DeleteCommand(*form, host, nullptr);
  }
}

// Only a block's own pins are refused; a path that returns through a second block is allowed. LP1
// feeds BP3 and BP3 feeds LP1. The second loop is closed from an input, so both drag directions
// are covered.
TEST_F(BlocksTest, LoopsThroughOtherBlocksAreAccepted) {
  Put(BlockId::LP1, 30, 30);
  Put(BlockId::BP3, 330, 30);
  Put(BlockId::Sum1, 30, 200);
  Put(BlockId::Sum2, 330, 200);
  Wire(Pin(BlockId::LP1, "Out1"), Pin(BlockId::BP3, "In1"));
  Wire(Pin(BlockId::BP3, "Out1"), Pin(BlockId::LP1, "In1"));
  Wire(Pin(BlockId::Sum1, "Out1"), Pin(BlockId::Sum2, "In1"));
  Wire(Pin(BlockId::Sum1, "In4"), Pin(BlockId::Sum2, "Out1"));
  EXPECT_EQ(TerminalTable[67].OutLink, 56);
  EXPECT_EQ(TerminalTable[55].OutLink, 68);
  EXPECT_EQ(TerminalTable[248].OutLink, 247);
  EXPECT_EQ(TerminalTable[246].OutLink, 252);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, ADropOnNoPinLeavesNoBandAndNoRecordChanged) {
  Put(BlockId::DualChanFM, 30, 30);
  Put(BlockId::Bars1, 330, 200);
  Settle();
  // Taken after the pending paints, this image is the reference for every drop below. A remaining
  // band or a pin left red would make the comparison fail.
  const QImage before = Surface();
  TShape* out = Pin(BlockId::DualChanFM, "Out2");
  const QPoint bars(Body(BlockId::Bars1)->Left + 60, Body(BlockId::Bars1)->Top + 70);
  // The four targets are empty canvas, the inside of another block's body, the pressed output
  // itself and the other output of the same block.
  for (QPoint at :
       {QPoint(500, 60), bars, CentreOf(out), CentreOf(Pin(BlockId::DualChanFM, "Out1"))}) {
    Drag(CentreOf(out), at);
    Settle();
    EXPECT_TRUE(SameImage(Surface(), before));
  }
  for (int n : {191, 192}) EXPECT_EQ(TerminalTable[n].Connected, 0);
  // A record whose InLink is its own number has no link, so 6 here means the failed drops wrote
  // nothing to it.
  EXPECT_EQ(TerminalTable[6].InLink, 6);
  // From an input too, with the right button: the band starts, the pin stays yellow.
  TShape* in = Pin(BlockId::Bars1, "In2");
  Press(CentreOf(in), Qt::RightButton);
  EXPECT_EQ(CanvasState.MouseDragging, 1);
  EXPECT_EQ(in->Brush->Color, clYellow);
  // The held button has to be given here and on the release, because the helpers assume the left
  // one.
  MoveTo(QPoint(500, 400), Qt::RightButton);
  Release(QPoint(500, 400), Qt::RightButton);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
  Settle();
  EXPECT_TRUE(SameImage(Surface(), before));
}

// Blocks inserted one after the other land on the same place: their pins
// overlap exactly, and the block with the higher number lies on top. A drop
// wires only the pin the canvas shows there.
TEST_F(BlocksTest, OfPinsUnderOneDropOnlyTheOneOnTopIsWired) {
  Put(BlockId::TestGen, 20, 20);
  Put(BlockId::Scope2, 420, 20);
  // LP2 goes in before LP1 and still receives the wires below, so stacking follows the block
  // number and not the order of insertion.
  Insert(BlockId::LP2);
  Insert(BlockId::LP1);
  ASSERT_EQ(Pin(BlockId::LP1, "In1")->BoundsRect, Pin(BlockId::LP2, "In1")->BoundsRect);
  const QImage before = Repainted();
  Wire(Pin(BlockId::TestGen, "Out4"), Pin(BlockId::LP2, "In1"));
  EXPECT_EQ(TerminalTable[55].Connected, 0);
  EXPECT_EQ(TerminalTable[57].Connected, 1);
  EXPECT_EQ(TerminalTable[57].OutLink, 38);
  EXPECT_EQ(TerminalTable[38].InLink, 57);
  EXPECT_FALSE(form->BandShown());
  EXPECT_TRUE(CanvasMatchesRecords());
  // The comparison with a repaint would also pass if neither image showed a wire. This check
  // proves that one is drawn.
  EXPECT_FALSE(SameImage(Surface(), before)) << "the one wire is seen";
  // The drag names LP1's output, but LP2's lies at the same point and on top, so the record holds
  // 58 and LP2's shape.
  Wire(Pin(BlockId::Scope2, "In5"), Pin(BlockId::LP1, "Out1"));
  EXPECT_EQ(TerminalTable[163].OutLink, 58);
  EXPECT_EQ(TerminalTable[163].OutShape, Pin(BlockId::LP2, "Out1"));
  EXPECT_TRUE(CanvasMatchesRecords());
}

// A pin that another block's body covers takes no drop from either end, and
// takes one again once the cover has moved away.
TEST_F(BlocksTest, APinCoveredByAnotherBlockTakesNoDrop) {
  Put(BlockId::Chart, 420, 20);
  Put(BlockId::BP1, 250, 330);
  Put(BlockId::LP1, 20, 200);
  Insert(BlockId::TestGen);     // at the insert point
  Insert(BlockId::Waterfall1);  // over it, its body on the generator's outputs
  const auto covers = [this](BlockId id, QPoint p) {
    const TShape* b = Body(id);
    return QRect(b->Left, b->Top, b->Width, b->Height).contains(p);
  };
  const QPoint out1 = CentreOf(Pin(BlockId::TestGen, "Out1"));
  // The refusals below prove something only if the body really lies over the pin, so the test
  // stops here when the layout no longer gives that.
  ASSERT_TRUE(covers(BlockId::Waterfall1, out1));
  // The covering block's own input is tried as well as another block's: neither can reach the
  // output under the body.
  Drag(CentreOf(Pin(BlockId::Waterfall1, "In1")), out1);
  Drag(CentreOf(Pin(BlockId::Chart, "In1")), out1);
  EXPECT_EQ(TerminalTable[143].Connected, 0);
  EXPECT_EQ(TerminalTable[167].Connected, 0);
  // Waterfall 1 moved onto LP1's input; the generator's outputs are bare.
  Put(BlockId::Waterfall1, 10, 170);
  const QPoint lpIn = CentreOf(Pin(BlockId::LP1, "In1"));
  ASSERT_TRUE(covers(BlockId::Waterfall1, lpIn));
  Drag(CentreOf(Pin(BlockId::BP1, "Out1")), lpIn);
  EXPECT_EQ(TerminalTable[55].Connected, 0);
  // This repeats a drag that was refused above, to the same saved point. Only the cover has moved,
  // so the cover was the cause.
  Drag(CentreOf(Pin(BlockId::Chart, "In1")), out1);
  EXPECT_EQ(TerminalTable[167].Connected, 1);
  EXPECT_EQ(TerminalTable[167].OutLink, 35);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, PinsOfADeletedBlockTakeNoWire) {
  Put(BlockId::Chart, 20, 20);
  Put(BlockId::Reward4, 330, 20);
  Put(BlockId::Reward5, 330, 250);
  // The points are saved while the block is still on the canvas, and the drags later aim at the
  // places where its pins were.
  const QPoint oldIn = CentreOf(Pin(BlockId::Reward4, "In1"));
  const QPoint oldOut = CentreOf(Pin(BlockId::Reward4, "Out1"));
  CanvasState.SelectedBlock = ToInt(BlockId::Reward4);
  DeleteCommand(*form, host, nullptr);
  // Present stays 1 after the delete, so the refusal cannot rest on that field.
  ASSERT_EQ(TerminalTable[101].Present, 1);  // still armed
  Drag(CentreOf(Pin(BlockId::Reward5, "Out1")), oldIn);
  Drag(CentreOf(Pin(BlockId::Chart, "In8")), oldOut);
  EXPECT_EQ(TerminalTable[101].Connected, 0);
  EXPECT_EQ(TerminalTable[174].Connected, 0);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, EveryInputOfTheSinksWiresTheSameWay) {
  Put(BlockId::EightChanAMMix, 20, 20);
  Put(BlockId::Chart, 380, 20);
  Put(BlockId::FFT1, 220, 20);
  for (int n = 1; n <= 8; ++n) {
    const std::string in = "In" + std::to_string(n);
    Wire(Pin(BlockId::Chart, in), Pin(BlockId::EightChanAMMix, "Out" + std::to_string(n)));
    // Both pin rows are numbered in sequence, so n = 1 links 167 to 27 and n = 8 links 174 to 34.
    EXPECT_EQ(TerminalTable[166 + n].OutLink, 26 + n) << in;
    EXPECT_EQ(TerminalTable[166 + n].WireStart, Centre(Pin(BlockId::Chart, in)));
    EXPECT_FALSE(form->BandShown());
  }
  Wire(Pin(BlockId::FFT1, "In2"), Pin(BlockId::EightChanAMMix, "Out5"));
  EXPECT_EQ(TerminalTable[136].OutLink, 31);
  // The wire went to In2, so the record of the block's other input must be unchanged.
  EXPECT_EQ(TerminalTable[135].Connected, 0);
  EXPECT_EQ(TerminalTable[136].InBuffer, MuxChannelBuffer(5));
  EXPECT_TRUE(CanvasMatchesRecords());
}

}  // namespace
