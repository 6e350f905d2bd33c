#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

#include "model/BlockTypeTable.h"
#include "model/LayoutTables.h"

namespace {

TEST(LayoutTablesTest, EveryBlockAndWindowHasItsOwnEntry) {
  std::map<int, int> uses;
  for (const BlockType& row : BlockTypeTable()) ++uses[row.LayoutIndex];
  EXPECT_EQ(LayoutIndexOfBlock(BlockId::FreqCntr2), 89);
  EXPECT_EQ(LayoutIndexOfBlock(BlockId::NeuroServer), 124);
  EXPECT_EQ(LayoutIndexOfBlock(BlockId::VoiceCursor), 126);
  EXPECT_EQ(LayoutIndexOfBlock(BlockId::EMG), 128);
  EXPECT_EQ(LayoutIndexOfBlock(BlockId::None), 0);

  for (const LayoutWindowEntry& window : kLayoutWindows) ++uses[window.Index];
  EXPECT_EQ(uses.size(), 92u + 37u);
  for (auto [index, count] : uses) {
    EXPECT_EQ(count, 1) << index;
    EXPECT_TRUE(index >= 1 && index <= 129) << index;
  }
  EXPECT_EQ(LayoutWindowAt(LayoutIndex::AvgForm)->Kept, LayoutKept::AllFiveRestorePlace);
  EXPECT_EQ(LayoutWindowAt(LayoutIndex::EMGSourceForm)->Kept, LayoutKept::VisibleTopLeft);
  EXPECT_EQ(LayoutWindowAt(124), nullptr);
}

TEST(LayoutTablesTest, RestoreVisitsEveryWindowOnceAndTheCanvasAgainLast) {
  std::map<int, int> visits;
  for (int index : kLayoutRestoreOrder) {
    ASSERT_NE(LayoutWindowAt(index), nullptr) << index;
    ++visits[index];
  }
  EXPECT_EQ(visits.size(), 37u);
  for (auto [index, count] : visits) EXPECT_EQ(count, index == LayoutIndex::DesignForm ? 2 : 1);
  EXPECT_EQ(kLayoutRestoreOrder[7], LayoutIndex::DesignForm);
  EXPECT_EQ(kLayoutRestoreOrder[9], LayoutIndex::EMGSourceForm);
  EXPECT_EQ(kLayoutRestoreOrder[29], LayoutIndex::VoiceCursorForm);
  EXPECT_EQ(kLayoutRestoreOrder[37], LayoutIndex::DesignForm);
}

// The window entries and the restore pass are stored facts of the design
// file and of the order windows open in: they keep these exact values.
TEST(LayoutTablesTest, WindowEntriesAndRestoreOrderKeepTheirValues) {
  using K = LayoutKept;
  const LayoutWindowEntry windows[] = {
      {90, K::AllFive},
      {91, K::AllFive},
      {92, K::AllFive},
      {93, K::AllFive},
      {94, K::AllFive},
      {95, K::AllFive},
      {96, K::AllFive},
      {97, K::AllFive},
      {98, K::AllFive},
      {99, K::AllFive},
      {100, K::AllFive},
      {101, K::AllFive},
      {102, K::AllFive},
      {103, K::AllFive},
      {104, K::AllFive},
      {105, K::AllFive},
      {106, K::AllFive},
      {107, K::AllFive},
      {108, K::AllFive},
      {109, K::AllFive},
      {110, K::AllFive},
      {111, K::AllFive},
      {112, K::AllFive},
      {113, K::AllFive},
      {114, K::AllFive},
      {115, K::AllFive},
      {116, K::AllFive},
      {117, K::AllFive},
      {118, K::AllFive},
      {119, K::AllFive},
      {120, K::AllFive},
      {121, K::AllFive},
      {122, K::AllFiveRestorePlace},
      {123, K::AllFiveRestorePlace},
      {125, K::VisibleTopLeft},
      {127, K::VisibleTopLeft},
      {129, K::VisibleTopLeft},
  };
  ASSERT_EQ(std::size(kLayoutWindows), std::size(windows));
  for (std::size_t i = 0; i < std::size(windows); ++i) {
    EXPECT_EQ(kLayoutWindows[i].Index, windows[i].Index) << i;
    EXPECT_EQ(kLayoutWindows[i].Kept, windows[i].Kept) << i;
  }
  const std::vector<int> restore = {90,  91,  92,  93,  94,  95,  96,  97,  98,  129, 99,  100, 101,
                                    102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
                                    115, 116, 117, 125, 127, 118, 119, 120, 121, 122, 123, 97};
  EXPECT_EQ(std::vector<int>(std::begin(kLayoutRestoreOrder), std::end(kLayoutRestoreOrder)),
            restore);
}

}  // namespace
