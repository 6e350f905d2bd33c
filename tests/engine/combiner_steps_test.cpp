// Summers, sums and comparators.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/CombinerSteps.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "processing_support.h"

namespace {

using namespace processing_test;

// The four inputs are 1e8, 1, -1e8 and 1. Near 1e8 neighbouring floats lie 8 apart, so a running
// float total would lose the first 1 and end at 1; only a wider accumulator gives 2.
TEST(Combiners, SumAddsAtHigherPrecisionAndSummerPassesALoneInput) {
  std::vector<float> a(16, 1e8f), b(16, 1.0f), c(16, -1e8f), d(16, 1.0f), out(16);
  RunSumBlock(Step(2, {a.data(), b.data(), c.data(), d.data()}, {out.data()}, 16));
  EXPECT_EQ(out[0], 2.0f);
  EXPECT_EQ(out[15], 2.0f);

  const std::vector<float> in = Sine(3.0, 256.0, 16, 7.0);
  // With the idle buffer as second input the output must equal the lone input exactly; wiring one
  // signal to both inputs doubles it.
  RunSummerBlock(Step(4, {in.data(), IdleInputBuffer}, {out.data()}, 16));
  EXPECT_EQ(out, in);
  RunSummerBlock(Step(1, {in.data(), in.data()}, {out.data()}, 16));
  EXPECT_EQ(out[5], 2.0f * in[5]);
}

TEST(Combiners, CompareOutputsItsLevelWhileTheRelationHoldsAndOneOtherwise) {
  SetStartValuesTVareliumForm();
  Settings.Compare[2].Level = 42.0f;
  // The fourth sample is the next few floats above 2, so mode 3 must compare exactly: a tolerance
  // would give 42 there instead of 1.
  const std::vector<float> a = {1.0f, 2.0f, 3.0f, 2.0f + 1e-6f};
  const std::vector<float> b = {2.0f, 2.0f, 2.0f, 2.0f};
  std::vector<float> A(16), B(16);
  for (int i = 0; i < 16; ++i) {
    A[i] = a[i % 4];
    B[i] = b[i % 4];
  }
  struct Case {
    int Mode;
    std::vector<float> Out;  // first four samples
  };
  // Against 2, mode 1 holds for a >= b, mode 2 for a <= b and mode 3 for equality. Modes 0 and 4
  // leave the output untouched, which the -9 fill shows.
  for (const Case& c : {Case{1, {1.0f, 42.0f, 42.0f, 42.0f}}, Case{2, {42.0f, 42.0f, 1.0f, 1.0f}},
                        Case{3, {1.0f, 42.0f, 1.0f, 1.0f}}, Case{0, {-9.0f, -9.0f, -9.0f, -9.0f}},
                        Case{4, {-9.0f, -9.0f, -9.0f, -9.0f}}}) {
    Settings.Compare[2].Mode = c.Mode;
    std::vector<float> out(16, -9.0f);
    RunCompareBlock(Step(2, {A.data(), B.data()}, {out.data()}, 16));
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 4), c.Out) << "mode " << c.Mode;
  }
}

}  // namespace
