// Graphic controls on a form's surface: mouse routing with capture, painting
// order, synchronous repaint and drawing outside paint events.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <string>
#include <vector>

#include "platform/vcl/GraphicControls.h"
#include "tests/platform/vcl/core_support.h"

namespace {

// Checks how a form's surface routes the mouse, paints and repaints graphic controls, and keeps
// what is drawn outside paint events. The fixture shows a new white 200 x 150 form for each test,
// and Record hangs handlers on a control that append to one shared list, so the order of events
// across controls can be compared. Tests send mouse events or change controls, then read pixels in
// one of two places: the surface's image, which has canvas drawing at once, or the window's
// backing store, which is read after events are pumped.
struct Event {
  std::string what;
  TObject* sender;
  int x, y;
  TShiftState shift;
};

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { form = ShownWhiteForm(); }
  // Only the brush takes the colour; the outline keeps the default pen, so tests must sample
  // pixels inside the shape. The form owns the shape, and each one is recorded from the start.
  TShape* AddShape(int l, int t, int w, int h, TColor color) {
    auto* s = new TShape(form.get());
    s->SetBounds(l, t, w, h);
    s->Brush->Color = color;
    s->Parent = form.get();
    Record(s);
    return s;
  }
  // Assigning replaces the handlers a control had, so a test that needs its own handler sets it
  // after this call. A click carries no position or shift state and is stored with zeros and an
  // empty set.
  void Record(TControl* c) {
    c->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState sh, int x, int y) {
      events.push_back({"down", s, x, y, sh});
    };
    c->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      events.push_back({"move", s, x, y, sh});
    };
    c->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState sh, int x, int y) {
      events.push_back({"up", s, x, y, sh});
    };
    c->OnClick = [this](TObject* s) { events.push_back({"click", s, 0, 0, {}}); };
  }
  // The pixel the window shows at a client point (Qt's backing store).
  QRgb OnScreen(int x, int y) const {
    QWidget* surface = form->Surface();
    // The backing store covers the whole top-level window, so the client point is first mapped to
    // window coordinates.
    const QPoint p = surface->mapTo(surface->window(), QPoint(x, y));
    // The cast holds only where Qt paints the window into a QImage, and the lookup takes one image
    // pixel per point. The mask drops the alpha byte, so expected colours are masked too.
    return static_cast<QImage*>(surface->backingStore()->paintDevice())->pixel(p) & 0xFFFFFF;
  }
  std::unique_ptr<TForm> form;
  // Senders are plain pointers that may outlive their controls; compare them, do not follow them.
  std::vector<Event> events;
};

TEST_F(SurfaceTest, PressCapturesTheControlUntilRelease) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    events.clear();
    TShape* lower = AddShape(20, 20, 60, 60, clRed);
    TShape* upper = AddShape(50, 50, 60, 60, clBlue);  // created later: on top
    Record(form.get());
    // The point lies in both shapes, and the upper one wins: (55, 56) less its corner (50, 50)
    // gives 5,6.
    SendMouse(form.get(), QEvent::MouseButtonPress, button, button, QPoint(55, 56));
    SendMouse(form.get(), QEvent::MouseMove, Qt::NoButton, button, QPoint(-400, 900));
    SendMouse(form.get(), QEvent::MouseButtonRelease, button, Qt::NoButton, QPoint(1000, -30));
    // No button is held now, and (25, 25) lies in the lower shape alone.
    SendMouse(form.get(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(25, 25));
    // Exactly four: the release lands far from the pressed control, so no click is recorded for
    // any of the buttons.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].what, "down");
    EXPECT_EQ(events[0].sender, upper);
    EXPECT_EQ(events[0].x, 5);
    EXPECT_EQ(events[0].y, 6);
    // Outside the window, in the pressed control's own coordinates.
    EXPECT_EQ(events[1].what, "move");
    EXPECT_EQ(events[1].sender, upper);
    EXPECT_EQ(events[1].x, -450);
    EXPECT_EQ(events[1].y, 850);
    EXPECT_EQ(events[2].what, "up");
    EXPECT_EQ(events[2].sender, upper);
    EXPECT_EQ(events[2].x, 950);
    // After the release, moves go to whatever is under the pointer again.
    EXPECT_EQ(events[3].sender, lower);
    delete lower;
    delete upper;
  }
}

