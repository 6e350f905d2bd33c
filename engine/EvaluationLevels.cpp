#include "engine/EvaluationLevels.h"

#include <algorithm>

namespace {

RunOrder MakeRunOrder() {
  RunOrder order{};
  std::size_t next = 0;
  std::array<int, static_cast<int>(ProcessingStep::None)> instances{};
  for (const BlockType& row : BlockTypeTable()) {
    if (row.Family != BlockFamily::Processing) continue;
    // The catalogue holds exactly the processing blocks the terminal list
    // names, each with its step (checked where it is built).
    const int instance = ++instances[static_cast<int>(row.Step)];
    order[next++] = {row.Id, row.Step, instance, row.Pins.front().Terminal};
  }
  return order;
}

constexpr int kFirstClearedRecord = kSourceOutputCount + 1;  // records below are the source outputs

}  // namespace

const RunOrder& BlockRunOrder() {
  static const RunOrder order = MakeRunOrder();
  return order;
}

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
