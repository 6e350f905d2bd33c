// The invalid-area bookkeeping: rectangles added to a RectSet cover exactly
// the pixels a region would, each pixel once, until the storage runs out.
#include <gtest/gtest.h>

#include <QRegion>
#include <random>
#include <vector>

#include "platform/vcl/RectSet.h"

namespace {

QRegion RegionOf(const RectSet& s) {
  QRegion r;
  for (const QRect& q : s.Rects()) r += q;
  return r;
}

// The held rectangles never overlap, so nothing inside is painted twice.
void ExpectDisjoint(const RectSet& s) {
  const auto rects = s.Rects();
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(rects[i].intersects(rects[j])) << "parts " << i << " and " << j;
}

struct AddCase {
  const char* name;
  std::vector<QRect> added;
  size_t parts;  // rectangles held afterwards
};

class RectSetAdds : public ::testing::TestWithParam<AddCase> {};

TEST_P(RectSetAdds, HoldExactlyTheUnionInDisjointParts) {
  RectSet s;
  QRegion expected;
  for (const QRect& r : GetParam().added) {
    s.Add(r);
    expected += r;
  }
  EXPECT_EQ(RegionOf(s), expected);
  EXPECT_EQ(s.Bounds(), expected.boundingRect());
  EXPECT_EQ(s.Rects().size(), GetParam().parts);
  ExpectDisjoint(s);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, RectSetAdds,
    ::testing::Values(
        AddCase{"Apart", {QRect(0, 0, 10, 10), QRect(50, 50, 5, 5)}, 2},
        AddCase{"Inside", {QRect(0, 0, 10, 10), QRect(2, 2, 3, 3)}, 1},
        AddCase{"Around", {QRect(2, 2, 3, 3), QRect(8, 8, 2, 2), QRect(0, 0, 20, 20)}, 1},
        AddCase{"Overlapping", {QRect(10, 10, 50, 50), QRect(40, 40, 50, 50)}, 3},
        AddCase{"Cross", {QRect(0, 10, 30, 10), QRect(10, 0, 10, 30)}, 3},
        AddCase{"Ring", {QRect(20, 20, 10, 10), QRect(0, 0, 50, 50)}, 1},
        // A row of neighbours of one height, as a row of LEDs, is one part.
        AddCase{
            "RowOfNeighbours", {QRect(0, 0, 10, 8), QRect(10, 0, 10, 8), QRect(20, 0, 10, 8)}, 1},
        AddCase{"Empty", {QRect(5, 5, 0, 4), QRect()}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectSet, RandomAreasMatchARegion) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> at(0, 90), size(1, 30), count(1, 12);
  for (int round = 0; round < 300; ++round) {
    RectSet s;
    QRegion expected;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
      const QRect r(at(random), at(random), size(random), size(random));
      s.Add(r);
      expected += r;
    }
    // A few rectangles can need more parts than are held: then the area
    // grows to its bounding rectangle and still covers everything.
    if (s.Rects().size() == 1 && RegionOf(s) != expected) {
      EXPECT_EQ(s.Rects()[0], expected.boundingRect()) << "round " << round;
      continue;
    }
    ASSERT_EQ(RegionOf(s), expected) << "round " << round;
    ExpectDisjoint(s);
  }
}

TEST(RectSet, TooManyPartsBecomeTheBoundingRectangle) {
  RectSet s;
  QRegion expected;
  for (size_t i = 0; i <= RectSet::kCapacity; ++i) {
    const QRect r(int(i) * 3, int(i) % 2 * 3, 1, 1);  // apart, never joinable
    s.Add(r);
    expected += r;
  }
  ASSERT_EQ(s.Rects().size(), 1u);
  EXPECT_EQ(s.Rects()[0], expected.boundingRect());
}

TEST(RectSet, IntersectWithCutsEveryPart) {
  RectSet s;
  s.Add(QRect(0, 0, 10, 10));
  s.Add(QRect(30, 0, 10, 10));
  s.Add(QRect(60, 0, 10, 10));
  s.IntersectWith(QRect(5, 5, 30, 30));
  EXPECT_EQ(RegionOf(s), QRegion(QRect(5, 5, 5, 5)) + QRect(30, 5, 5, 5));
  EXPECT_TRUE(s.Intersects(QRect(0, 0, 6, 6)));
  EXPECT_FALSE(s.Intersects(QRect(12, 0, 10, 40)));
}

}  // namespace