TEST_F(SurfaceTest, HiddenControlsAreNeverHitAndEmptyPlacesGoToTheForm) {
  TShape* lower = AddShape(20, 20, 60, 60, clRed);
  TShape* upper = AddShape(20, 20, 60, 60, clBlue);
  // Both shapes have the same bounds, so the hidden one would take the press if visibility were
  // ignored.
  upper->Visible = false;
  Record(form.get());
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(30, 30));
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(30, 30));
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(150, 120));
  // Down, click and up on the lower shape, then the second press, at a point outside both shapes,
  // on the form.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].sender, lower);
  EXPECT_TRUE(events[0].shift.Contains(ssLeft));
  // A left press and release on the same control clicks it, before the release.
  EXPECT_EQ(events[1].what, "click");
  EXPECT_EQ(events[2].what, "up");
  // The shift state of a release no longer holds the button that was let go.
  EXPECT_FALSE(events[2].shift.Contains(ssLeft));
  EXPECT_EQ(events[3].sender, form.get());
  EXPECT_EQ(events[3].x, 150);
}

TEST_F(SurfaceTest, ControlsPaintInCreationOrderOverTheFormColour) {
  AddShape(20, 20, 60, 60, clRed);
  TShape* upper = AddShape(50, 50, 60, 60, clBlue);
  Application->ProcessMessages();
  // The shapes overlap from 50 to 80 on both axes: (30, 30) is in the red one alone, (60, 60) in
  // both and (150, 20) in neither.
  EXPECT_EQ(SurfacePixel(form.get(), 30, 30), ColorToQRgb(clRed));
  EXPECT_EQ(SurfacePixel(form.get(), 60, 60), ColorToQRgb(clBlue));
  EXPECT_EQ(SurfacePixel(form.get(), 150, 20), ColorToQRgb(clWhite));
  upper->SendToBack();
  Application->ProcessMessages();
  EXPECT_EQ(SurfacePixel(form.get(), 60, 60), ColorToQRgb(clRed));
}

TEST_F(SurfaceTest, RepaintIsSynchronousAndPaintsThePendingRegion) {
  auto* box = new TPaintBox(form.get());
  box->Parent = form.get();
  box->Align = alClient;
  int paints = 0;
  box->OnPaint = [&](TObject*) {
    ++paints;
    // Every paint draws a diagonal black line through the box.
    box->Canvas->Pen->Color = clBlack;
    box->Canvas->MoveTo(0, 0);
    box->Canvas->LineTo(200, 200);
  };
  // Created after the box, so it paints above the box's line.
  TShape* shape = AddShape(20, 10, 30, 30, clRed);
  Application->ProcessMessages();
  // The first paint is not counted; from here each increment belongs to a step of the test.
  paints = 0;

  // Something drawn outside painting sits on the surface...
  form->Canvas->Pen->Color = clLime;
  form->Canvas->MoveTo(0, 140);
  form->Canvas->LineTo(200, 140);
  EXPECT_EQ(SurfacePixel(form.get(), 120, 140), ColorToQRgb(clLime));
  // ...moving the shape only marks its old and new places.
  shape->Left = 120;
  shape->Top = 115;  // still inside: a control past the edge would bring a scroll bar
  EXPECT_EQ(SurfacePixel(form.get(), 25, 25), ColorToQRgb(clRed)) << "nothing painted yet";
  EXPECT_EQ(paints, 0);

  // One call paints everything pending, the shape's old place as well as its new one, and the
  // box's handler runs once for all of it.
  shape->Repaint();
  EXPECT_EQ(paints, 1);
  // The old place is cleared and the paint box's line comes back there.
  EXPECT_EQ(SurfacePixel(form.get(), 30, 15), ColorToQRgb(clWhite));
  // (25, 25) lies on the diagonal and (30, 15) beside it, both in the old place at 20..49 by
  // 10..39.
  EXPECT_EQ(SurfacePixel(form.get(), 25, 25), ColorToQRgb(clBlack));
  EXPECT_EQ(SurfacePixel(form.get(), 130, 130), ColorToQRgb(clRed)) << "shape over the line";
  EXPECT_EQ(SurfacePixel(form.get(), 125, 140), ColorToQRgb(clRed)) << "shape over the old line";
  EXPECT_EQ(SurfacePixel(form.get(), 60, 140), ColorToQRgb(clLime)) << "outside: untouched";
  EXPECT_FALSE(form->Surface()->HasPending());

  // Invalidate alone paints when events are pumped.
  box->Invalidate();
  EXPECT_EQ(paints, 1);
  Application->ProcessMessages();
  EXPECT_EQ(paints, 2);
  // The box fills the client area, so its repaint clears the green line, which no paint handler
  // draws again.
  EXPECT_EQ(SurfacePixel(form.get(), 60, 140), ColorToQRgb(clWhite));
}

