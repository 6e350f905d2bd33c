// A form whose controls reach past its client area scrolls: scroll bars
// appear while a control lies beyond the view, the wheel and the bars move
// the view, and controls, canvases and the mouse keep client coordinates at
// every scroll position.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/GraphicControls.h"
#include "tests/platform/vcl/core_support.h"

namespace {

class ScrollTest : public ::testing::Test {
 protected:
  // The white 200 x 150 client area of ShownWhiteForm.
  static constexpr int kClientW = 200, kClientH = 150;

  void SetUp() override { form = ShownWhiteForm(); }
  TShape* AddShape(int l, int t, int w, int h, TColor color) {
    auto* s = new TShape(form.get());
    s->SetBounds(l, t, w, h);
    s->Brush->Color = color;
    s->Pen->Color = color;
    s->Parent = form.get();
    return s;
  }
  // Bars follow the controls once the handler that moved them has returned.
  static void Settle() { Application->ProcessMessages(); }
  void Wheel(QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = form->ClientWidget();
    const QPointF at(50, 50);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }
  QRgb Shown(int x, int y) const { return SurfacePixel(form.get(), x, y) & 0xFFFFFF; }
  std::unique_ptr<TForm> form;
};

constexpr QRgb kWhite = 0xFFFFFF, kRed = 0xFF0000;

TEST_F(ScrollTest, AControlBeyondAnEdgeBringsTheBarThatReachesIt) {
  struct Case {
    const char* where;
    int left, top;
    bool horz, vert;
  };
  // A 30 x 20 shape; a bar takes 16 pixels from the other axis's view.
  const Case cases[] = {
      {"inside", 170, 130, false, false},
      {"past the right edge", 400, 10, true, false},
      {"past the bottom edge", 10, 300, false, true},
      {"past both", 400, 300, true, true},
      // Inside until the other bar takes its room.
      {"beside the other bar's room", 175, 300, true, true},
      {"past the left edge", -60, 10, true, false},
      {"past the top edge", 10, -50, false, true},
      {"past the left and bottom edges", -60, 300, true, true},
      {"partly past the top edge", 10, -5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TShape* shape = AddShape(c.left, c.top, 30, 20, clRed);
    Settle();
    EXPECT_EQ(form->HorzScrollBar->IsScrollBarVisible(), c.horz);
    EXPECT_EQ(form->VertScrollBar->IsScrollBarVisible(), c.vert);
    EXPECT_EQ(form->ClientWidth, kClientW - (c.vert ? kScrollBarSize : 0));
    EXPECT_EQ(form->ClientHeight, kClientH - (c.horz ? kScrollBarSize : 0));
    EXPECT_EQ(form->HorzScrollBar->Start, std::min(c.left, 0));
    EXPECT_EQ(form->VertScrollBar->Start, std::min(c.top, 0));
    EXPECT_EQ(form->HorzScrollBar->Range, std::max(c.left + 30, int(form->ClientWidth)));
    EXPECT_EQ(form->VertScrollBar->Range, std::max(c.top + 20, int(form->ClientHeight)));
    EXPECT_EQ(form->Surface()->Image().size(), QSize(form->ClientWidth, form->ClientHeight));
    // The view stays at the client area's start until the user scrolls.
    EXPECT_EQ(form->HorzScrollBar->Position, 0);
    EXPECT_EQ(form->VertScrollBar->Position, 0);

    // Scrolled as far as it goes towards the shape, the shape is in view at
    // its place less the scroll positions; its own place is unchanged.
    form->HorzScrollBar->Position = c.left < 0 ? -100000 : 100000;
    form->VertScrollBar->Position = c.top < 0 ? -100000 : 100000;
    const int x = form->HorzScrollBar->Position, y = form->VertScrollBar->Position;
    EXPECT_EQ(x, c.left < 0 ? c.left : form->HorzScrollBar->Range - form->ClientWidth);
    EXPECT_EQ(y, c.top < 0 ? c.top : form->VertScrollBar->Range - form->ClientHeight);
    EXPECT_EQ(Shown(c.left - x, c.top - y), kRed);
    EXPECT_EQ(Shown(c.left - x + 29, c.top - y + 19), kRed);
    EXPECT_EQ(shape->Left, c.left);
    EXPECT_EQ(shape->Top, c.top);
    EXPECT_EQ(shape->ClientToScreen(TPoint(0, 0)).x, form->ClientToScreen(TPoint(0, 0)).x + c.left);

    // Moved back in, it keeps the view where it is until the user scrolls
    // back; then the bars go.
    shape->SetBounds(10, 10, 30, 20);
    Settle();
    EXPECT_EQ(form->HorzScrollBar->Position, x);
    EXPECT_EQ(form->VertScrollBar->Position, y);
    form->HorzScrollBar->Position = 0;
    form->VertScrollBar->Position = 0;
    Settle();
    EXPECT_FALSE(form->HorzScrollBar->IsScrollBarVisible());
    EXPECT_FALSE(form->VertScrollBar->IsScrollBarVisible());
    EXPECT_EQ(form->ClientWidth, kClientW);
    EXPECT_EQ(Shown(10, 10), kRed);
    delete shape;
    Settle();
  }
}

TEST_F(ScrollTest, HiddenAndAlignedControlsReachNothingAndAlignedOnesSpanTheReach) {
  TShape* hidden = AddShape(500, 400, 30, 20, clRed);
  hidden->Visible = false;
  auto* box = new TPaintBox(form.get());
  box->Parent = form.get();
  box->Align = alClient;
  Settle();
  EXPECT_FALSE(form->HorzScrollBar->IsScrollBarVisible());
  EXPECT_EQ(box->BoundsRect(), TRect(0, 0, kClientW, kClientH));
  hidden->Visible = true;
  Settle();
  EXPECT_EQ(box->BoundsRect(), TRect(0, 0, 530, 420));
  // A control before the client area's start: the box begins there.
  AddShape(-40, -30, 10, 10, clRed);
  Settle();
  EXPECT_EQ(box->BoundsRect(), TRect(-40, -30, 530, 420));
}

TEST_F(ScrollTest, TheMouseReachesControlsInTheirOwnCoordinatesAtEveryScrollPosition) {
  AddShape(600, 400, 10, 10, clBlue);  // the reach
  TShape* target = AddShape(300, 200, 40, 30, clRed);
  TShape* before = AddShape(-100, -80, 40, 30, clRed);  // before the start
  std::vector<std::string> events;
  auto record = [&](const char* what) {
    return [&events, what](TObject* s, TMouseButton, TShiftState, int x, int y) {
      events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    };
  };
  target->OnMouseDown = record("target down");
  target->OnMouseUp = record("target up");
  before->OnMouseDown = record("before down");
  form->OnMouseDown = record("form down");
  Settle();
  form->HorzScrollBar->Position = 250;
  form->VertScrollBar->Position = 180;
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(55, 25));
  // The view moves under a held press: the release is still the target's,
  // at the client point now under the pointer.
  form->HorzScrollBar->Position = 200;
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(55, 25));
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 5));
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 5));
  // Scrolled before the start, left and up.
  form->HorzScrollBar->Position = -95;
  form->VertScrollBar->Position = -80;
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 20));
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 20));
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(60, 40));
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(60, 40));
  EXPECT_EQ(events,
            (std::vector<std::string>{"target down 5,5", "target up -45,5", "form down 205,185",
                                      "before down 10,20", "form down -35,-40"}));
}

