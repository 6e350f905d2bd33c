// Show<Block>, Layout<Block> and Hide<Block>: every block's parts placed at
// their offsets from the body, shown and hidden together, and never a
// terminal record touched.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/design/canvas_support.h"

namespace {

// Bodies are moved to chosen positions, and after a show or layout the other parts must stand at
// the offsets that PlaceBlock computes from the body. Where holds a corner in a form that can be
// compared, and AllParts gathers a block's controls so visibility can be checked for all of them.
// One test runs this over the whole block table, one repeats it with fixed numbers that do not
// depend on PlaceBlock, and the last looks at painted pixels.
struct Where {
  int left, top;
  friend bool operator==(const Where&, const Where&) = default;
};

Where At(const TControl* c) { return {c->Left, c->Top}; }

std::vector<TControl*> AllParts(const BlockPartSet& set) {
  std::vector<TControl*> parts{set.Body, set.Header, set.Caption};
  // PinCount limits the loop, so entries past the block's own pins are not read.
  for (int i = 0; i < set.PinCount; ++i) {
    parts.push_back(set.Pins[i]);
    parts.push_back(set.PinLabels[i]);
  }
  return parts;
}

// The parts of a block stand where the placement of its row puts them.
void ExpectPlaced(const BlockPartSet& set) {
  // The body's present position is the input here, so it is taken as given and only the other
  // parts are checked.
  const BlockPlacement place = PlaceBlock(*set.Row, set.Body->Left, set.Body->Top);
  EXPECT_EQ(At(set.Header), (Where{place.Header.Left, place.Header.Top}));
  EXPECT_EQ(At(set.Caption), (Where{place.Caption.X, place.Caption.Y}));
  for (int i = 0; i < set.PinCount; ++i) {
    EXPECT_EQ(At(set.Pins[i]), (Where{place.Pins[i].Pin.Left, place.Pins[i].Pin.Top}));
    EXPECT_EQ(At(set.PinLabels[i]), (Where{place.Pins[i].Label.X, place.Pins[i].Label.Y}));
  }
}

TEST_F(CanvasTest, ShowAndLayoutPlaceEveryRowAndShowHideSwitchAllParts) {
  // A byte copy of the whole table shows a change to any field of any record at the end, after all
  // blocks have been shown, laid out and hidden.
  std::vector<std::uint8_t> before(sizeof(TerminalTable));
  std::memcpy(before.data(), TerminalTable, sizeof(TerminalTable));
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    const BlockPartSet& set = form->PartsOf(row.Id);
    set.Body->SetBounds(37, 23, set.Body->Width, set.Body->Height);
    form->ShowBlock(row.Id);
    ExpectPlaced(set);
    for (TControl* part : AllParts(set)) EXPECT_TRUE(part->Visible);

    // The body moves to a new place before the layout call, so parts left at the old position
    // would fail.
    set.Body->SetBounds(140, 9, set.Body->Width, set.Body->Height);
    form->LayoutBlock(row.Id);
    ExpectPlaced(set);

    form->HideBlock(row.Id);
    for (TControl* part : AllParts(set)) EXPECT_FALSE(part->Visible);
    // Lay out while hidden: placed, still hidden; shown again without a
    // move, every part where it was.
    set.Body->SetBounds(-25, 40, set.Body->Width, set.Body->Height);
    form->LayoutBlock(row.Id);
    ExpectPlaced(set);
    for (TControl* part : AllParts(set)) EXPECT_FALSE(part->Visible);
    // The body has not moved since the layout, so showing must give the same positions and not
    // shift them a second time.
    form->ShowBlock(row.Id);
    ExpectPlaced(set);
    form->HideBlock(row.Id);
  }
  EXPECT_EQ(std::memcmp(before.data(), TerminalTable, sizeof(TerminalTable)), 0);
}

TEST_F(CanvasTest, ExamplePlacementsOnTheRealShapes) {
  TShape* dual = form->BodyOf(BlockId::DualChanAM);
  dual->Left = 300;
  dual->Top = 200;
  form->ShowDualChanAM();
  const BlockPartSet& d = form->PartsOf(BlockId::DualChanAM);
  EXPECT_EQ(At(d.Header), (Where{300, 200}));
  EXPECT_EQ(At(d.Caption), (Where{306, 204}));
  // The first pin is 72 right of and 32 below the body's corner: 300 + 72 = 372 and 200 + 32 =
  // 232. The second is 20 lower, at 252.
  EXPECT_EQ(At(d.Pins[0]), (Where{372, 232}));
  EXPECT_EQ(At(d.PinLabels[0]), (Where{341, 232}));
  EXPECT_EQ(At(d.Pins[1]), (Where{372, 252}));
  EXPECT_EQ(At(d.PinLabels[1]), (Where{341, 252}));

  TShape* sum = form->BodyOf(BlockId::Sum1);
  sum->Left = 100;
  sum->Top = 100;
  form->ShowSum1();
  const BlockPartSet& s = form->PartsOf(BlockId::Sum1);
  // The output comes after the four inputs, so it has index 4. Its right edge is 172 + 15 = 187,
  // one past the last column. The inputs are 25 apart, at 132, 157, 182 and 207.
  EXPECT_EQ(s.Pins[4]->BoundsRect, TRect(172, 162, 187, 177));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(s.Pins[i]), (Where{102, 132 + 25 * i}));

  TShape* mix = form->BodyOf(BlockId::EightChanAMMix);
  mix->Left = 0;
  mix->Top = 0;
  form->ShowEightChanAMMix();
  const BlockPartSet& m = form->PartsOf(BlockId::EightChanAMMix);
  const char* labels[] = {"GSR", "Temp", "Event1", "Event2"};
  const int xs[] = {41, 34, 30, 30};
  // The last four outputs have labels of different lengths, so each starts at its own x.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.PinLabels[4 + i]->Caption(), labels[i]);
    EXPECT_EQ(m.PinLabels[4 + i]->Left, xs[i]);
  }

  form->HideSum1();
  EXPECT_FALSE(s.Body->Visible);
  // Hiding one block must leave the others shown.
  EXPECT_TRUE(d.Body->Visible);
}

TEST_F(CanvasTest, ShownBlockIsPaintedWithItsLook) {
  TShape* body = form->BodyOf(BlockId::BP1);
  body->Left = 50;
  body->Top = 60;
  form->ShowBP1();
  Settle();
  // The point (95, 110) lies below the title bar and between the two pins, so the body's own
  // colour is seen there.
  EXPECT_EQ(PixelAt(50 + 45, 60 + 50), clSkyBlue);        // body
  EXPECT_EQ(PixelAt(50 + 1, 60 + 1), clNavy);             // title bar
  // The pin's corner is at offset (2, 32), and 7 more each way reaches its centre at (59, 99).
  EXPECT_EQ(PixelAt(50 + 2 + 7, 60 + 32 + 7), clYellow);  // input pin's centre
  EXPECT_EQ(PixelAt(50 + 72 + 7, 60 + 32 + 7), clYellow);
  EXPECT_EQ(PixelAt(5, 5), clWhite);
  form->HideBP1();
  Settle();
  // The same point turns white again, so hiding also clears what was painted.
  EXPECT_EQ(PixelAt(50 + 45, 60 + 50), clWhite);
}

}  // namespace
