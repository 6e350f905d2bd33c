// Pixel rules of the canvas, checked on bitmaps.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <algorithm>

#include "platform/vcl/Graphics.h"

namespace {

QRgb Q(TColor c) { return ColorToQRgb(c); }

// A bitmap with a busy background: stripes and a filled shape, so XOR
// drawing meets many different pixel values.
std::unique_ptr<TBitmap> Patterned(int w = 64, int h = 48) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->Canvas->Pixels[x][y] = RGB(x * 4, y * 5, (x ^ y) * 3);
  b->Canvas->Brush->Color = clSkyBlue;
  b->Canvas->Pen->Color = clNavy;
  b->Canvas->Rectangle(10, 8, 40, 30);
  return b;
}

struct LineCase {
  int width;
  int x1, y1, x2, y2;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "width " << c.width << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class NotXorLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(NotXorLines, DrawingTwiceRestoresEveryPixel) {
  const LineCase c = GetParam();
  auto b = Patterned();
  const QImage before = b->Image().copy();
  TCanvas* cv = b->Canvas;
  cv->Pen->Mode = pmNotXor;
  cv->Pen->Color = clRed;
  cv->Pen->Width = c.width;
  cv->MoveTo(c.x1, c.y1);
  cv->LineTo(c.x2, c.y2);
  EXPECT_NE(b->Image(), before) << "the first draw leaves a line";
  cv->MoveTo(c.x1, c.y1);
  cv->LineTo(c.x2, c.y2);
  EXPECT_EQ(b->Image(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, NotXorLines,
    ::testing::Values(LineCase{1, 2, 3, 60, 3}, LineCase{1, 5, 1, 5, 45}, LineCase{1, 0, 0, 63, 47},
                      LineCase{1, 60, 2, 3, 40}, LineCase{1, 20, 5, 23, 44},
                      LineCase{2, 2, 3, 60, 3}, LineCase{2, 0, 0, 63, 47},
                      LineCase{2, 50, 40, 12, 9}, LineCase{2, 20, 5, 23, 44},
                      LineCase{3, 1, 46, 62, 1},
                      // Lines leaving the bitmap are clipped, never written outside.
                      LineCase{2, -30, -20, 100, 70}, LineCase{1, -5, 20, 200, 25},
                      // End points far beyond any surface (a damaged design's wire)
                      // are cut to a reachable range and still cross the bitmap.
                      LineCase{1, -2147483647, 24, 2147483647, 24},
                      LineCase{2, 30, -2000000000, 30, 2000000000}));

TEST(Canvas, LineToLeavesOutItsEndPoint) {
  TBitmap b;
  b.SetSize(10, 10);
  b.Canvas->Pen->Color = clBlack;
  b.Canvas->MoveTo(1, 1);
  b.Canvas->LineTo(6, 1);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(b.Image().pixel(x, 1), Q(clBlack)) << x;
  EXPECT_EQ(b.Image().pixel(6, 1), Q(clWhite));
  EXPECT_EQ(b.Canvas->PenPos(), TPoint(6, 1));
  // Diagonal: the last pixel drawn is the one before (5, 5).
  b.Canvas->MoveTo(0, 0);
  b.Canvas->LineTo(5, 5);
  EXPECT_EQ(b.Image().pixel(4, 4), Q(clBlack));
  EXPECT_EQ(b.Image().pixel(5, 5), Q(clWhite));
  // Leftwards too: the start is drawn, the end left out.
  b.Canvas->MoveTo(8, 3);
  b.Canvas->LineTo(2, 3);
  for (int x = 3; x <= 8; ++x) EXPECT_EQ(b.Image().pixel(x, 3), Q(clBlack)) << x;
  EXPECT_EQ(b.Image().pixel(2, 3), Q(clWhite));
  // A zero-length line draws nothing.
  b.Canvas->MoveTo(8, 8);
  b.Canvas->LineTo(8, 8);
  EXPECT_EQ(b.Image().pixel(8, 8), Q(clWhite));
}

TEST(Canvas, LinesInsideAndAcrossTheEdgeTouchTheSamePixels) {
  // The same line on a bitmap that holds it and on one that cuts it just
  // before its far end: every pixel both bitmaps have comes out the same.
  const LineCase lines[] = {{1, 2, 3, 60, 40}, {1, 60, 40, 2, 3},  {1, 5, 1, 9, 45},
                            {1, 50, 2, 3, 30}, {1, 12, 47, 40, 0}, {1, 31, 5, 30, 44}};
  for (TPenMode mode : {pmCopy, pmNotXor})
    for (const LineCase& c : lines) {
      auto whole = Patterned();
      auto cut = Patterned(std::max(c.x1, c.x2), 48);
      for (TBitmap* b : {whole.get(), cut.get()}) {
        b->Canvas->Pen->Mode = mode;
        b->Canvas->Pen->Color = clRed;
        b->Canvas->MoveTo(c.x1, c.y1);
        b->Canvas->LineTo(c.x2, c.y2);
      }
      EXPECT_EQ(whole->Image().copy(0, 0, cut->Width, 48), cut->Image())
          << "mode " << mode << " " << ::testing::PrintToString(c);
    }
}

TEST(Canvas, TwoPixelPenCoversTwoRowsOnce) {
  TBitmap b;
  b.SetSize(20, 10);
  b.Canvas->Pen->Width = 2;
  b.Canvas->Pen->Color = clBlack;
  b.Canvas->MoveTo(2, 5);
  b.Canvas->LineTo(12, 5);
  int rows = 0;
  for (int y = 0; y < 10; ++y)
    if (b.Image().pixel(6, y) == Q(clBlack)) ++rows;
  EXPECT_EQ(rows, 2);
}

TEST(Canvas, RectangleLeavesOutRightAndBottomEdge) {
  TBitmap b;
  b.SetSize(12, 12);
  TCanvas* c = b.Canvas;
  c->Pen->Color = clNavy;
  c->Brush->Color = clYellow;
  c->Rectangle(2, 3, 7, 9);
  const QImage& img = b.Image();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 7 && y >= 3 && y < 9;
      const bool edge = inside && (x == 2 || x == 6 || y == 3 || y == 8);
      const QRgb want = !inside ? Q(clWhite) : edge ? Q(clNavy) : Q(clYellow);
      ASSERT_EQ(img.pixel(x, y), want) << x << "," << y;
    }
}

TEST(Canvas, RectangleInNotXorIsSelfInverseForWidePens) {
  for (int width : {1, 2, 3}) {
    auto b = Patterned();
    const QImage before = b->Image().copy();
    TCanvas* c = b->Canvas;
    c->Pen->Mode = pmNotXor;
    c->Pen->Width = width;
    c->Pen->Color = clRed;
    c->Brush->Color = clLime;
    c->Rectangle(5, 4, 50, 40);
    EXPECT_NE(b->Image(), before);
    c->Rectangle(5, 4, 50, 40);
    EXPECT_EQ(b->Image(), before) << "width " << width;
  }
}

TEST(Canvas, FillAndFrameUseTheBrushInCopyMode) {
  TBitmap b;
  b.SetSize(8, 8);
  TCanvas* c = b.Canvas;
  c->Pen->Mode = pmNotXor;  // not used by FillRect/FrameRect
  c->Brush->Color = clRed;
  c->FillRect(TRect(1, 1, 4, 4));
  EXPECT_EQ(b.Image().pixel(3, 3), Q(clRed));
  EXPECT_EQ(b.Image().pixel(4, 4), Q(clWhite));
  c->Brush->Color = clBlue;
  c->FrameRect(TRect(0, 0, 8, 8));
  EXPECT_EQ(b.Image().pixel(0, 5), Q(clBlue));
  EXPECT_EQ(b.Image().pixel(7, 7), Q(clBlue));
  EXPECT_EQ(b.Image().pixel(3, 3), Q(clRed));
}

TEST(Canvas, PixelsReadAndWriteAndIgnoreOutside) {
  TBitmap b;
  b.SetSize(4, 4);
  b.Canvas->Pixels[2][3] = clTeal;
  EXPECT_EQ(TColor(b.Canvas->Pixels[2][3]), clTeal);
  b.Canvas->Pixels[-1][9] = clTeal;  // outside: nothing happens
  EXPECT_EQ(TColor(b.Canvas->Pixels[-1][9]), TColor(-1));
}

TEST(Canvas, CopyRectScrollsWithinOneCanvas) {
  auto b = Patterned(40, 10);
  const QImage before = b->Image().copy();
  // Scroll left by 3: destination starts left of the bitmap and is clipped.
  b->Canvas->CopyRect(TRect(-3, 0, 37, 10), b->Canvas, TRect(0, 0, 40, 10));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(b->Image().pixel(x, y), before.pixel(x + 3, y));
  // The last columns keep what they had.
  EXPECT_EQ(b->Image().pixel(39, 5), before.pixel(39, 5));
  // And right by 5, which reads rows and columns it also writes.
  const QImage mid = b->Image().copy();
  b->Canvas->CopyRect(TRect(5, 2, 40, 10), b->Canvas, TRect(0, 0, 35, 8));
  for (int y = 2; y < 10; ++y)
    for (int x = 5; x < 40; ++x) ASSERT_EQ(b->Image().pixel(x, y), mid.pixel(x - 5, y - 2));
}

TEST(Canvas, ScrollingABitmapGivesThePixelsOfACopyOntoItself) {
  // Runs of moves one way, long enough to send the window back to the other
  // end of its store, with drawing and row access between the moves; each
  // step is checked against a bitmap that copies itself shifted.
  struct Case {
    const char* name;
    int dx, dy, steps;
  };
  const Case cases[] = {
      {"left", -7, 0, 14},     {"right", 16, 0, 9},        {"down", 0, 1, 30},
      {"up", 0, -4, 12},       {"whole width", -40, 0, 2}, {"past the width", 55, 0, 1},
      {"both ways", 3, -2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = Patterned(40, 24);
    TBitmap expected;
    expected.SetImage(b->Image().copy());
    for (int step = 0; step < c.steps; ++step) {
      b->Scroll(c.dx, c.dy);
      expected.Canvas->CopyRect(TRect(c.dx, c.dy, 40 + c.dx, 24 + c.dy), expected.Canvas,
                                TRect(0, 0, 40, 24));
      for (TBitmap* image : {b.get(), &expected}) {
        image->Canvas->Pen->Color = step % 2 ? clRed : clLime;
        image->Canvas->MoveTo(39 - step % 7, 3);
        image->Canvas->LineTo(30 + step % 5, 20);
      }
      if (c.dy != 0 && c.dx == 0) b->ScanLine(step % 24)[step] = 0xFF123456u;
      if (c.dy != 0 && c.dx == 0) expected.ScanLine(step % 24)[step] = 0xFF123456u;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
          ASSERT_EQ(TColor(b->Canvas->Pixels[x][y]), TColor(expected.Canvas->Pixels[x][y]))
              << "step " << step << " at " << x << "," << y;
    }
    // The picture reads back whole, and copies out as drawn.
    EXPECT_EQ(b->Image(), expected.Image());
    TBitmap copy;
    copy.SetSize(40, 24);
    b->Scroll(c.dx, c.dy);
    expected.Canvas->CopyRect(TRect(c.dx, c.dy, 40 + c.dx, 24 + c.dy), expected.Canvas,
                              TRect(0, 0, 40, 24));
    copy.Canvas->CopyRect(TRect(0, 0, 40, 24), b->Canvas, TRect(0, 0, 40, 24));
    EXPECT_EQ(copy.Image(), expected.Image());
  }
}

TEST(Canvas, OverwritingPixelsThatAreHeldElsewhereLeavesTheHeldOnesAlone) {
  // A whole copy, a whole fill and rows written after WillOverwrite, each
  // while a shallow copy of the pixels is held: the held picture stays as it
  // was, the bitmap gets the new pixels and keeps those outside the area.
  auto source = Patterned(30, 20);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    TBitmap b;
    b.SetSize(30, 20);
    b.Canvas->Brush->Color = clYellow;
    b.Canvas->FillRect(TRect(0, 0, 30, 20));
    b.Canvas->Pixels[4][0] = clRed;
    for (int turn = 0; turn < 3; ++turn) {
      const QImage held = b.Image();
      const QImage before = held.copy();
      if (kind == 0) {
        b.Canvas->CopyRect(TRect(0, 0, 30, 20), source->Canvas, TRect(0, 0, 30, 20));
        EXPECT_EQ(b.Image(), source->Image());
      } else if (kind == 1) {
        b.Canvas->Brush->Color = clNavy;
        b.Canvas->Pen->Color = clNavy;
        b.Canvas->Rectangle(0, 0, 30, 20);
        EXPECT_EQ(TColor(b.Canvas->Pixels[29][19]), clNavy);
      } else {
        b.WillOverwrite(TRect(0, 1, 30, 20));
        for (int y = 1; y < 20; ++y) std::fill_n(b.ScanLine(y), 30, 0xFF000000u | uint32_t(turn));
        EXPECT_EQ(TColor(b.Canvas->Pixels[4][0]), clRed) << "outside the area";
        EXPECT_EQ(b.Image().pixel(7, 9), 0xFF000000u | uint32_t(turn));
      }
      EXPECT_EQ(held, before);
    }
  }
}

TEST(Canvas, CopyRectStretchedWithinOneCanvasReadsThePixelsBeforeTheCopy) {
  // Overlapping source and destination of different sizes, some reaching
  // past the image: the pixels are those a copy from a separate bitmap
  // holding the same picture gives.
  struct Case {
    TRect dst, src;
  };
  const Case cases[] = {
      {TRect(0, 0, 40, 10), TRect(0, 0, 20, 5)},     // enlarged over its own source
      {TRect(3, 2, 23, 7), TRect(10, 1, 40, 10)},    // reduced, overlapping
      {TRect(-5, -2, 30, 9), TRect(25, 4, 45, 14)},  // source past the right and bottom
      {TRect(6, 1, 36, 9), TRect(-8, -3, 12, 6)},    // source past the left and top
      {TRect(0, 0, 40, 10), TRect(40, 10, 50, 20)},  // source wholly outside
  };
  for (const Case& c : cases) {
    auto b = Patterned(40, 10);
    TBitmap reference, expected;
    reference.SetImage(b->Image().copy());
    expected.SetImage(b->Image().copy());
    expected.Canvas->CopyRect(c.dst, reference.Canvas, c.src);
    b->Canvas->CopyRect(c.dst, b->Canvas, c.src);
    EXPECT_EQ(b->Image(), expected.Image())
        << "dst " << c.dst.Left << "," << c.dst.Top << " src " << c.src.Left << "," << c.src.Top;
  }
}

TEST(Canvas, CopyRectStretchesToTheDestination) {
  TBitmap src, dst;
  src.SetSize(2, 2);
  src.Canvas->Pixels[0][0] = clRed;
  src.Canvas->Pixels[1][0] = clLime;
  src.Canvas->Pixels[0][1] = clBlue;
  src.Canvas->Pixels[1][1] = clBlack;
  dst.SetSize(4, 4);
  dst.Canvas->CopyRect(TRect(0, 0, 4, 4), src.Canvas, TRect(0, 0, 2, 2));
  EXPECT_EQ(dst.Image().pixel(1, 1), Q(clRed));
  EXPECT_EQ(dst.Image().pixel(2, 0), Q(clLime));
  EXPECT_EQ(dst.Image().pixel(0, 3), Q(clBlue));
  EXPECT_EQ(dst.Image().pixel(3, 3), Q(clBlack));
  // Draw places a bitmap 1:1, clipped at the edges.
  dst.Canvas->Draw(3, -1, &src);
  EXPECT_EQ(dst.Image().pixel(3, 0), Q(clBlue));
}

TEST(Canvas, TextAndFiguresStayInsideTheImage) {
  TBitmap b;
  b.SetSize(30, 20);
  TCanvas* c = b.Canvas;
  c->Font->Name = "MS Sans Serif";
  c->Font->Height = -13;
  EXPECT_GT(c->TextWidth("Wire"), 10);
  EXPECT_GE(c->TextHeight("Wire"), 13);
  c->TextOut(-10, -5, "clipped text");
  EXPECT_EQ(c->PenPos().x, -10 + c->TextWidth("clipped text"));
  c->Brush->Color = clYellow;
  c->Ellipse(-20, -20, 60, 60);
  c->Polyline({TPoint(0, 0), TPoint(100, 5), TPoint(-50, 19)});
  // No anti-aliasing: every pixel is one of the few colours used.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const QRgb p = b.Image().pixel(x, y);
      EXPECT_TRUE(p == Q(clWhite) || p == Q(clBlack) || p == Q(clYellow)) << x << "," << y;
    }
}

TEST(Canvas, FontMapsClassicNamesToInstalledFaces) {
  TFont f;
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(f.Height(), -11);
  f.Size = 10;
  EXPECT_EQ(f.Height(), -13);
  f.Name = "Arial";
  EXPECT_EQ(f.ToQFont().pixelSize(), 13);
  EXPECT_EQ(f.ToQFont().family().toStdString(), "Liberation Sans");
}

}  // namespace
