// Wires on the canvas: the inverting primitives, the redraw and unselect
// passes, the hit test of a press on the empty canvas, its pop-up, and
// repaints that keep what the records hold.
#include <gtest/gtest.h>

#include <limits>

#include "platform/vcl/Menus.h"
#include "tests/design/canvas_support.h"

namespace {

TEST_F(CanvasTest, DrawWireTwiceLeavesTheCanvasAsItWas) {
  TShape* body = form->BodyOf(BlockId::LP1);
  body->Left = 40;
  body->Top = 40;
  form->ShowLP1();
  Settle();
  const QImage blank = Surface();
  TLineElement line;
  DrawWire(&line, form->DesignPaintBox, 10, 20, 200, 120);  // crosses the block
  EXPECT_EQ(line.StartPoint, (TermPoint{10, 20}));
  EXPECT_EQ(line.EndPoint, (TermPoint{200, 120}));
  EXPECT_EQ(PixelAt(10, 20), clNavy);
  EXPECT_EQ(PixelAt(200, 120), clWhite);  // the end point is left out
  EXPECT_NE(Surface(), blank);
  DrawWire(&line, form->DesignPaintBox, 10, 20, 200, 120);
  EXPECT_EQ(Surface(), blank);
  // The pen is as it was.
  EXPECT_EQ(form->DesignPaintBox->Canvas->Pen->Color, clNavy);
  EXPECT_EQ(form->DesignPaintBox->Canvas->Pen->Width, 1);
}

TEST_F(CanvasTest, HighlightOnThenOffGivesThePlainNavyWire) {
  TLineElement line;
  DrawWire(&line, form->DesignPaintBox, 30, 100, 300, 100);
  const QImage plain = Surface();
  HighlightWire(&line, form->DesignPaintBox, 1);
  EXPECT_EQ(PixelAt(150, 100), clRed);
  EXPECT_EQ(PixelAt(150, 99), clRed);  // 2 pixels wide
  HighlightWire(&line, form->DesignPaintBox, 0);
  EXPECT_EQ(Surface(), plain);
  EXPECT_EQ(PixelAt(150, 100), clNavy);

  HighlightWire(&line, form->DesignPaintBox, 1);
  EraseSelectedWire(&line, form->DesignPaintBox, 0);  // not selected: nothing
  EXPECT_EQ(PixelAt(150, 100), clRed);
  EraseSelectedWire(&line, form->DesignPaintBox, 1);
  EXPECT_EQ(PixelAt(150, 100), clWhite);
  EXPECT_EQ(PixelAt(150, 99), clWhite);
}

TEST_F(CanvasTest, DistanceToWire) {
  const struct {
    TPoint press, start, end;
    int distance;
  } cases[] = {
      {{30, 50}, {30, 50}, {330, 50}, 0},   // on the start point
      {{100, 47}, {30, 50}, {330, 50}, 3},  // 3 above a horizontal wire
      {{100, 46}, {30, 50}, {330, 50}, 4},  // 4 above
      {{330, 50}, {30, 50}, {330, 50}, 1},  // the end: sampled up to 0.995
      {{335, 50}, {30, 50}, {330, 50}, 6},
      {{13, 14}, {10, 10}, {10, 10}, 5},     // no length: to the start
      {{0, 0}, {2000, 0}, {3000, 0}, 1000},  // farther than 1000
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form->DistanceToWire(c.press.x, c.press.y, c.start, c.end), c.distance)
        << c.press.x << "," << c.press.y;
  }
}

class WireSelectionTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // Two wires through (200, 100); the one on the lower terminal number wins.
    RecordWire(70, {50, 100}, {350, 100});
    RecordWire(65, {200, 20}, {200, 300});
    RecordWire(90, {50, 250}, {350, 250});
    form->DesignPaintBox->Repaint();
    blank = Surface();
  }
  RecordingPopupMenus popups;
  ServiceOverride<PopupMenuService> popupOverride{&popups};
  QImage blank;
};

