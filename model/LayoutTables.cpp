#include "model/LayoutTables.h"

LayoutTables Layout;

namespace {

// The BlockId of the first block without a layout entry of its own (none,
// 0, outside the tables or another block's), 0 when each block has one. A
// block added to the block list needs its entry in LayoutIndexOfBlock.
constexpr int FirstBlockWithoutAnEntryOfItsOwn() {
  bool used[kLayoutEntryCount] = {};
  for (int id = 1; id <= kBlockCount; ++id) {
    const int index = LayoutIndexOfBlock(static_cast<BlockId>(id));
    if (index < 1 || index >= kLayoutEntryCount || used[index]) return id;
    used[index] = true;
  }
  return 0;
}

// Each window holds an entry of its own, none of a block's body's, and is
// restored at a step of its own: a window line that breaks this fails here.
constexpr bool WindowEntriesAreTheirOwn() {
  bool used[kLayoutEntryCount] = {};
  for (int id = 1; id <= kBlockCount; ++id) {
    const int index = LayoutIndexOfBlock(static_cast<BlockId>(id));
    if (index >= 1 && index < kLayoutEntryCount) used[index] = true;
  }
  for (const ListedLayoutWindow& window : kListedLayoutWindows) {
    if (window.Index < 1 || window.Index >= kLayoutEntryCount || used[window.Index]) return false;
    used[window.Index] = true;
  }
  return true;
}

constexpr bool RestoreStepsAreTheirOwn() {
  bool used[kLayoutWindowCount + 1] = {};
  for (const ListedLayoutWindow& window : kListedLayoutWindows) {
    const int step = window.RestoreStep;
    if (step < 1 || step > kLayoutWindowCount || used[step]) return false;
    used[step] = true;
  }
  return true;
}

constexpr int kFirstBlockWithoutAnEntryOfItsOwn = FirstBlockWithoutAnEntryOfItsOwn();
static_assert(kFirstBlockWithoutAnEntryOfItsOwn == 0,
              "every block has a layout entry of its own in LayoutIndexOfBlock "
              "(model/LayoutTables.h); the number is the first BlockId without one");
static_assert(WindowEntriesAreTheirOwn());
static_assert(RestoreStepsAreTheirOwn());

}  // namespace

const LayoutWindowEntry* LayoutWindowAt(int index) {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    if (entry.Index == index) return &entry;
  }
  return nullptr;
}
