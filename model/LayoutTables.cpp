#include "model/LayoutTables.h"

LayoutTables Layout;

namespace {

// Each window holds an entry of its own, none of a block's body's, and is
// restored at a step of its own: a window line that breaks this fails here.
constexpr bool WindowEntriesAreTheirOwn() {
  bool used[kLayoutEntryCount] = {};
  for (int id = 1; id <= kBlockCount; ++id)
    used[LayoutIndexOfBlock(static_cast<BlockId>(id))] = true;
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

static_assert(WindowEntriesAreTheirOwn());
static_assert(RestoreStepsAreTheirOwn());

}  // namespace

const LayoutWindowEntry* LayoutWindowAt(int index) {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    if (entry.Index == index) return &entry;
  }
  return nullptr;
}
