// The window layout tables: visibility and place of every block body on the
// canvas and of every window on the screen, stored whole in the design file.
// Index = LayoutIndex 0..149: blocks 1..89 at their BlockId, blocks 90, 91 and
// 92 at 124, 126 and 128; windows at 90..123, 125, 127 and 129; 0 and
// 130..149 unused but stored.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

#include "model/BlockIds.h"
#include "model/WindowList.h"

inline constexpr int kLayoutEntryCount = 150;

struct LayoutTables {
  std::uint8_t LayoutVisible[kLayoutEntryCount];  // 1 visible, 0 hidden
  std::int32_t LayoutTop[kLayoutEntryCount];
  std::int32_t LayoutLeft[kLayoutEntryCount];
  std::int32_t LayoutHeight[kLayoutEntryCount];  // windows only (outer size)
  std::int32_t LayoutWidth[kLayoutEntryCount];
};

// All zero at program start.
extern LayoutTables Layout;

namespace LayoutIndex {
// One constant per window of the window list.
#define VARELIUM_LAYOUT_INDEX(window, layoutIndex, kept, restoreStep, opened) \
  inline constexpr int window = layoutIndex;
VARELIUM_WINDOWS(VARELIUM_LAYOUT_INDEX)
#undef VARELIUM_LAYOUT_INDEX
// The bodies of blocks 90, 91 and 92.
inline constexpr int NeuroServerBlock = 124;
inline constexpr int VoiceCursorBlock = 126;
inline constexpr int EMGBlock = 128;
}  // namespace LayoutIndex

// Layout entry of a block's body: its BlockId for 1..89, 124, 126 and 128
// for blocks 90, 91 and 92; 0 for a number that names no block.
constexpr int LayoutIndexOfBlock(BlockId block) {
  const int id = ToInt(block);
  if (id >= 1 && id <= 89) return id;
  switch (block) {
    case BlockId::NeuroServer:
      return LayoutIndex::NeuroServerBlock;
    case BlockId::VoiceCursor:
      return LayoutIndex::VoiceCursorBlock;
    case BlockId::EMG:
      return LayoutIndex::EMGBlock;
    default:
      return 0;
  }
}

// Which tables a window's entry uses.
enum class LayoutKept : std::uint8_t {
  AllFive,              // visible, top, left, height, width: captured and restored
  AllFiveRestorePlace,  // all five captured; visible, top, left restored
  VisibleTopLeft,       // visible, top, left only
};

// A window's entry; the window itself is found through the program's window
// registry by its index.
struct LayoutWindowEntry {
  int Index;  // LayoutIndex
  LayoutKept Kept;
};

// A window of the window list as the layout passes see it, in list order.
struct ListedLayoutWindow {
  int Index;  // LayoutIndex
  LayoutKept Kept;
  int RestoreStep;  // 1 first
};

inline constexpr ListedLayoutWindow kListedLayoutWindows[] = {
#define VARELIUM_LISTED_WINDOW(window, layoutIndex, kept, restoreStep, opened) \
  {layoutIndex, LayoutKept::kept, restoreStep},
    VARELIUM_WINDOWS(VARELIUM_LISTED_WINDOW)
#undef VARELIUM_LISTED_WINDOW
};

inline constexpr int kLayoutWindowCount = static_cast<int>(std::size(kListedLayoutWindows));

// After every window the restore pass restores the canvas window once more.
inline constexpr int kLayoutRestoredAgainLast = LayoutIndex::DesignForm;
inline constexpr int kLayoutRestoreStepCount = kLayoutWindowCount + 1;

namespace layout_list {

constexpr std::array<LayoutWindowEntry, kLayoutWindowCount> InIndexOrder() {
  std::array<LayoutWindowEntry, kLayoutWindowCount> entries{};
  int next = 0;
  for (int index = 0; index < kLayoutEntryCount; ++index) {
    for (const ListedLayoutWindow& window : kListedLayoutWindows) {
      if (window.Index == index && next < kLayoutWindowCount)
        entries[next++] = {index, window.Kept};
    }
  }
  return entries;
}

constexpr std::array<int, kLayoutRestoreStepCount> InRestoreOrder() {
  std::array<int, kLayoutRestoreStepCount> order{};
  for (const ListedLayoutWindow& window : kListedLayoutWindows) {
    if (window.RestoreStep >= 1 && window.RestoreStep <= kLayoutWindowCount)
      order[window.RestoreStep - 1] = window.Index;
  }
  order.back() = kLayoutRestoredAgainLast;
  return order;
}

}  // namespace layout_list

// Every window once, in LayoutIndex order (what CaptureLayout visits).
inline constexpr std::array<LayoutWindowEntry, kLayoutWindowCount> kLayoutWindows =
    layout_list::InIndexOrder();

// The window pass of RestoreLayout in its order, as LayoutIndex values;
// DesignForm stands at place 8 and again at the end.
inline constexpr std::array<int, kLayoutRestoreStepCount> kLayoutRestoreOrder =
    layout_list::InRestoreOrder();

// The window entry of a LayoutIndex, or nullptr when the index is no window's.
const LayoutWindowEntry* LayoutWindowAt(int index);