TEST_F(ScrollTest, TheWheelScrollsDownAndSidewaysWithShiftOrAHorizontalWheel) {
  const int notch = QApplication::wheelScrollLines() * kScrollStep;
  Wheel(QPoint(0, -120));
  EXPECT_EQ(form->VertScrollBar->Position, 0) << "nothing to scroll";
  AddShape(2000, 2000, 10, 10, clRed);
  Settle();
  ASSERT_TRUE(form->VertScrollBar->IsScrollBarVisible());
  ASSERT_TRUE(form->HorzScrollBar->IsScrollBarVisible());
  struct Case {
    const char* turn;
    QPoint delta;
    Qt::KeyboardModifiers modifiers;
    int x, y;
  };
  const Case cases[] = {
      {"down", {0, -120}, Qt::NoModifier, 0, notch},
      {"two down", {0, -240}, Qt::NoModifier, 0, 3 * notch},
      {"up", {0, 120}, Qt::NoModifier, 0, 2 * notch},
      {"with shift", {0, -120}, Qt::ShiftModifier, notch, 2 * notch},
      {"horizontal wheel", {-120, 0}, Qt::NoModifier, 2 * notch, 2 * notch},
      {"half notches add up", {0, -60}, Qt::NoModifier, 2 * notch, 2 * notch + notch / 2},
      {"far up stops at the top", {0, 120 * 100}, Qt::NoModifier, 2 * notch, 0},
  };
  for (const Case& c : cases) {
    Wheel(c.delta, c.modifiers);
    EXPECT_EQ(form->HorzScrollBar->Position, c.x) << c.turn;
    EXPECT_EQ(form->VertScrollBar->Position, c.y) << c.turn;
  }
  // With a control before the start, far up and left stops at it.
  AddShape(-70, -90, 10, 10, clRed);
  Settle();
  Wheel(QPoint(120 * 100, 120 * 100));
  EXPECT_EQ(form->HorzScrollBar->Position, -70);
  EXPECT_EQ(form->VertScrollBar->Position, -90);
}

