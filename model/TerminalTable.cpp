#include "model/TerminalTable.h"

#include <algorithm>
#include <array>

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