TEST_F(SurfaceTest, OverlappingInvalidAreasArePaintedOnceEach) {
  auto* box = new TPaintBox(form.get());
  box->Parent = form.get();
  box->Align = alClient;
  // An inverting line: painted twice anywhere, it would vanish there.
  box->OnPaint = [&](TObject*) {
    // Over white, black in this mode gives NOT (white XOR black), which is black; a second pass
    // would turn it white again.
    box->Canvas->Pen->Mode = pmNotXor;
    box->Canvas->Pen->Color = clBlack;
    box->Canvas->MoveTo(0, 50);
    box->Canvas->LineTo(200, 50);
  };
  Application->ProcessMessages();
  form->Canvas->Brush->Color = clLime;
  // Green marks every pixel that the update below leaves alone.
  form->Canvas->FillRect(TRect(0, 0, 200, 150));

  // The areas span 10..59 by 40..89 and 40..89 by 20..69, so they share 40..59 by 40..69.
  form->Surface()->Invalidate(QRect(10, 40, 50, 50));
  form->Surface()->Invalidate(QRect(40, 20, 50, 50));
  form->Update();
  // 10 lies in the first area alone, 45 and 59 in the shared part, and 89 is the last column of
  // the second.
  for (int x : {10, 45, 59, 89})
    EXPECT_EQ(SurfacePixel(form.get(), x, 50), ColorToQRgb(clBlack)) << x;
  EXPECT_EQ(SurfacePixel(form.get(), 12, 80), ColorToQRgb(clWhite)) << "cleared";
  // Outside the two areas nothing was painted, inside their bounds neither.
  for (QPoint p : {QPoint(5, 50), QPoint(95, 50), QPoint(20, 25), QPoint(80, 85)})
    EXPECT_EQ(SurfacePixel(form.get(), p.x(), p.y()), ColorToQRgb(clLime)) << p.x() << "," << p.y();
}

TEST_F(SurfaceTest, DrawingReachesTheScreenAfterEachPump) {
  // OnScreen reads through this pointer, so the test stops here if there is none.
  ASSERT_NE(form->Surface()->backingStore(), nullptr);
  TCanvas* c = form->Canvas;
  const struct {
    TColor color;
    // The third line goes over the first at y = 20, so a later drawing must replace an earlier one
    // on screen.
    int y;
  } lines[] = {{clRed, 20}, {clBlue, 100}, {clLime, 20}, {clNavy, 60}};
  for (const auto& line : lines) {
    c->Pen->Color = line.color;
    c->MoveTo(10, line.y);
    c->LineTo(150, line.y);
    Application->ProcessMessages();
    EXPECT_EQ(OnScreen(80, line.y), ColorToQRgb(line.color) & 0xFFFFFF) << line.y;
  }
  // The line at 100 was drawn two pumps before the last and must still be there.
  EXPECT_EQ(OnScreen(80, 100), ColorToQRgb(clBlue) & 0xFFFFFF);
}

