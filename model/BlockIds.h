// Block and terminal numbering of the design catalogue.
//
// Every block is a fixed slot numbered from 1 in the order of the block list
// and named after its body shape (s<Block> without the s). Every pin has the
// fixed terminal number the terminal list gives it, named <Block>_<Pin> after
// its pin shape; the same number names the same pin in every design and
// every design file. Terminal 1 is the output of both
// SingleChanAM and EMG, which never stand on the canvas together.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "model/BlockNames.h"
#include "model/TerminalNames.h"

enum class BlockId : std::int32_t {
  None = 0,
#define VARELIUM_BLOCK_ID(block, ...) block,
  VARELIUM_BLOCKS(VARELIUM_BLOCK_ID)
#undef VARELIUM_BLOCK_ID
};

enum class TerminalId : std::int32_t {
  None = 0,
#define VARELIUM_TERMINAL_ID(block, pin, number) block##_##pin = number,
  VARELIUM_TERMINALS(VARELIUM_TERMINAL_ID)
#undef VARELIUM_TERMINAL_ID
};

// Every block of the block list, in BlockId order.
inline constexpr BlockId kBlockIds[] = {
#define VARELIUM_LISTED_BLOCK(block, ...) BlockId::block,
    VARELIUM_BLOCKS(VARELIUM_LISTED_BLOCK)
#undef VARELIUM_LISTED_BLOCK
};
// BlockId 1..kBlockCount.
inline constexpr int kBlockCount = static_cast<int>(std::size(kBlockIds));

// The name of every block of the block list, in BlockId order.
inline constexpr std::string_view kBlockNames[] = {
#define VARELIUM_LISTED_NAME(block, ...) #block,
    VARELIUM_BLOCKS(VARELIUM_LISTED_NAME)
#undef VARELIUM_LISTED_NAME
};

// A family of numbered blocks is the blocks of the block list named after
// one stem with their instance number (LP1 .. LP4 of "LP"). The block list
// is the one place that says how many a family has: a member added at the
// end of the list (LP5, BlockId 93) joins its family wherever it stands.

// k as a block name's number: its decimal digits, no sign, no leading zero.
constexpr bool NamesNumber(std::string_view digits, int k) {
  if (k < 1) return false;
  std::string_view::size_type end = digits.size();
  for (; k > 0; k /= 10) {
    if (end == 0 || digits[end - 1] != char('0' + k % 10)) return false;
    --end;
  }
  return end == 0;
}

// The block named stem + k, or BlockId::None.
constexpr BlockId FamilyMember(std::string_view stem, int k) {
  for (int i = 0; i < kBlockCount; ++i) {
    const std::string_view name = kBlockNames[i];
    if (name.starts_with(stem) && NamesNumber(name.substr(stem.size()), k)) return kBlockIds[i];
  }
  return BlockId::None;
}

// How many blocks are named stem + a number.
constexpr int FamilySize(std::string_view stem) {
  int count = 0;
  for (const std::string_view name : kBlockNames) {
    if (!name.starts_with(stem) || name.size() == stem.size()) continue;
    bool digits = true;
    for (const char c : name.substr(stem.size())) digits = digits && c >= '0' && c <= '9';
    count += digits ? 1 : 0;
  }
  return count;
}

// Whether the family's members are numbered 1 .. FamilySize, each once.
constexpr bool FamilyIsNumberedFromOne(std::string_view stem) {
  const int size = FamilySize(stem);
  for (int k = 1; k <= size; ++k) {
    if (FamilyMember(stem, k) == BlockId::None) return false;
  }
  return size > 0;
}

// The numbered families, each by its stem. Each gives k<stem>Count, the
// family's size (kLPCount, kBPCount, kRewardCount, kSuppressCount, kAvgCount,
// kSummerCount, kSumCount, kCompareCount, kFreqCntrCount, kScopeCount,
// kFFTCount, kWaterfallCount, kBarsCount), and the build stops unless its
// members are numbered 1, 2, ... in the block list.
// clang-format off
#define VARELIUM_NUMBERED_FAMILIES(X) \
  X(LP) X(BP) X(Reward) X(Suppress) X(Avg) X(Summer) X(Sum) X(Compare) X(FreqCntr) X(Scope) \
  X(FFT) X(Waterfall) X(Bars)
// clang-format on
#define VARELIUM_FAMILY_COUNT(stem)                        \
  inline constexpr int k##stem##Count = FamilySize(#stem); \
  static_assert(FamilyIsNumberedFromOne(#stem),            \
                "the blocks of the family " #stem " are numbered 1, 2, ... in the block list");
VARELIUM_NUMBERED_FAMILIES(VARELIUM_FAMILY_COUNT)
#undef VARELIUM_FAMILY_COUNT

inline constexpr int kTerminalRecordCount = 300;  // records 0..299 of the terminal table

constexpr std::int32_t ToInt(BlockId id) { return static_cast<std::int32_t>(id); }
constexpr std::int32_t ToInt(TerminalId id) { return static_cast<std::int32_t>(id); }

// One pin of the terminal list: its block, its name (In1, Gate, Out3, ...)
// and its terminal number.
struct TerminalPin {
  BlockId Block;
  std::string_view Pin;
  std::int32_t Number;
};

inline constexpr TerminalPin kTerminalPins[] = {
#define VARELIUM_TERMINAL_PIN(block, pin, number) {BlockId::block, #pin, number},
    VARELIUM_TERMINALS(VARELIUM_TERMINAL_PIN)
#undef VARELIUM_TERMINAL_PIN
};

// The terminal number of a block's pin, or TerminalId::None when the block has
// no pin of that name.
constexpr TerminalId TerminalOf(BlockId block, std::string_view pin) {
  for (const TerminalPin& p : kTerminalPins) {
    if (p.Block == block && p.Pin == pin) return static_cast<TerminalId>(p.Number);
  }
  return TerminalId::None;
}

// Output pins are the ones named Out1..Out8; every other pin is an input.
constexpr bool IsOutputPinName(std::string_view pin) { return pin.starts_with("Out"); }

// The processing blocks are those with both inputs and an output in the
// terminal list (a source has outputs only, a sink inputs only).
constexpr bool IsProcessingBlock(BlockId block) {
  bool input = false, output = false;
  for (const TerminalPin& p : kTerminalPins) {
    if (p.Block == block) (IsOutputPinName(p.Pin) ? output : input) = true;
  }
  return input && output;
}
inline constexpr int kProcessingBlockCount = [] {
  int count = 0;
  for (const BlockId block : kBlockIds) count += IsProcessingBlock(block) ? 1 : 0;
  return count;
}();
