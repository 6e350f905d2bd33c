// The figures a display keeps as runs per row cover exactly the pixels the
// canvas paints for the same figures: both are drawn on the same picture
// and compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "displays/RowSpans.h"
#include "platform/vcl/Graphics.h"

namespace {

struct Figure {
  bool rectangle;  // else a line from (x0, y0) to (x1, y1)
  int x0, y0, x1, y1;
  TColor colour;
};

constexpr int kWidth = 40, kHeight = 30;

// Lines along rows and columns in both directions, lines and rectangles
// reaching past every edge, rectangles given by any two corners, empty ones
// and single pixels, drawn over one another.
const std::vector<Figure> kFigures = {
    {false, 2, 3, 20, 3, clTeal},        {false, 20, 5, 2, 5, clRed},
    {false, 7, 1, 7, 25, clYellow},      {false, 9, 25, 9, 1, clLime},
    {false, -5, 0, 50, 0, clWhite},      {false, 39, -4, 39, 40, clAqua},
    {false, 45, 29, -3, 29, clFuchsia},  {false, 0, 35, 0, -6, clSilver},
    {false, 12, 8, 13, 8, clBlue},       {false, 14, 10, 14, 11, clGray},
    {false, 16, 12, 16, 12, clNavy},     {true, 4, 6, 18, 14, clMaroon},
    {true, 30, 20, 22, 10, clOlive},     {true, 35, 2, 35, 9, clPurple},
    {true, 25, 26, 33, 26, clGreen},     {true, -8, 17, 6, 40, clSkyBlue},
    {true, 33, -2, 60, 5, clMoneyGreen}, {true, 10, 21, 11, 22, clCream},
    {false, 3, 15, 30, 15, clTeal},      {false, 21, 0, 21, 29, clRed},
};

TEST(RowSpans, CoverThePixelsTheCanvasPaints) {
  TBitmap canvas;
  canvas.SetSize(kWidth, kHeight);
  TCanvas* c = canvas.Canvas;
  c->Brush->Color = clBlack;
  c->FillRect(TRect(0, 0, kWidth, kHeight));
  c->Pen->Width = 1;
  c->Pen->Style = psSolid;
  c->Pen->Mode = pmCopy;
  RowSpans spans;
  ASSERT_FALSE(spans.BuiltFor({kWidth, kHeight}, kWidth, kHeight));
  for (const Figure& f : kFigures) {
    c->Pen->Color = f.colour;
    c->Brush->Color = f.colour;
    const std::uint32_t pixel = ColorToQRgb(f.colour);
    if (f.rectangle) {
      c->Rectangle(f.x0, f.y0, f.x1, f.y1);
      spans.Rectangle(f.x0, f.y0, f.x1, f.y1, pixel);
    } else {
      c->MoveTo(f.x0, f.y0);
      c->LineTo(f.x1, f.y1);
      spans.Line(f.x0, f.y0, f.x1, f.y1, pixel);
    }
  }
  EXPECT_TRUE(spans.BuiltFor({kWidth, kHeight}, kWidth, kHeight));

  const std::uint32_t black = ColorToQRgb(clBlack);
  int differing = 0, covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<std::uint32_t> row(kWidth, black);
    spans.Paint(y, row.data());
    const std::uint32_t* painted = canvas.ConstScanLine(y);
    for (int x = 0; x < kWidth; ++x) {
      covered += row[x] != black ? 1 : 0;
      if (row[x] != painted[x]) {
        if (++differing <= 10) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    // A part of a row paints what the whole row paints there, and nothing
    // outside it.
    const std::pair<int, int> parts[] = {{0, 0}, {5, 17}, {kWidth - 1, kWidth - 1}, {12, 11}};
    for (const auto& [x0, x1] : parts) {
      std::vector<std::uint32_t> part(kWidth, black);
      spans.Paint(y, part.data(), x0, x1);
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(part[x], x >= x0 && x <= x1 ? row[x] : black) << x << "," << y;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(covered, kWidth * kHeight / 4);  // the figures are there at all
}

// Rows covered by the same runs are known as such; rows outside the
// picture are the same only as themselves.
TEST(RowSpans, RowsOfTheSameRunsAreAlike) {
  RowSpans spans;
  spans.BuiltFor({1}, 20, 10);
  spans.Line(3, 0, 3, 10, 1);
  spans.Line(0, 4, 20, 4, 2);
  EXPECT_TRUE(spans.SameRuns(0, 9));
  EXPECT_FALSE(spans.SameRuns(0, 4));
  EXPECT_TRUE(spans.SameRuns(-1, -1));
  EXPECT_FALSE(spans.SameRuns(-1, 0));
  // A new key starts the figures again.
  EXPECT_FALSE(spans.BuiltFor({2}, 20, 10));
  EXPECT_TRUE(spans.SameRuns(0, 4));
}

}  // namespace
