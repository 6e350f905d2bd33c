#include <gtest/gtest.h>

#include <map>

#include "model/BlockTypeTable.h"
#include "model/LayoutTables.h"

namespace {

TEST(LayoutTablesTest, EveryBlockAndWindowHasItsOwnEntry) {
  std::map<int, int> uses;
  for (const BlockType& row : BlockTypeTable()) {
    const int index = LayoutIndexOfBlock(row.Id);
    EXPECT_EQ(index, row.LayoutIndex) << row.Name;
    ++uses[index];
  }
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

}  // namespace
