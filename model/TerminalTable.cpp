#include "model/TerminalTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "model/StartValue.h"

TerminalRecord TerminalTable[kTerminalCount];
TLineElement LineElements[kTerminalCount];
const float IdleInputBuffer[kIdleInputBufferLength] = {};
CanvasFlags CanvasState;

namespace {

float SourceOutputBuffers[kSourceOutputCount][kSourceBufferLength];
float ProcessingOutputBuffers[kProcessingOutputCount][kProcessingBufferLength];

// Slot of each processing output in ProcessingOutputBuffers, -1 elsewhere.
constexpr std::array<int, kTerminalCount> MakeProcessingSlots() {
  std::array<int, kTerminalCount> slots{};
  int next = 0;
  for (int n = 0; n < kTerminalCount; ++n) {
    slots[n] = (n > kSourceOutputCount && IsOutputTerminal(n)) ? next++ : -1;
  }
  return slots;
}

constexpr std::array<int, kTerminalCount> kProcessingSlot = MakeProcessingSlots();

constexpr int CountOutputs() {
  int count = 0;
  for (int n = 0; n < kTerminalCount; ++n) count += IsOutputTerminal(n) ? 1 : 0;
  return count;
}
static_assert(CountOutputs() == kOutputTerminalCount);

// The BlockId of the first block of the block list with no pin in the
// terminal list, 0 when each has one.
constexpr int FirstBlockWithoutPins() {
  for (const BlockId block : kBlockIds) {
    if (std::none_of(std::begin(kTerminalPins), std::end(kTerminalPins),
                     [block](const TerminalPin& p) { return p.Block == block; }))
      return ToInt(block);
  }
  return 0;
}
constexpr int kFirstBlockWithoutPins = FirstBlockWithoutPins();
static_assert(kFirstBlockWithoutPins == 0,
              "every block of model/BlockNames.h has its pins in model/TerminalNames.h; the "
              "number is the first BlockId without any");

// Whether block has every pin that model has.
constexpr bool HasPinsOf(BlockId block, BlockId model) {
  for (const TerminalPin& p : kTerminalPins) {
    if (p.Block == model && TerminalOf(block, p.Pin) == TerminalId::None) return false;
  }
  return true;
}

// The BlockId of the first member of a numbered family that lacks a pin of
// the family's first member (Bars3 and Bars4 have two inputs more than
// Bars1), 0 when none does.
constexpr int FirstMemberWithoutItsFamilysPins() {
  for (const std::string_view stem : {
#define VARELIUM_FAMILY_STEM(stem) std::string_view(#stem),
           VARELIUM_NUMBERED_FAMILIES(VARELIUM_FAMILY_STEM)
#undef VARELIUM_FAMILY_STEM
       }) {
    for (int k = 2; k <= FamilySize(stem); ++k) {
      if (!HasPinsOf(FamilyMember(stem, k), FamilyMember(stem, 1)))
        return ToInt(FamilyMember(stem, k));
    }
  }
  return 0;
}
constexpr int kFirstMemberWithoutItsFamilysPins = FirstMemberWithoutItsFamilysPins();
static_assert(kFirstMemberWithoutItsFamilysPins == 0,
              "a member of a numbered family has every pin of its first member in "
              "model/TerminalNames.h; the number is the first BlockId that lacks one");

// The first terminal number outside the table or given to two pins (but
// terminal 1, the output of both SingleChanAM and EMG), 0 when none is
// and -1 for a pin numbered 0.
constexpr int FirstTerminalNumberNotItsOwn() {
  bool used[kTerminalCount] = {};
  for (const TerminalPin& p : kTerminalPins) {
    if (p.Number < 1 || p.Number >= kTerminalCount) return p.Number == 0 ? -1 : p.Number;
    if (used[p.Number] && p.Number != ToInt(TerminalId::EMG_Out1)) return p.Number;
    used[p.Number] = true;
  }
  return 0;
}
constexpr int kFirstTerminalNumberNotItsOwn = FirstTerminalNumberNotItsOwn();
static_assert(kFirstTerminalNumberNotItsOwn == 0,
              "each pin of model/TerminalNames.h has a terminal number of its own inside the "
              "terminal table; the number is the first that is not");
// The processing outputs fill their buffers' slots exactly, wherever their
// terminal numbers stand.
static_assert(*std::max_element(kProcessingSlot.begin(), kProcessingSlot.end()) ==
              kProcessingOutputCount - 1);

}  // namespace

float* OutputBufferPool::BufferFor(std::int64_t terminal) {
  if (terminal >= 1 && terminal <= kSourceOutputCount) return SourceOutputBuffers[terminal - 1];
  if (!IsTerminalIndex(terminal)) return nullptr;
  const int slot = kProcessingSlot[static_cast<std::size_t>(terminal)];
  return slot < 0 ? nullptr : ProcessingOutputBuffers[slot];
}

int OutputBufferPool::LengthFor(std::int64_t terminal) {
  if (terminal >= 1 && terminal <= kSourceOutputCount) return kSourceBufferLength;
  if (!IsTerminalIndex(terminal)) return 0;
  return kProcessingSlot[static_cast<std::size_t>(terminal)] < 0 ? 0 : kProcessingBufferLength;
}

void InitTerminalTable() {
  for (int n = 0; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    r.Kind = kTerminalNoPin;
    r.Connected = 0;
    r.Present = 0;
    r.InShape = nullptr;
    r.InNumber = n;
    r.InLink = n;
    r.InLevel = 0;
    r.InBuffer = IdleInputBuffer;
    r.InBounds = {};
    r.OutShape = nullptr;
    r.OutNumber = 0;
    r.OutLink = n;
    r.OutLevel = 0;
    r.OutBounds = {};
    r.WireStart = {};
    r.WireEnd = {};
    r.Line = &LineElements[n];
    r.OutBuffer = OutputBufferPool::BufferFor(n);
  }
}

void UnwireInput(TerminalRecord& r) {
  r.Connected = 0;
  r.WireSelected = 0;
  r.InBuffer = IdleInputBuffer;
}

void ResetTerminalTable() {
  RestoreStartValue(TerminalTable);
  RestoreStartValue(LineElements);
  RestoreStartValue(CanvasState);
  RestoreStartValue(SourceOutputBuffers);
  RestoreStartValue(ProcessingOutputBuffers);
}
