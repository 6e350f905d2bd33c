#include <gtest/gtest.h>

#include "model/BlockPlacement.h"

namespace {

TEST(CataloguePlacement, DualChanAMAtThreeHundredTwoHundred) {
  const BlockPlacement p = PlaceBlock(BlockTypeOf(BlockId::DualChanAM), 300, 200);
  EXPECT_EQ(p.Body, (PartRect{300, 200, 88, 81}));
  EXPECT_EQ(p.Header, (PartRect{300, 200, 88, 25}));
  EXPECT_EQ(p.Caption, (PartPoint{306, 204}));
  ASSERT_EQ(p.PinCount, 2);
  EXPECT_EQ(p.Pins[0].Pin, (PartRect{372, 232, 15, 15}));
  EXPECT_EQ(p.Pins[0].Label, (PartPoint{341, 232}));
  EXPECT_EQ(p.Pins[1].Pin, (PartRect{372, 252, 15, 15}));
  EXPECT_EQ(p.Pins[1].Label, (PartPoint{341, 252}));
}

TEST(CataloguePlacement, SumOneHitBoxesAndCentres) {
  const BlockPlacement p = PlaceBlock(BlockTypeOf(BlockId::Sum1), 100, 100);
  ASSERT_EQ(p.PinCount, 5);
  const PartPoint inputs[] = {{102, 132}, {102, 157}, {102, 182}, {102, 207}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.Pins[i].Pin.Left, inputs[i].X);
    EXPECT_EQ(p.Pins[i].Pin.Top, inputs[i].Y);
    EXPECT_EQ(p.Pins[i].Label, (PartPoint{117, inputs[i].Y}));
  }
  const PartRect out = p.Pins[4].Pin;
  EXPECT_EQ(out, (PartRect{172, 162, 15, 15}));
  EXPECT_EQ(out.Right(), 187);
  EXPECT_EQ(out.Bottom(), 177);
  EXPECT_EQ(out.Centre(), (PartPoint{179, 169}));
  EXPECT_EQ(p.Pins[4].Label, (PartPoint{149, 162}));
  EXPECT_EQ(p.Caption, (PartPoint{122, 104}));
  EXPECT_EQ(p.Header.Width, 88);
  EXPECT_EQ(p.Body.Width, 89);
}

// Every block, placed anywhere, puts each part at its fixed offset from the
// body: inputs at x 2, outputs at x 72, labels at their own x, all on the
// pin's row; the title bar on the body's corner, the caption 4 below it.
TEST(CataloguePlacement, EveryPartKeepsItsOffsetFromTheBody) {
  const PartPoint bodies[] = {{0, 0}, {424, 37}, {-25, -3}};
  for (const BlockType& row : BlockTypeTable()) {
    SCOPED_TRACE(row.Name);
    for (const PartPoint body : bodies) {
      const BlockPlacement p = PlaceBlock(row, body.X, body.Y);
      EXPECT_EQ(p.Body, (PartRect{body.X, body.Y, row.BodySize.Width, row.BodySize.Height}));
      EXPECT_EQ(p.Header, (PartRect{body.X, body.Y, row.HeaderWidth, 25}));
      EXPECT_EQ(p.Caption, (PartPoint{body.X + row.CaptionX, body.Y + 4}));
      ASSERT_EQ(p.PinCount, static_cast<int>(row.Pins.size()));
      for (int i = 0; i < p.PinCount; ++i) {
        const PinSlot& pin = row.Pins[i];
        const PartRect r = p.Pins[i].Pin;
        EXPECT_EQ(r, (PartRect{body.X + (pin.IsInput ? 2 : 72), body.Y + pin.Row, 15, 15}));
        EXPECT_EQ(p.Pins[i].Label, (PartPoint{body.X + pin.LabelX, body.Y + pin.Row}));
        // Pins lie inside the body, clear of the title bar.
        EXPECT_GE(r.Top - body.Y, 25);
        EXPECT_LE(r.Bottom() - body.Y, row.BodySize.Height);
        EXPECT_LE(r.Right() - body.X, row.BodySize.Width);
      }
    }
  }
}

TEST(CataloguePlacement, HitBoxExcludesRightAndBottomEdges) {
  const PartRect pin{172, 162, 15, 15};
  EXPECT_TRUE(pin.Contains({172, 162}));
  EXPECT_TRUE(pin.Contains({186, 176}));
  EXPECT_FALSE(pin.Contains({187, 170}));
  EXPECT_FALSE(pin.Contains({180, 177}));
  EXPECT_FALSE(pin.Contains({171, 170}));
  EXPECT_FALSE(PartRect{}.Contains({0, 0}));
  // Centres halve toward zero, also left of the canvas.
  EXPECT_EQ((PartRect{-25, -3, 89, 81}).Centre(), (PartPoint{19, 37}));
}

}  // namespace