TEST_F(SurfaceTest, ABitmapDrawnAtItsSizeShowsAsDrawnUntilDrawnOver) {
  // A bitmap drawn on a paint box at its own size reaches the screen, and
  // the surface keeps showing it as it was drawn while the bitmap changes
  // (whole, or in part) and until other drawing covers part of it.
  QWidget* surface = form->Surface();
  ASSERT_NE(surface->backingStore(), nullptr);
  auto* box = new TPaintBox(form.get());
  // Box coordinates are offset by (20, 10) on the surface: bitmap pixel (1, 1) shows at (21, 11)
  // and (50, 40) at (70, 50).
  box->SetBounds(20, 10, 100, 80);
  box->Parent = form.get();
  Application->ProcessMessages();
  TBitmap image, other;
  image.SetSize(100, 80);
  other.SetSize(100, 80);
  other.Canvas->Brush->Color = clBlue;
  other.Canvas->FillRect(TRect(0, 0, 100, 80));
  // Gives the copied picture a mark at (1, 1), so a surface that followed the bitmap would turn
  // red at (21, 11).
  other.Canvas->Pixels[1][1] = clRed;
  for (TColor color : {clLime, clYellow}) {
    image.Canvas->Brush->Color = color;
    image.Canvas->FillRect(TRect(0, 0, 100, 80));
    image.Canvas->Pixels[50][40] = clNavy;
    box->Canvas->Draw(0, 0, &image);
    Application->ProcessMessages();
    EXPECT_EQ(OnScreen(21, 11), ColorToQRgb(color) & 0xFFFFFF);
    EXPECT_EQ(OnScreen(70, 50), ColorToQRgb(clNavy) & 0xFFFFFF);
    EXPECT_EQ(OnScreen(10, 5), ColorToQRgb(clWhite) & 0xFFFFFF) << "outside the box";
    // The bitmap changes whole, then in part; the surface shows what was drawn.
    image.Canvas->CopyRect(TRect(0, 0, 100, 80), other.Canvas, TRect(0, 0, 100, 80));
    image.Canvas->Pixels[2][2] = clMaroon;
    // Has Qt show the surface again, so the checks do not merely read what the last pump left on
    // screen.
    surface->update();
    Application->ProcessMessages();
    EXPECT_EQ(OnScreen(21, 11), ColorToQRgb(color) & 0xFFFFFF);
    EXPECT_EQ(OnScreen(22, 12), ColorToQRgb(color) & 0xFFFFFF);
    EXPECT_EQ(SurfacePixel(form.get(), 21, 11), ColorToQRgb(color));
  }
  // A line across the box lies over the drawn picture; the rest stays.
  box->Canvas->Draw(0, 0, &image);
  box->Canvas->Pen->Color = clBlack;
  box->Canvas->MoveTo(0, 60);
  box->Canvas->LineTo(100, 60);
  Application->ProcessMessages();
  // The line at y = 60 in the box is at 70 on the surface, and masked black is zero.
  EXPECT_EQ(OnScreen(60, 70), 0u);
  EXPECT_EQ(OnScreen(21, 11), ColorToQRgb(clRed) & 0xFFFFFF);
  EXPECT_EQ(OnScreen(22, 12), ColorToQRgb(clMaroon) & 0xFFFFFF);
  EXPECT_EQ(OnScreen(30, 30), ColorToQRgb(clBlue) & 0xFFFFFF);
  // The caller owns the returned bitmap.
  std::unique_ptr<TBitmap> grabbed(form->GetFormImage());
  EXPECT_EQ(TColor(grabbed->Canvas->Pixels[30][30]), clBlue);
  EXPECT_EQ(TColor(grabbed->Canvas->Pixels[60][70]), clBlack);
}

TEST_F(SurfaceTest, CanvasDrawingLiesAboveShapesAndBelowWindowedControls) {
  AddShape(10, 10, 100, 100, clYellow);
  auto* button = new TestButton(form.get());
  button->Parent = form.get();
  button->SetBounds(60, 40, 80, 30);
  Application->ProcessMessages();
  form->Canvas->Pen->Color = clNavy;
  form->Canvas->Pen->Width = 2;
  form->Canvas->MoveTo(0, 50);
  form->Canvas->LineTo(200, 50);
  EXPECT_EQ(SurfacePixel(form.get(), 30, 50), ColorToQRgb(clNavy)) << "over the shape";

  // The form image includes windowed controls: the button covers 60..139 by 40..69, so the line
  // shows at x = 30 and 150 but not at 100.
  std::unique_ptr<TBitmap> image(form->GetFormImage());
  ASSERT_EQ(image->Width(), 200);
  ASSERT_EQ(image->Height(), 150);
  EXPECT_EQ(TColor(image->Canvas->Pixels[30][50]), clNavy);
  EXPECT_EQ(TColor(image->Canvas->Pixels[150][50]), clNavy);
  // Under the button the line is hidden.
  EXPECT_NE(TColor(image->Canvas->Pixels[100][50]), clNavy);
}

