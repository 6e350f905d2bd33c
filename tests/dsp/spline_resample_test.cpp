/*
 * Checks spline resampling by the number of points it produces, by its exactness where an output
 * falls on an input sample, and by its refusal of unusable lengths. Resample wraps the call and
 * records both counts, since SplineResample changes the input count as well as setting the output
 * count. Output positions advance by inLength / outLength from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/SplineResample.h"

namespace {

struct Resampled {
  std::vector<float> out;
  int32_t outCount = -1;
  int32_t countAfter = -1;
};

Resampled Resample(const std::vector<float>& values, int32_t count, double inLength,
                   double outLength) {
  Resampled r;
  // The spare entries leave room for the extra point at the very end, as when 689 to 1024 gives
  // 1025 points.
  r.out.assign(static_cast<size_t>(outLength) + 8, NAN);
  int32_t c = count;
  SplineResample(values.data(), c, r.out.data(), r.outCount, inLength, outLength);
  r.countAfter = c;
  return r;
}

std::vector<float> Wave(int n) {
  std::vector<float> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<float>(std::sin(0.37 * i) + 0.01 * i);
  return v;
}

struct Lengths {
  int in;
  int out;
  int expectedPoints;
};

void PrintTo(const Lengths& l, std::ostream* os) { *os << l.in << " to " << l.out; }

class SplineResampleLengths : public ::testing::TestWithParam<Lengths> {};

TEST_P(SplineResampleLengths, PointCountAndExactKnots) {
  const Lengths& l = GetParam();
  // The final point can fall at position l.in itself, one past the last counted sample, so the
  // buffer must extend beyond the count.
  const std::vector<float> values = Wave(l.in + 2);
  const Resampled r = Resample(values, l.in, l.in, l.out);
  EXPECT_EQ(r.outCount, l.expectedPoints);
  EXPECT_EQ(r.countAfter, 0);
  // Wherever the accumulated position lands on a knot, the knot comes out.
  double x = 0.0;
  int knots = 0;
  // The position is accumulated, not computed as j * step, so that rounding builds up. The step
  // 2756/4096 is exact in binary and reaches the end point; 2756/4095 is not, and its table entry
  // expects no such point.
  for (int j = 0; j < r.outCount; ++j, x += static_cast<double>(l.in) / l.out) {
    if (x == std::floor(x)) {
      EXPECT_EQ(r.out[j], values[static_cast<int>(x)]) << "point " << j;
      ++knots;
    }
  }
  EXPECT_GE(knots, 1);
}

INSTANTIATE_TEST_SUITE_P(SourceStageLengths, SplineResampleLengths,
                         ::testing::Values(Lengths{689, 1024, 1025}, Lengths{2756, 4096, 4097},
                                           Lengths{2756, 4095, 4095}, Lengths{1024, 512, 513}));

TEST(SplineResample, StraightLineIsExactAtKnotsAndBendsOnlyAtTheEnd) {
  const int n = 64;
  std::vector<float> line(n + 2);
  for (int i = 0; i < n + 2; ++i) line[i] = static_cast<float>(i);
  const Resampled r = Resample(line, n, n, 4 * n);  // step 0.25
  ASSERT_EQ(r.outCount, 4 * n + 1);
  for (int j = 0; j <= 4 * n; j += 4) EXPECT_EQ(r.out[j], j / 4.0f) << j;
  // Between early knots the line holds; the zero slope at the last knot bends
  // the last interval.
  EXPECT_NEAR(r.out[2 * 4 + 2], 2.5f, 1e-4);
  EXPECT_GT(std::fabs(r.out[4 * n - 2] - (n - 0.5f)), 1e-3);
}

TEST(SplineResample, StepThatIsNotPositiveWritesNothing) {
  const std::vector<float> values = Wave(20);
  // The steps are 0, -4, -4 and NaN. The input count must drop to 0 even though nothing is
  // produced.
  for (auto [inLength, outLength] :
       {std::pair{0.0, 16.0}, {16.0, -4.0}, {-16.0, 4.0}, {NAN, 4.0}}) {
    std::vector<float> out(40, -1.0f);
    int32_t count = 16, written = -1;
    SplineResample(values.data(), count, out.data(), written, inLength, outLength);
    EXPECT_EQ(written, 0) << inLength << " / " << outLength;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], -1.0f);
  }
}

TEST(SplineResample, InputLongerThanTheWorkingArraysWritesNothing) {
  std::vector<float> values(kSplineMaxPoints + 10, 1.0f), out(8, -1.0f);
  int32_t count = 4, written = -1;
  // The count is just 4; it is inLength, one above the limit, that causes the refusal.
  SplineResample(values.data(), count, out.data(), written, kSplineMaxPoints + 1.0, 4.0);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(out[0], -1.0f);
}

}  // namespace
