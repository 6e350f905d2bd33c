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
