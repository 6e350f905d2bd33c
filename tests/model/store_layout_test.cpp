#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "model/BlockTypeTable.h"
#include "model/LayoutTables.h"
#include "tests/support/fingerprint.h"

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
  EXPECT_EQ(uses.size(), static_cast<std::size_t>(kBlockCount + kLayoutWindowCount));
  for (auto [index, count] : uses) {
    EXPECT_EQ(count, 1) << index;
    EXPECT_TRUE(index >= 1 && index < kLayoutEntryCount) << index;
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
// file and of the order windows open in. The windows take their entries in
// creation order; which tables each keeps and the restore pass keep these
// values, which the fingerprint covers.
TEST(LayoutTablesTest, WindowEntriesAndRestoreOrderKeepTheirValues) {
  EXPECT_TRUE(std::is_sorted(
      std::begin(kLayoutWindows), std::end(kLayoutWindows),
      [](const LayoutWindowEntry& a, const LayoutWindowEntry& b) { return a.Index < b.Index; }));
  // The entries of the three late blocks (124, 126, 128) stand between the
  // last windows; every other window entry follows the one before.
  for (std::size_t i = 1; i < std::size(kLayoutWindows); ++i) {
    const int step = kLayoutWindows[i].Index - kLayoutWindows[i - 1].Index;
    EXPECT_EQ(step, kLayoutWindows[i].Index > 123 ? 2 : 1) << kLayoutWindows[i].Index;
  }
  test_support::Fingerprint print;
  for (const LayoutWindowEntry& window : kLayoutWindows) print.Add(window.Index).Add(window.Kept);
  for (int index : kLayoutRestoreOrder) print.Add(index);
  EXPECT_EQ(print.Text(), "0x7d20cbe2eb6c7426");
}

}  // namespace
