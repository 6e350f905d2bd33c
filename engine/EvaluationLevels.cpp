#include "engine/EvaluationLevels.h"

#include <algorithm>

#include "model/BlockTypeTable.h"

namespace {

struct Family {
  ProcessingStep step;
  int count;
  int firstBlock;  // BlockId of instance 1
  int firstInput;  // first input terminal of instance 1
  int stride;      // terminal numbers between two instances
};

constexpr Family kRunFamilies[] = {
    {ProcessingStep::LP, 4, 13, 55, 2},     {ProcessingStep::BP, 16, 17, 63, 2},
    {ProcessingStep::Reward, 8, 33, 95, 2}, {ProcessingStep::Suppress, 8, 41, 111, 3},
    {ProcessingStep::Avg, 8, 72, 215, 2},   {ProcessingStep::Summer, 4, 80, 231, 3},
    {ProcessingStep::Sum, 2, 84, 243, 5},   {ProcessingStep::Compare, 2, 86, 253, 3},
};

constexpr std::array<RunOrderEntry, 52> MakeRunOrder() {
  std::array<RunOrderEntry, 52> order{};
  std::size_t next = 0;
  for (const Family& f : kRunFamilies) {
    for (int k = 1; k <= f.count; ++k) {
      order[next++] = {static_cast<BlockId>(f.firstBlock + k - 1), f.step, k,
                       static_cast<TerminalId>(f.firstInput + f.stride * (k - 1))};
    }
  }
  return order;
}

constexpr int kFirstClearedRecord = 55;  // records below are the source outputs

}  // namespace

const std::array<RunOrderEntry, 52> BlockRunOrder = MakeRunOrder();

void ComputeEvaluationLevels(std::span<TerminalRecord, kTerminalCount> table) {
  for (int n = kFirstClearedRecord; n < kTerminalCount; ++n) {
    table[n].InLevel = 0;
    table[n].OutLevel = 0;
  }
  // The pass changes no wire, so the connected inputs can be listed once.
  std::array<int, kTerminalCount> connected{};
  int connectedCount = 0;
  for (int k = 1; k < kTerminalCount; ++k) {
    if (table[k].Connected == 1) connected[connectedCount++] = k;
  }

  for (int level = kLowestEvaluationLevel; level <= kHighestEvaluationLevel; ++level) {
    for (int j = 1; j < kTerminalCount; ++j) {
      // OutLevel is read as each output is reached: a raise earlier in this
      // sweep moves an output on to the next level.
      if (table[j].OutLevel != level) continue;
      for (int c = 0; c < connectedCount; ++c) {
        const int k = connected[c];
        if (table[k].OutLink != j) continue;
        table[k].InLevel = level;

        const BlockType* block = BlockOfTerminal(static_cast<TerminalId>(k));
        if (block == nullptr || block->Family != BlockFamily::Processing) continue;
        const auto& pins = block->Pins;
        const auto own = std::find_if(pins.begin(), pins.end(),
                                      [k](const PinSlot& p) { return ToInt(p.Terminal) == k; });
        if (own == pins.end() || !own->IsInput) continue;  // an output flagged connected
        const auto lastInput =
            std::find_if(pins.rbegin(), pins.rend(), [](const PinSlot& p) { return p.IsInput; });
        const auto output =
            std::find_if(pins.begin(), pins.end(), [](const PinSlot& p) { return !p.IsInput; });
        if (lastInput == pins.rend() || output == pins.end()) continue;

        bool raises = ToInt(lastInput->Terminal) == k;
        if (!raises) {
          raises = std::any_of(pins.begin(), pins.end(), [&](const PinSlot& p) {
            return p.IsInput && ToInt(p.Terminal) != k && table[ToInt(p.Terminal)].InLevel != 0;
          });
        }
        if (raises) table[ToInt(output->Terminal)].OutLevel = level + 1;
      }
    }
  }
}
