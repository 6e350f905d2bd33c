/*
 * Answers whether a block takes part in a run, from its canvas presence, family and current
 * settings, and zero-fills output buffers ahead of a run.
 */
#include "engine/BlockRuns.h"

#include <algorithm>

#include "engine/EvaluationLevels.h"
#include "engine/RunHost.h"
#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "model/TerminalTable.h"

bool BlockRuns(RunHost& host, BlockId block) {
  // No block (SourceType 0 names none) runs nothing.
  if (ToInt(block) < 1 || ToInt(block) > kBlockCount || !host.BlockOnCanvas(block)) return false;
  const BlockType& row = BlockTypeOf(block);
  switch (row.Family) {
    case BlockFamily::Source: {
      // A source type without a row gives nullptr, so no source block runs at all.
      const SourceTypeRow* source = FindSourceType(Settings.SourceType);
      return source != nullptr && source->Block == block;
    }
    case BlockFamily::Processing: {
      // The first input pin alone decides; levels of further inputs are not looked at.
      const std::int32_t level = TerminalTable[ToInt(row.Pins.front().Terminal)].InLevel;
      return level >= kLowestEvaluationLevel && level <= kHighestEvaluationLevel;
    }
    case BlockFamily::Sink:
      break;
  }
  return true;
}

void SilenceOutputsForRun() {
  for (int n = 1; n < kTerminalCount; ++n) {
    const BlockType* block = BlockOfTerminal(static_cast<TerminalId>(n));
    if (!IsOutputTerminal(n) || block == nullptr) continue;
    // Sources other than TCPInput and UDPInput are skipped here, so their buffers keep what they
    // hold.
    const bool network = block->Id == BlockId::TCPInput || block->Id == BlockId::UDPInput;
    if (block->Family != BlockFamily::Processing && !network) continue;
    // The pool buffer: the one these outputs write and their readers read.
    if (float* buffer = OutputBufferPool::BufferFor(n))
      std::fill_n(buffer, OutputBufferPool::LengthFor(n), 0.0f);
  }
}