TEST_F(WireSelectionTest, LeftPressSelectsTheFirstWireInTerminalOrder) {
  CanvasState.SelectedBlock = 7;
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {201, 102});
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {201, 102});
  EXPECT_EQ(CanvasState.SelectedBlock, 0);
  EXPECT_EQ(TerminalTable[65].WireSelected, 1);
  EXPECT_EQ(TerminalTable[70].WireSelected, 0);
  EXPECT_EQ(PixelAt(200, 150), clRed);
  EXPECT_EQ(PixelAt(100, 100), clNavy);

  // A repaint keeps the picture: the selected wire stays red.
  const QImage selected = Surface();
  EXPECT_EQ(Repainted(), selected);

  // A press 4 pixels off every wire unselects and selects nothing.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {120, 246});
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {120, 246});
  EXPECT_EQ(TerminalTable[65].WireSelected, 0);
  EXPECT_EQ(TerminalTable[90].WireSelected, 0);
  EXPECT_EQ(Surface(), blank);
  // 3 pixels off selects.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {120, 247});
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {120, 247});
  EXPECT_EQ(TerminalTable[90].WireSelected, 1);
}

TEST_F(WireSelectionTest, RightPressPopsUpAtTheWindowCornerPlusThePointAndKeepsTheSelection) {
  form->DesignPaintBoxMouseDown(form->DesignPaintBox, mbLeft, TShiftState{ssLeft}, 100, 101);
  ASSERT_EQ(TerminalTable[70].WireSelected, 1);
  const QImage selected = Surface();
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {260, 180});
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {260, 180});
  ASSERT_EQ(popups.calls.size(), 1u);
  EXPECT_EQ(popups.calls[0].menu, "ElementPopupMenu");
  EXPECT_EQ(popups.calls[0].x, form->Left + 260);
  EXPECT_EQ(popups.calls[0].y, form->Top + 180);
  EXPECT_EQ(TerminalTable[70].WireSelected, 1);
  EXPECT_EQ(CanvasState.SelectedBlock, 0);
  EXPECT_EQ(Surface(), selected);
}

TEST_F(WireSelectionTest, RedrawPassesAndRepaintsKeepWhatTheRecordsHold) {
  EXPECT_EQ(PixelAt(100, 100), clNavy);
  EXPECT_EQ(Repainted(), blank);
  // A repaint between an erase and a redraw leaves the wires drawn once.
  form->RedrawAllWires();
  EXPECT_EQ(PixelAt(100, 100), clWhite);
  form->DesignPaintBox->Repaint();
  form->RedrawAllWires();
  EXPECT_EQ(Surface(), blank);
  // UnselectWires turns every highlight off.
  form->DesignPaintBoxMouseDown(form->DesignPaintBox, mbLeft, TShiftState{ssLeft}, 100, 101);
  form->UnselectWires();
  EXPECT_EQ(TerminalTable[70].WireSelected, 0);
  EXPECT_EQ(Surface(), blank);
}

TEST_F(CanvasTest, PopupOpeningRepaintsOnlyForABlockAndLeavesTheCanvas) {
  RecordWire(63, {10, 10}, {400, 300});
  form->DesignPaintBox->Repaint();
  const QImage before = Surface();
  CanvasState.SelectedBlock = 17;
  form->ElementPopupMenuPopup(form->ElementPopupMenu);
  EXPECT_EQ(Surface(), before);
  CanvasState.SelectedBlock = 0;
  form->ElementPopupMenuPopup(form->ElementPopupMenu);
  EXPECT_EQ(Surface(), before);
}

}  // namespace

namespace {

// End points far outside any canvas (a damaged design file) cost no more
// than a wire on the canvas and still draw and erase in pairs.
TEST_F(CanvasTest, WiresWithEndPointsFarOffTheCanvas) {
  const QImage blank = Surface();
  TLineElement line;
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  DrawWire(&line, form->DesignPaintBox, lo, 5, hi, 300);
  EXPECT_NE(Surface(), blank);
  DrawWire(&line, form->DesignPaintBox, lo, 5, hi, 300);
  EXPECT_EQ(Surface(), blank);
  EXPECT_GE(form->DistanceToWire(100, 100, TPoint(lo, lo), TPoint(hi, hi)), 0);
  RecordWire(70, {lo, 40}, {hi, 41});
  form->RedrawAllWires();
  form->RedrawAllWires();
  const QImage drawn = Repainted();
  EXPECT_EQ(PixelAt(100, 40) == clNavy || PixelAt(100, 41) == clNavy, true);
  form->RedrawAllWires();
  EXPECT_EQ(Surface(), blank);
  form->RedrawAllWires();
  EXPECT_EQ(Surface(), drawn);
}

}  // namespace
