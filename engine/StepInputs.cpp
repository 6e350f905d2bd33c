/*
 * Bounds what a step receives: a block size of 300 becomes 256 and -5 becomes 0, while a terminal
 * number outside the table reads the idle buffer.
 */
#include "engine/StepInputs.h"

#include <algorithm>

#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

namespace {
constexpr int kMaxRunBlockSize = kProcessingBufferLength - 1;  // 256
}  // namespace

int RunBlockSize() { return std::clamp(Settings.BlockSize, 0, kMaxRunBlockSize); }

const float* InputSamplesOf(std::int32_t terminal) {
  if (!IsTerminalIndex(terminal)) return IdleInputBuffer;
  const float* buffer = TerminalTable[terminal].InBuffer;
  return buffer ? buffer : IdleInputBuffer;
}
