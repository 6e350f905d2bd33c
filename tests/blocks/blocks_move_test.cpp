// Dragging a block: the body follows the grab point and stops at 0, its
// parts and its pins' hit boxes follow it, and every wire at its pins is
// re-anchored with the end order of the block that moved.
#include <gtest/gtest.h>

#include "blocks/PartGeometry.h"
#include "tests/blocks/blocks_support.h"

namespace {

TermPoint Centre(const TShape* pin) { return ::CentreOf(pin); }

TEST_F(BlocksTest, BodyFollowsTheGrabPointAndStopsAtZero) {
  Insert(BlockId::Waterfall2);
  TShape* body = Body(BlockId::Waterfall2);
  // Grab the title bar 30 pixels right of its left edge, below the caption.
  QPoint mouse(body->Left + 30, body->Top + 22);
  Press(mouse);
  EXPECT_EQ(form->GrabPoint, TPoint(30, 22));
  const struct {
    int x, y, left, top;
  } steps[] = {
      {255, 150, 225, 128}, {20, 150, 0, 128},  // the mouse nearer than 30 to the left edge
      {30, 150, 0, 128},    {31, 150, 1, 128},  // following again
      {100, 2, 70, 0},      {900, 700, 870, 678},
  };
  for (const auto& s : steps) {
    MoveTo(QPoint(s.x, s.y));
    EXPECT_EQ(body->Left, s.left) << s.x;
    EXPECT_EQ(body->Top, s.top) << s.y;
    const BlockPlacement place = PlaceBlock(*Parts(BlockId::Waterfall2).Row, s.left, s.top);
    EXPECT_EQ(Parts(BlockId::Waterfall2).Caption->Left, s.left + 12);
    for (int i = 0; i < 2; ++i) {
      const TerminalRecord& r = TerminalTable[143 + 2 + i];
      EXPECT_EQ(r.InBounds.Left, place.Pins[i].Pin.Left);
      EXPECT_EQ(r.InBounds.Top, place.Pins[i].Pin.Top);
      EXPECT_EQ(r.InBounds.Right, place.Pins[i].Pin.Left + 15);
      EXPECT_EQ(r.InBounds.Bottom, place.Pins[i].Pin.Top + 15);
    }
  }
  Release(QPoint(900, 700));
  // Moves without the left button, or after the release, change nothing.
  MoveTo(QPoint(300, 300));
  MoveTo(QPoint(310, 300), Qt::NoButton);
  EXPECT_EQ(body->Left, 870);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, AMoveWithoutMovementLeavesTheCanvasAsItWas) {
  Put(BlockId::LP1, 40, 40);
  Put(BlockId::Scope1, 350, 60);
  Wire(Pin(BlockId::LP1, "Out1"), Pin(BlockId::Scope1, "In3"));
  const QPoint at(Body(BlockId::LP1)->Left + 50, Body(BlockId::LP1)->Top + 50);
  auto stepInPlace = [&] {
    Press(at);
    MoveTo(at);
    Release(at);
    Settle();
  };
  // The first step stores the wire from the input's end (the LP block moved
  // last); from then on a step in place changes no pixel.
  stepInPlace();
  EXPECT_EQ(TerminalTable[153].WireEnd, Centre(Pin(BlockId::LP1, "Out1")));
  EXPECT_TRUE(CanvasMatchesRecords());
  const QImage before = Surface();
  stepInPlace();
  EXPECT_TRUE(SameImage(Surface(), before));
}

// The end order of a wire after a move depends on the block that moved last.
TEST_F(BlocksTest, WiresFollowTheMovingBlockWithItsEndOrder) {
  Put(BlockId::LP1, 20, 20);
  Put(BlockId::Scope1, 400, 20);
  Put(BlockId::Reward1, 200, 250);
  Put(BlockId::Sum1, 400, 260);
  Wire(Pin(BlockId::LP1, "Out1"), Pin(BlockId::Scope1, "In1"));   // record 151
  Wire(Pin(BlockId::LP1, "Out1"), Pin(BlockId::Reward1, "In1"));  // record 95
  Wire(Pin(BlockId::Sum1, "In2"), Pin(BlockId::LP1, "Out1"));     // record 244
  ASSERT_EQ(
      TerminalTable[151].Connected + TerminalTable[95].Connected + TerminalTable[244].Connected, 3);

  auto drag = [&](BlockId id, int dx, int dy) {
    const QPoint at(Body(id)->Left + 3, Body(id)->Top + 3);
    Drag(at, at + QPoint(dx, dy));
  };
  auto ends = [](int record) {
    return std::pair(TerminalTable[record].WireStart, TerminalTable[record].WireEnd);
  };
  TShape* lpOut = Pin(BlockId::LP1, "Out1");

  drag(BlockId::LP1, 15, 10);
  EXPECT_EQ(ends(151), std::pair(Centre(Pin(BlockId::Scope1, "In1")), Centre(lpOut)));
  EXPECT_EQ(ends(95), std::pair(Centre(Pin(BlockId::Reward1, "In1")), Centre(lpOut)));
  EXPECT_EQ(ends(244), std::pair(Centre(Pin(BlockId::Sum1, "In2")), Centre(lpOut)));

  drag(BlockId::Scope1, -20, 30);  // a sink: the driving output's end first
  EXPECT_EQ(ends(151), std::pair(Centre(lpOut), Centre(Pin(BlockId::Scope1, "In1"))));
  const QPoint oldRewardOut = CentreOf(Pin(BlockId::Reward1, "Out1"));
  drag(BlockId::Reward1, 10, 10);  // processing: its own input's end first
  EXPECT_EQ(ends(95), std::pair(Centre(Pin(BlockId::Reward1, "In1")), Centre(lpOut)));
  drag(BlockId::Sum1, 5, -30);  // the four-input sums: the driving output's end first
  EXPECT_EQ(ends(244), std::pair(Centre(lpOut), Centre(Pin(BlockId::Sum1, "In2"))));
  EXPECT_TRUE(CanvasMatchesRecords());

  // After a move a pin takes wires at its new place, not at the old one.
  Drag(CentreOf(Pin(BlockId::Scope1, "In2")), oldRewardOut);
  EXPECT_EQ(TerminalTable[152].Connected, 0);
  Wire(Pin(BlockId::Scope1, "In2"), Pin(BlockId::Reward1, "Out1"));
  EXPECT_EQ(TerminalTable[152].OutLink, 96);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, AnOutputDrivingThreeInputsTakesAllThreeWiresAlong) {
  Put(BlockId::TestGen, 20, 20);
  Put(BlockId::Bars3, 300, 20);
  Put(BlockId::Suppress2, 300, 250);
  for (const char* in : {"In1", "In4"})
    Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::Bars3, in));
  Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::Suppress2, "Gate"));
  const QPoint at(Body(BlockId::TestGen)->Left + 3, Body(BlockId::TestGen)->Top + 3);
  Drag(at, at + QPoint(60, 140));
  const TermPoint out = Centre(Pin(BlockId::TestGen, "Out2"));
  for (int record : {195, 198, 115}) {
    EXPECT_EQ(TerminalTable[record].WireEnd, out) << record;
    EXPECT_EQ(TerminalTable[record].WireStart, Centre(TerminalTable[record].InShape)) << record;
  }
  EXPECT_TRUE(CanvasMatchesRecords());
}

}  // namespace