TEST_F(ScrollTest, CanvasDrawingKeepsClientCoordinatesAndXorLinesStayExactWhileScrolled) {
  AddShape(380, 280, 20, 20, clRed);
  auto* box = new TPaintBox(form.get());
  box->Parent = form.get();
  box->Align = alClient;
  // Where the reach begins: at the client area's start, or before it where
  // a control lies there.
  QPoint start;
  // The paint box paints a line across the whole reach with the inverting
  // pen, as the design canvas paints its wires: from 10 pixels into the
  // reach to (390, 290), client coordinates, on the box's own canvas.
  auto line = [&] {
    TCanvas* c = box->Canvas;
    c->Pen->Mode = pmNotXor;
    c->Pen->Color = clNavy;
    c->MoveTo(start.x() + 10 - box->Left, start.y() + 10 - box->Top);
    c->LineTo(390 - box->Left, 290 - box->Top);
  };
  box->OnPaint = [&](TObject*) { line(); };
  for (const QPoint reachStart : {QPoint(0, 0), QPoint(-60, -40)}) {
    start = reachStart;
    SCOPED_TRACE("the reach begins at " + std::to_string(start.x()) + "," +
                 std::to_string(start.y()));
    if (start != QPoint()) {
      AddShape(start.x(), start.y(), 20, 20, clRed);
      box->BringToFront();  // its line lies above the shapes
    }
    // What the whole reach looks like, drawn unscrolled on a bitmap that
    // begins where the reach does: bare, and with the line.
    const int sx = start.x(), sy = start.y();
    TBitmap whole;
    whole.SetSize(400 - sx, 300 - sy);
    TCanvas* w = whole.Canvas;
    w->Brush->Color = clWhite;
    w->FillRect(Rect(0, 0, 400 - sx, 300 - sy));
    w->Brush->Color = clRed;
    w->FillRect(Rect(380 - sx, 280 - sy, 400 - sx, 300 - sy));
    if (start != QPoint()) w->FillRect(Rect(0, 0, 20, 20));
    const QImage bare = whole.Image().convertToFormat(QImage::Format_RGB32);
    w->Pen->Mode = pmNotXor;
    w->Pen->Color = clNavy;
    w->MoveTo(10, 10);
    w->LineTo(390 - sx, 290 - sy);
    const QImage reach = whole.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(bare, reach);
    Settle();
    EXPECT_EQ(box->BoundsRect(), TRect(sx, sy, 400, 300));
    for (QPoint at :
         {start, QPoint(0, 0), QPoint(120, 70), QPoint(57, 33), QPoint(-3, 17), QPoint(300, 300)}) {
      form->HorzScrollBar->Position = at.x();
      form->VertScrollBar->Position = at.y();
      const QRect view(QPoint(form->HorzScrollBar->Position, form->VertScrollBar->Position),
                       form->Surface()->Image().size());
      SCOPED_TRACE(std::to_string(view.x()) + "," + std::to_string(view.y()));
      EXPECT_EQ(form->Surface()->Image(), reach.copy(view.translated(-start)));
      // Drawn once more between paints, the line leaves no trace; a third
      // time, it is back pixel for pixel.
      line();
      EXPECT_EQ(form->Surface()->Image(), bare.copy(view.translated(-start)));
      line();
      EXPECT_EQ(form->Surface()->Image(), reach.copy(view.translated(-start)));
    }
    form->HorzScrollBar->Position = 0;
    form->VertScrollBar->Position = 0;
  }
}

TEST_F(ScrollTest, WindowedControlsMoveWithTheView) {
  AddShape(500, 10, 10, 10, clRed);
  auto* button = new TestButton(form.get());
  button->Parent = form.get();
  button->SetBounds(150, 40, 75, 25);
  Settle();
  form->HorzScrollBar->Position = 120;
  EXPECT_EQ(button->Button()->geometry(), QRect(30, 40, 75, 25));
  EXPECT_EQ(button->Left, 150);
}

TEST(ScrollResource, AFormWhoseResourceSaysAutoScrollFalseNeverScrolls) {
  for (const char* autoScroll : {"True", "False"}) {
    RegisterFormResource("TOverhangForm", std::string(R"(object OverhangForm: TOverhangForm
  AutoScroll = )") + autoScroll + R"(
  ClientHeight = 100
  ClientWidth = 120
  object Line: TShape
    Left = 0
    Top = 50
    Width = 128
    Height = 2
  end
end
)");
    TForm form(nullptr);
    form.LoadFormResource("TOverhangForm");
    Application->ProcessMessages();
    EXPECT_EQ(form.HorzScrollBar->IsScrollBarVisible(), autoScroll == std::string("True"))
        << "AutoScroll = " << autoScroll;
  }
}

}  // namespace
