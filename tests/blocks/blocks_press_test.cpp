// Pressing and releasing a block: every grip part of every block selects its
// block and holds it; the release lets it go; a right press opens the
// element menu at the body's centre and releases the block afterwards.
#include <gtest/gtest.h>

#include "tests/blocks/blocks_support.h"

namespace {

std::vector<TControl*> Grips(const BlockPartSet& set) {
  std::vector<TControl*> grips{set.Body, set.Header, set.Caption};
  for (int i = 0; i < set.PinCount; ++i) grips.push_back(set.PinLabels[i]);
  return grips;
}

// A point of the part that no part above it covers.
QPoint FreePointOf(const TControl* part) {
  if (dynamic_cast<const TLabel*>(part)) return QPoint(part->Left + 1, part->Top + 8);
  if (part->Height == 25) return QPoint(part->Left + 2, part->Top + 2);       // title bar
  return QPoint(part->Left + part->Width - 2, part->Top + part->Height - 2);  // body corner
}

TEST_F(BlocksTest, EveryGripPartOfEveryBlockSelectsAndHoldsItsBlock) {
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    const BlockPartSet& set = Parts(row.Id);
    set.Body->Left = 100;
    set.Body->Top = 60;
    form->ShowBlock(row.Id);
    for (TControl* grip : Grips(set)) {
      SCOPED_TRACE(grip->Name);
      CanvasState.SelectedBlock = 0;
      const QPoint at = FreePointOf(grip);
      Press(at);
      EXPECT_EQ(CanvasState.SelectedBlock, ToInt(row.Id));
      EXPECT_EQ(form->GrabPoint, TPoint(at.x() - grip->Left, at.y() - grip->Top));
      EXPECT_EQ(CanvasState.MouseDragging, 1);
      EXPECT_EQ(set.Body->Brush->Color, clTeal);
      for (int i = 0; i < set.PinCount; ++i) {
        EXPECT_EQ(set.PinLabels[i]->Color, clTeal);
        EXPECT_EQ(set.Pins[i]->Brush->Color, clYellow);
      }
      EXPECT_EQ(set.Header->Brush->Color, clNavy);
      EXPECT_EQ(set.Caption->Color, clNavy);
      Release(at);
      EXPECT_EQ(CanvasState.MouseDragging, 0);
      EXPECT_EQ(CanvasState.SelectedBlock, ToInt(row.Id));
      EXPECT_EQ(set.Body->Brush->Color, clSkyBlue);
      for (int i = 0; i < set.PinCount; ++i) EXPECT_EQ(set.PinLabels[i]->Color, clSkyBlue);
      EXPECT_EQ(set.Body->Left, 100);
      EXPECT_EQ(set.Body->Top, 60);
    }
    // A press on a pin starts a wire, not a hold.
    CanvasState.SelectedBlock = 0;
    Press(CentreOf(set.Pins[0]));
    Release(CentreOf(set.Pins[0]));
    EXPECT_EQ(CanvasState.SelectedBlock, 0);
    form->HideBlock(row.Id);
  }
}

TEST_F(BlocksTest, PressAndReleaseLeaveTheWiresAsTheyWereAndUnselectThem) {
  Put(BlockId::BP1, 40, 40);
  Put(BlockId::Reward1, 300, 200);
  Wire(Pin(BlockId::BP1, "Out1"), Pin(BlockId::Reward1, "In1"));
  ASSERT_EQ(TerminalTable[95].Connected, 1);
  Settle();
  const QImage plain = Surface();
  // Select the wire with a click on the empty canvas near it.
  const QPoint mid =
      (CentreOf(Pin(BlockId::BP1, "Out1")) + CentreOf(Pin(BlockId::Reward1, "In1"))) / 2;
  Press(mid);
  Release(mid);
  ASSERT_EQ(TerminalTable[95].WireSelected, 1);
  const QPoint title(Body(BlockId::Reward1)->Left + 2, Body(BlockId::Reward1)->Top + 2);
  Press(title);
  EXPECT_EQ(TerminalTable[95].WireSelected, 0);
  Release(title);
  Settle();
  EXPECT_EQ(Surface(), plain);
  EXPECT_TRUE(CanvasMatchesRecords());
}

TEST_F(BlocksTest, RightPressOpensTheMenuAtTheBodyCentreAndReleasesTheBlock) {
  Insert(BlockId::BP1);  // body 89 x 57 at (220, 140)
  form->Left = 337;
  form->Top = 74;
  Settle();
  const QImage before = Surface();
  Press(QPoint(230, 190), Qt::RightButton);
  ASSERT_EQ(popups.calls.size(), 1u);
  EXPECT_EQ(popups.calls[0].x, 601);
  EXPECT_EQ(popups.calls[0].y, 242);
  EXPECT_EQ(CanvasState.SelectedBlock, 17);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
  EXPECT_EQ(Body(BlockId::BP1)->Brush->Color, clSkyBlue);
  Release(QPoint(230, 190), Qt::RightButton);
  Settle();
  EXPECT_EQ(Surface(), before);

  // A drag with the right button held moves nothing.
  Press(QPoint(230, 190), Qt::RightButton);
  MoveTo(QPoint(300, 250), Qt::RightButton);
  Release(QPoint(300, 250), Qt::RightButton);
  EXPECT_EQ(Body(BlockId::BP1)->Left, 220);
}

TEST_F(BlocksTest, MiddlePressSelectsAndHoldsWithoutMoving) {
  Insert(BlockId::Compare1);
  const QPoint at(Body(BlockId::Compare1)->Left + 60, Body(BlockId::Compare1)->Top + 70);
  Press(at, Qt::MiddleButton);
  EXPECT_EQ(CanvasState.SelectedBlock, 86);
  EXPECT_EQ(Body(BlockId::Compare1)->Brush->Color, clTeal);
  MoveTo(at + QPoint(40, 40), Qt::MiddleButton);
  EXPECT_EQ(Body(BlockId::Compare1)->Left, 220);
  Release(at + QPoint(40, 40), Qt::MiddleButton);
  EXPECT_EQ(Body(BlockId::Compare1)->Brush->Color, clSkyBlue);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
}

}  // namespace