TEST_F(SurfaceTest, LabelSizesToItsTextAndPaintsOpaqueOrTransparent) {
  auto* label = new TLabel(form.get());
  label->Parent = form.get();
  label->Font->Name = "MS Sans Serif";
  label->Font->Height = -13;
  label->Caption = "Out1";
  // Font and height are set before this first measurement, so only the longer text can widen the
  // label.
  const int w = label->Width;
  EXPECT_GT(w, 10);
  label->Caption = "Output 1";
  EXPECT_GT(label->Width(), w);
  label->Color = clNavy;
  label->Font->Color = clYellow;
  Application->ProcessMessages();
  // The bottom right corner is sampled for the background, and the same point later shows the
  // form's white through the label.
  EXPECT_EQ(SurfacePixel(form.get(), label->Width - 1, label->Height - 1), ColorToQRgb(clNavy));
  label->Transparent = true;
  Application->ProcessMessages();
  EXPECT_EQ(SurfacePixel(form.get(), label->Width - 1, label->Height - 1), ColorToQRgb(clWhite));
}

TEST_F(SurfaceTest, WiresDrawnTwiceOverShapesLeaveNoTrace) {
  auto* box = new TPaintBox(form.get());
  box->Parent = form.get();
  box->Align = alClient;
  AddShape(20, 20, 88, 57, clSkyBlue);
  AddShape(100, 40, 15, 15, clYellow)->Shape = stCircle;
  box->BringToFront();  // wires lie above the block parts
  Application->ProcessMessages();
  // A deep copy, independent of the image that the drawing below changes.
  const QImage before = form->Surface()->Image().copy();
  TCanvas* c = box->Canvas;
  c->Pen->Mode = pmNotXor;
  for (int width : {1, 2}) {
    c->Pen->Width = width;
    c->Pen->Color = width == 1 ? clNavy : clRed;
    // The first pass must change the picture, or the comparison after the second would prove
    // nothing. The second undoes it, as NOT XOR with the same pen twice gives back each pixel.
    for (int pass = 0; pass < 2; ++pass) {
      c->MoveTo(5, 140);
      c->LineTo(190, 3);
      c->MoveTo(107, 47);
      c->LineTo(30, 60);
      if (pass == 0) {
        EXPECT_NE(form->Surface()->Image(), before);
      }
    }
    EXPECT_EQ(form->Surface()->Image(), before) << "width " << width;
  }
}

TEST_F(SurfaceTest, AlignedControlsFollowTheClientArea) {
  auto* top = new TPaintBox(form.get());
  top->Parent = form.get();
  top->Height = 20;
  top->Align = alTop;
  auto* rest = new TPaintBox(form.get());
  rest->Parent = form.get();
  rest->Align = alClient;
  // Read without pumping events: alignment takes effect at once. The top box keeps its height of
  // 20 and the other fills what remains, from y = 20 to 150.
  EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 200, 20));
  EXPECT_EQ(rest->BoundsRect(), TRect(0, 20, 200, 150));
  form->ClientWidth = 300;
  EXPECT_EQ(rest->BoundsRect(), TRect(0, 20, 300, 150));
}

TEST_F(SurfaceTest, DestroyingTheCapturedControlInItsHandlerIsSafe) {
  TShape* s = AddShape(0, 0, 50, 50, clRed);
  // Replaces the recording handler, so the press itself adds nothing to the list.
  s->OnMouseDown = [s](TObject*, TMouseButton, TShiftState, int, int) { delete s; };
  SendMouse(form.get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 5));
  Record(form.get());
  // The left button is still reported as held, but the control that took the press is gone, so the
  // move must go to the form.
  SendMouse(form.get(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(6, 6));
  SendMouse(form.get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(6, 6));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().sender, form.get());
}

}  // namespace
