#include "engine/EvaluationLevels.h"

#include <algorithm>
#include <string_view>

#include "model/BlockNames.h"
#include "model/BlockTypeTable.h"
#include "model/TerminalNames.h"

namespace {

// The run order follows from the catalogue's own lists: each step's family is
// the blocks named <Prefix><n>, in BlockId order, entered at the first pin the
// terminal list gives them (their first input).
struct Family {
  ProcessingStep Step;
  std::string_view Prefix;
};
constexpr Family kRunFamilies[] = {
    {ProcessingStep::LP, "LP"},         {ProcessingStep::BP, "BP"},
    {ProcessingStep::Reward, "Reward"}, {ProcessingStep::Suppress, "Suppress"},
    {ProcessingStep::Avg, "Avg"},       {ProcessingStep::Summer, "Summer"},
    {ProcessingStep::Sum, "Sum"},       {ProcessingStep::Compare, "Compare"},
};

struct NamedBlock {
  std::string_view Name;
  BlockId Id;
};
constexpr NamedBlock kNamedBlocks[] = {
#define VARELIUM_NAMED_BLOCK(block, ...) {#block, BlockId::block},
    VARELIUM_BLOCKS(VARELIUM_NAMED_BLOCK)
#undef VARELIUM_NAMED_BLOCK
};

struct NamedPin {
  std::string_view Block;
  int Number;
};
constexpr NamedPin kNamedPins[] = {
#define VARELIUM_NAMED_PIN(block, pin, number) {#block, number},
    VARELIUM_TERMINALS(VARELIUM_NAMED_PIN)
#undef VARELIUM_NAMED_PIN
};

// The instance number of a block named <prefix><digits>; 0 for another name.
constexpr int InstanceOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return 0;
  int instance = 0;
  for (const char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return 0;
    instance = instance * 10 + (c - '0');
  }
  return instance;
}

constexpr int FirstPinOf(std::string_view block) {
  for (const NamedPin& pin : kNamedPins) {
    if (pin.Block == block) return pin.Number;
  }
  return 0;
}

constexpr std::array<RunOrderEntry, 52> MakeRunOrder() {
  std::array<RunOrderEntry, 52> order{};
  std::size_t next = 0;
  for (const Family& f : kRunFamilies) {
    for (const NamedBlock& block : kNamedBlocks) {
      const int instance = InstanceOf(block.Name, f.Prefix);
      if (instance == 0) continue;
      if (next == order.size()) throw "more processing blocks than the run order holds";
      order[next++] = {block.Id, f.Step, instance, static_cast<TerminalId>(FirstPinOf(block.Name))};
    }
  }
  if (next != order.size()) throw "fewer processing blocks than the run order holds";
  return order;
}

constexpr int kFirstClearedRecord = 55;  // records below are the source outputs

}  // namespace

// Made while compiling: a catalogue whose families do not fill the order fails the build.
constexpr std::array<RunOrderEntry, 52> kRunOrder = MakeRunOrder();
const std::array<RunOrderEntry, 52> BlockRunOrder = kRunOrder;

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
