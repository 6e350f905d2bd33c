// The terminal table: one record per pin, indexed by terminal number, holding
// the whole topology of a design; the sample buffers of the pins; the wire
// drawing objects; and the flags of the design canvas.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/BlockIds.h"
#include "model/LineElement.h"

class TShape;

// Records 0..299, one a terminal number.
inline constexpr int kTerminalCount = kTerminalRecordCount;
inline constexpr int kSourceBufferLength = 4097;     // samples of a source output's buffer
inline constexpr int kProcessingBufferLength = 257;  // samples of a processing output's buffer
inline constexpr int kIdleInputBufferLength = 4097;
inline constexpr int kSourceOutputCount = 54;  // terminals 1..54
// One output for each processing block.
inline constexpr int kProcessingOutputCount = kProcessingBlockCount;
inline constexpr int kOutputTerminalCount = kSourceOutputCount + kProcessingOutputCount;

// Record kinds.
inline constexpr std::int32_t kTerminalNoPin = 0;
inline constexpr std::int32_t kTerminalInput = 1;
inline constexpr std::int32_t kTerminalOutput = 2;

// One block pin. On an input record the In fields describe the pin and the
// Out fields the output that drives it; on an output record the Out fields
// describe the pin and the In fields the input most recently wired from it.
// A wire is stored only on its input record (Connected, OutLink, OutShape,
// InBuffer). Every pointer follows from terminal numbers; the design file
// carries them as meaningless slots and a load rebuilds them.
struct TerminalRecord {
  std::int32_t Kind = 0;  // 0 no pin, 1 input, 2 output
  std::uint8_t Connected = 0;
  std::uint8_t Present = 0;
  std::uint8_t WireSelected = 0;
  TShape* InShape = nullptr;
  std::int32_t InNumber = 0;
  std::int32_t InLink = 0;
  std::int32_t InLevel = 0;
  const float* InBuffer = nullptr;
  TermRect InBounds;  // hit box: Left <= x < Right, Top <= y < Bottom
  TShape* OutShape = nullptr;
  std::int32_t OutNumber = 0;
  std::int32_t OutLink = 0;
  TermRect OutBounds;
  std::int32_t OutLevel = 0;
  float* OutBuffer = nullptr;
  TermPoint WireStart;
  TermPoint WireEnd;
  TLineElement* Line = nullptr;
};

extern TerminalRecord TerminalTable[kTerminalCount];

// One drawing object per terminal record; entry n draws the wire of input n.
extern TLineElement LineElements[kTerminalCount];

// 4097 zero samples that every unwired input reads. Never written.
extern const float IdleInputBuffer[kIdleInputBufferLength];

// Flags of the design canvas (all 0 at start). SourcePresent, which is stored
// in the design file, lives in the settings store.
struct CanvasFlags {
  std::int32_t SelectedBlock = 0;  // BlockId of the block last pressed, 0 none
  std::uint8_t MouseDragging = 0;  // a block is dragged or a rubber band drawn
  std::uint8_t BlockMoving = 0;    // one move step runs; paint leaves the wires alone
  std::uint8_t DropConnected = 0;  // the pin release under way made a connection
};

extern CanvasFlags CanvasState;

// True for a record number inside the table.
constexpr bool IsTerminalIndex(std::int64_t n) { return n >= 0 && n < kTerminalCount; }

namespace terminal_kinds {
// For each record number, whether the terminal list names an output or an
// input pin there.
constexpr std::array<bool, kTerminalCount> PinMap(bool outputs) {
  std::array<bool, kTerminalCount> map{};
  for (const TerminalPin& p : kTerminalPins) {
    if (IsOutputPinName(p.Pin) == outputs) map[p.Number] = true;
  }
  return map;
}
inline constexpr std::array<bool, kTerminalCount> kOutputs = PinMap(true);
inline constexpr std::array<bool, kTerminalCount> kInputs = PinMap(false);
constexpr int Count(const std::array<bool, kTerminalCount>& map) {
  int n = 0;
  for (bool b : map) n += b ? 1 : 0;
  return n;
}
static_assert(Count(kOutputs) == kOutputTerminalCount,
              "every output of the terminal list is a source's or a processing block's");
}  // namespace terminal_kinds

// True for the 106 output terminals: 1..54 (sources), 56..110 even (LP, BP,
// Reward), 113..134 step 3 (Suppress), 216..230 even (Avg), 233..242 step 3
// (Summer), 247 and 252 (Sum), 255 and 258 (Compare).
constexpr bool IsOutputTerminal(std::int64_t n) {
  return IsTerminalIndex(n) && terminal_kinds::kOutputs[static_cast<std::size_t>(n)];
}

// True for the pin numbers that are inputs: every number 55..270 that is not
// an output.
constexpr bool IsInputTerminal(std::int64_t n) {
  return IsTerminalIndex(n) && terminal_kinds::kInputs[static_cast<std::size_t>(n)];
}

// The buffers owned by the output terminals for the life of the program:
// 4097 samples for each source output, 257 for each processing output.
class OutputBufferPool {
 public:
  // The terminal's own buffer, or nullptr when the number is not an output.
  static float* BufferFor(std::int64_t terminal);
  // Length in samples of that buffer, 0 when the number is not an output.
  static int LengthFor(std::int64_t terminal);
};

// What the canvas window's constructor does to the records: every record n
// gets InNumber = InLink = OutLink = n, OutNumber 0, Kind/Connected/Present 0,
// InBuffer = IdleInputBuffer, zero bounds and wire points, no shapes,
// Line = &LineElements[n]; every output terminal's OutBuffer its own buffer
// and every other record's none. WireSelected is left as it is.
void InitTerminalTable();

// Takes the wire off input record `r`: unwired and unselected, it reads the
// idle buffer's zeros from now on. Its links stay as they are (the design
// file keeps them).
void UnwireInput(TerminalRecord& r);

// Puts the terminal table, the wires and the output buffers back to their
// program-start values (all zero; the main window's constructor fills them).
void ResetTerminalTable();
