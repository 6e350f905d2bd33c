// Evaluation levels and the fixed run order of the processing blocks.
//
// At every accepted start the level pass gives each wired input the level at
// which its driver's samples are ready: source outputs are ready at level 1,
// a processing block's output one level above the input that last raised it.
// In every turn the run then sweeps the levels 1 to 49 and, within a level,
// visits the processing blocks in BlockRunOrder, running each one that is on
// the canvas and whose first input has that level.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/BlockIds.h"
#include "model/BlockTypeTable.h"
#include "model/TerminalTable.h"

inline constexpr int kLowestEvaluationLevel = 1;
inline constexpr int kHighestEvaluationLevel = 49;  // an output may reach 50, which nothing visits

struct RunOrderEntry {
  BlockId Block;
  ProcessingStep Step;
  int Instance;           // 1-based number among the blocks of its step (LP3: 3)
  TerminalId FirstInput;  // its level alone decides when the block runs
};

using RunOrder = std::array<RunOrderEntry, kProcessingBlockCount>;

// The processing blocks in the order they run within one level: the
// catalogue's processing rows in BlockId order (LP1-4, BP1-16, Reward1-8,
// Suppress1-8, Avg1-8, Summer1-4, Sum1-2, Compare1-2), each with its step and
// its first input pin. Made from the catalogue at the first call.
const RunOrder& BlockRunOrder();

// The level pass: clears InLevel and OutLevel of the records above the source
// outputs, then for each level L = 1..49 and each output j (ascending) ready
// at L, gives every connected input k driven by j (ascending) InLevel L and
// raises the output of k's block to L + 1 when k is the block's last input,
// or when another input of the block already has a level. Single-input blocks
// therefore always raise; display and output blocks never do. Source outputs
// keep the OutLevel their insertion gave them.
void ComputeEvaluationLevels(std::span<TerminalRecord, kTerminalCount> table);

// One turn's processing: for L = 1..49 and each block of BlockRunOrder,
// calls run(entry) when the block's first input has InLevel L and
// onCanvas(entry.Block) holds (its body is visible).
template <typename OnCanvas, typename RunBlock>
void RunProcessingLevels(std::span<const TerminalRecord, kTerminalCount> table, OnCanvas&& onCanvas,
                         RunBlock&& run) {
  const RunOrder& order = BlockRunOrder();
  for (int level = kLowestEvaluationLevel; level <= kHighestEvaluationLevel; ++level) {
    for (const RunOrderEntry& entry : order) {
      if (table[ToInt(entry.FirstInput)].InLevel == level && onCanvas(entry.Block)) run(entry);
    }
  }
}
