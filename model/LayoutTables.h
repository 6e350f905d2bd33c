// The window layout tables: visibility and place of every block body on the
// canvas and of every window on the screen, stored whole in the design file.
// Index = LayoutIndex 0..149: blocks 1..89 at their BlockId, blocks 90, 91 and
// 92 at 124, 126 and 128; windows at 90..123, 125, 127 and 129; 0 and
// 130..149 unused but stored.
#pragma once

#include <cstdint>

#include "model/BlockIds.h"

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
inline constexpr int BallForm = 90;
inline constexpr int BarsForm1 = 91;
inline constexpr int BarsForm2 = 92;
inline constexpr int BarsForm3 = 93;
inline constexpr int BarsForm4 = 94;
inline constexpr int BPForm = 95;
inline constexpr int CompareForm = 96;
inline constexpr int DesignForm = 97;
inline constexpr int EEGCursorForm = 98;
inline constexpr int EyeCursorForm = 99;
inline constexpr int FreqCntrForm1 = 100;
inline constexpr int FreqCntrForm2 = 101;
inline constexpr int GraphForm = 102;
inline constexpr int LPForm = 103;
inline constexpr int MidiForm = 104;
inline constexpr int MuxSourceForm = 105;
inline constexpr int VareliumForm = 106;
inline constexpr int RewardForm = 107;
inline constexpr int SoundForm = 108;
inline constexpr int SourceForm = 109;
inline constexpr int SpectrumForm1 = 110;
inline constexpr int SpectrumForm2 = 111;
inline constexpr int SpectrumForm3 = 112;
inline constexpr int SpectrumForm4 = 113;
inline constexpr int SuppressForm = 114;
inline constexpr int TestGenForm = 115;
inline constexpr int TimeLineForm1 = 116;
inline constexpr int TimeLineForm2 = 117;
inline constexpr int WaterfallForm1 = 118;
inline constexpr int WaterfallForm2 = 119;
inline constexpr int WaterfallForm3 = 120;
inline constexpr int WaterfallForm4 = 121;
inline constexpr int AvgForm = 122;
inline constexpr int NeuroServerForm = 123;
inline constexpr int NeuroServerBlock = 124;
inline constexpr int VoiceCursorForm = 125;
inline constexpr int VoiceCursorBlock = 126;
inline constexpr int VocabularyForm = 127;
inline constexpr int EMGBlock = 128;
inline constexpr int EMGSourceForm = 129;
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

// Every window once, in LayoutIndex order (what CaptureLayout visits).
inline constexpr int kLayoutWindowCount = 37;
extern const LayoutWindowEntry kLayoutWindows[kLayoutWindowCount];

// The window pass of RestoreLayout in its order, as LayoutIndex values;
// DesignForm stands at place 8 and again at the end.
inline constexpr int kLayoutRestoreStepCount = 38;
extern const int kLayoutRestoreOrder[kLayoutRestoreStepCount];

// The window entry of a LayoutIndex, or nullptr when the index is no window's.
const LayoutWindowEntry* LayoutWindowAt(int index);
