// The state reset puts every entered value back to the value its own
// definition gives it, not to its type's default.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/StartValue.h"

// Values as a program file defines and enters them: one whose initializer
// is not its type's default, and a table whose elements start differently.
std::uint8_t ResetTestLevel = 3;
template const bool EnteredInStateReset<ResetTestLevel>;

struct ResetTestPoint {
  int X = 7;
  float Y = 2.5f;
};
ResetTestPoint ResetTestPoints[3] = {{1, 1.0f}, {}, {-4, 0.0f}};
template const bool EnteredInStateReset<ResetTestPoints>;

namespace {

TEST(StateReset, PutsEachEnteredValueBackToItsOwnInitialValue) {
  // Twice: the reset keeps working from the same start values.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ResetTestLevel = 0;
    ResetTestPoints[0] = {};
    ResetTestPoints[1] = {100, -1.0f};
    ResetTestPoints[2].Y = 9.0f;
    RestoreEnteredStartValues();
    EXPECT_EQ(ResetTestLevel, 3);
    EXPECT_EQ(ResetTestPoints[0].X, 1);
    EXPECT_EQ(ResetTestPoints[0].Y, 1.0f);
    EXPECT_EQ(ResetTestPoints[1].X, 7);
    EXPECT_EQ(ResetTestPoints[1].Y, 2.5f);
    EXPECT_EQ(ResetTestPoints[2].X, -4);
    EXPECT_EQ(ResetTestPoints[2].Y, 0.0f);
  }
}

}  // namespace
