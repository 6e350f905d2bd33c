#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/EvaluationLevels.h"
#include "model/BlockTypeTable.h"

namespace {

using T = TerminalId;

class LevelPass : public ::testing::Test {
 protected:
  // Source outputs ready at level 1, as their insertion leaves them.
  LevelPass() {
    for (int n = 1; n <= 54; ++n) table[n].OutLevel = 1;
  }

  TerminalRecord& At(TerminalId t) { return table[ToInt(t)]; }
  int In(TerminalId t) { return At(t).InLevel; }
  int Out(TerminalId t) { return At(t).OutLevel; }

  void Wire(TerminalId from, TerminalId to) {
    At(to).Connected = 1;
    At(to).OutLink = ToInt(from);
  }

  void Pass() { ComputeEvaluationLevels(table); }

  // The blocks one turn runs, in order, with the level each runs at.
  std::vector<std::pair<BlockId, int>> Turn(std::vector<BlockId> offCanvas = {}) {
    std::vector<std::pair<BlockId, int>> runs;
    RunProcessingLevels(
        std::span<const TerminalRecord, kTerminalCount>(table),
        [&](BlockId b) {
          return std::find(offCanvas.begin(), offCanvas.end(), b) == offCanvas.end();
        },
        [&](const RunOrderEntry& e) { runs.emplace_back(e.Block, In(e.FirstInput)); });
    return runs;
  }

  std::array<TerminalRecord, kTerminalCount> table{};
};

TEST_F(LevelPass, SourceOutputFeedsABlockAtLevelOne) {
  Wire(T::DualChanAM_Out2, T::BP1_In1);
  Pass();
  EXPECT_EQ(In(T::BP1_In1), 1);
  EXPECT_EQ(Out(T::BP1_Out1), 2);
  EXPECT_EQ(Turn(), (std::vector<std::pair<BlockId, int>>{{BlockId::BP1, 1}}));
}

TEST_F(LevelPass, ChainRunsOneLevelPerBlock) {
  Wire(T::SingleChanAM_Out1, T::LP1_In1);
  Wire(T::LP1_Out1, T::BP1_In1);
  Wire(T::BP1_Out1, T::Reward1_In1);
  Wire(T::Reward1_Out1, T::Bars1_In1);
  Pass();
  EXPECT_EQ(Out(T::LP1_Out1), 2);
  EXPECT_EQ(Out(T::BP1_Out1), 3);
  EXPECT_EQ(Out(T::Reward1_Out1), 4);
  // A display input gets a level but raises nothing and never runs by it.
  EXPECT_EQ(In(T::Bars1_In1), 4);
  EXPECT_EQ(Turn(), (std::vector<std::pair<BlockId, int>>{
                        {BlockId::LP1, 1}, {BlockId::BP1, 2}, {BlockId::Reward1, 3}}));
}

// Two-input blocks raise their output from the second input alone, and from the
// first input only once the second has a level.
TEST_F(LevelPass, TwoInputBlocksNeedTheSecondInput) {
  struct Case {
    TerminalId first, second, output;
  };
  const Case blocks[] = {{T::Suppress1_In1, T::Suppress1_Gate, T::Suppress1_Out1},
                         {T::Summer2_In1, T::Summer2_In2, T::Summer2_Out1},
                         {T::Compare1_In1, T::Compare1_In2, T::Compare1_Out1}};
  for (const Case& b : blocks) {
    SCOPED_TRACE(ToInt(b.output));
    table = {};
    for (int n = 1; n <= 54; ++n) table[n].OutLevel = 1;

    Wire(T::TestGen_Out1, b.first);
    Pass();
    EXPECT_EQ(In(b.first), 1);
    EXPECT_EQ(Out(b.output), 0) << "first input alone";

    At(b.first).Connected = 0;
    Wire(T::TestGen_Out2, b.second);
    Pass();
    EXPECT_EQ(In(b.first), 0);
    EXPECT_EQ(Out(b.output), 2) << "second input alone";

    // The second input ready only at level 2 (through LP1): the output follows it.
    Wire(T::TestGen_Out1, b.first);
    Wire(T::TestGen_Out2, T::LP1_In1);
    Wire(T::LP1_Out1, b.second);
    Pass();
    EXPECT_EQ(In(b.first), 1);
    EXPECT_EQ(In(b.second), 2);
    EXPECT_EQ(Out(b.output), 3);
  }
}

TEST_F(LevelPass, FirstInputAloneRunsTheBlockButNothingAfterIt) {
  Wire(T::TestGen_Out1, T::Summer1_In1);
  Wire(T::Summer1_Out1, T::LP2_In1);
  Wire(T::Summer1_Out1, T::Scope1_In1);
  Pass();
  EXPECT_EQ(Out(T::Summer1_Out1), 0);
  EXPECT_EQ(In(T::LP2_In1), 0);
  EXPECT_EQ(In(T::Scope1_In1), 0);
  EXPECT_EQ(Turn(), (std::vector<std::pair<BlockId, int>>{{BlockId::Summer1, 1}}));
}

TEST_F(LevelPass, SumInputsOneToThreeNeedAnotherInput) {
  struct Case {
    std::vector<std::pair<TerminalId, TerminalId>> wires;
    int output;
  };
  const Case cases[] = {
      {{{T::TestGen_Out1, T::Sum1_In2}}, 0},
      {{{T::TestGen_Out1, T::Sum1_In1}}, 0},
      {{{T::TestGen_Out1, T::Sum1_In4}}, 2},
      {{{T::TestGen_Out1, T::Sum1_In2}, {T::TestGen_Out2, T::Sum1_In3}}, 2},
      // Whichever of two source outputs the pass reaches first, the output gets 2.
      {{{T::TestGen_Out4, T::Sum1_In1}, {T::TestGen_Out1, T::Sum1_In3}}, 2},
      {{{T::TestGen_Out1, T::Sum1_In1}, {T::TestGen_Out4, T::Sum1_In3}}, 2},
  };
  for (const Case& c : cases) {
    table = {};
    for (int n = 1; n <= 54; ++n) table[n].OutLevel = 1;
    for (const auto& [from, to] : c.wires) Wire(from, to);
    Pass();
    EXPECT_EQ(Out(T::Sum1_Out1), c.output) << ToInt(c.wires[0].second);
  }
}

// A multi-input block runs at its first input's level; its output is ready one
// above the last input reached, so the blocks after it run after it.
TEST_F(LevelPass, LaterSecondInputDelaysOnlyTheBlocksAfter) {
  Wire(T::TestGen_Out1, T::Summer1_In1);
  Wire(T::TestGen_Out2, T::LP1_In1);
  Wire(T::LP1_Out1, T::Summer1_In2);
  Wire(T::Summer1_Out1, T::BP1_In1);
  Pass();
  EXPECT_EQ(Out(T::Summer1_Out1), 3);
  EXPECT_EQ(Turn(), (std::vector<std::pair<BlockId, int>>{
                        {BlockId::LP1, 1}, {BlockId::Summer1, 1}, {BlockId::BP1, 3}}));
}

TEST_F(LevelPass, ClearsEverythingAboveTheSourceOutputs) {
  At(T::BP3_In1).InLevel = 7;
  At(T::BP3_In1).OutLevel = 2;  // left on an input by a wire drop from a source
  At(T::BP3_Out1).OutLevel = 5;
  table[299].InLevel = 3;
  At(T::TestGen_Out3).OutLevel = 0;  // an output not ready drives nothing
  Wire(T::TestGen_Out3, T::LP4_In1);
  Pass();
  EXPECT_EQ(In(T::BP3_In1), 0);
  EXPECT_EQ(Out(T::BP3_In1), 0);
  EXPECT_EQ(Out(T::BP3_Out1), 0);
  EXPECT_EQ(table[299].InLevel, 0);
  EXPECT_EQ(In(T::LP4_In1), 0);
  EXPECT_EQ(Out(T::TestGen_Out1), 1);
  EXPECT_EQ(Out(T::TestGen_Out3), 0);
  EXPECT_TRUE(Turn().empty());
}

TEST_F(LevelPass, LoopRisesToTheLastLevelAndEachBlockRunsOnce) {
  Wire(T::TestGen_Out1, T::Sum1_In4);
  Wire(T::Sum1_Out1, T::LP1_In1);
  Wire(T::LP1_Out1, T::Sum1_In1);
  Pass();
  EXPECT_EQ(In(T::LP1_In1), 48);
  EXPECT_EQ(Out(T::LP1_Out1), 49);
  EXPECT_EQ(In(T::Sum1_In1), 49);
  EXPECT_EQ(Out(T::Sum1_Out1), 50);
  EXPECT_EQ(Turn(),
            (std::vector<std::pair<BlockId, int>>{{BlockId::LP1, 48}, {BlockId::Sum1, 49}}));
}

// All 52 processing blocks chained in run order, every input of each block
// wired from the block before: block i runs at level i, and those that would
// need level 50 or more never run.
TEST_F(LevelPass, ChainDeeperThanTheLevelsStopsAtLevelFortyNine) {
  TerminalId driver = T::EightChanAMStereo_Out1;
  for (const RunOrderEntry& e : BlockRunOrder()) {
    const BlockType& row = BlockTypeOf(e.Block);
    for (const PinSlot& pin : row.Pins) {
      if (pin.IsInput) {
        Wire(driver, pin.Terminal);
      } else {
        driver = pin.Terminal;
      }
    }
  }
  Pass();
  const auto runs = Turn();
  ASSERT_EQ(runs.size(), 49u);
  for (int i = 0; i < 49; ++i) {
    EXPECT_EQ(runs[i], (std::pair<BlockId, int>{BlockRunOrder()[i].Block, i + 1}));
  }
  EXPECT_EQ(Out(T::Sum1_Out1), 50);
  EXPECT_EQ(In(T::Sum2_In1), 0);
  EXPECT_EQ(In(T::Compare2_In1), 0);
}

TEST_F(LevelPass, WithinALevelBlocksRunInRunOrderAndOnlyOnTheCanvas) {
  Wire(T::TestGen_Out1, T::Compare2_In1);
  Wire(T::TestGen_Out1, T::Compare2_In2);
  Wire(T::TestGen_Out2, T::Avg1_In1);
  Wire(T::TestGen_Out3, T::BP1_In1);
  Wire(T::TestGen_Out4, T::LP4_In1);
  Pass();
  using Runs = std::vector<std::pair<BlockId, int>>;
  EXPECT_EQ(
      Turn(),
      (Runs{{BlockId::LP4, 1}, {BlockId::BP1, 1}, {BlockId::Avg1, 1}, {BlockId::Compare2, 1}}));
  EXPECT_EQ(Turn({BlockId::BP1, BlockId::Compare2}), (Runs{{BlockId::LP4, 1}, {BlockId::Avg1, 1}}));
}

TEST(BlockRunOrder, FamiliesInOrderWithTheirFirstInputs) {
  const ProcessingStep steps[] = {
      ProcessingStep::LP,  ProcessingStep::BP,     ProcessingStep::Reward, ProcessingStep::Suppress,
      ProcessingStep::Avg, ProcessingStep::Summer, ProcessingStep::Sum,    ProcessingStep::Compare};
  // The step of a block runs the instance its name numbers in its family;
  // the blocks run in BlockId order, each once.
  const char* const stems[] = {"LP", "BP", "Reward", "Suppress", "Avg", "Summer", "Sum", "Compare"};
  std::size_t members = 0;
  for (const char* stem : stems) members += static_cast<std::size_t>(FamilySize(stem));
  EXPECT_EQ(BlockRunOrder().size(), members);
  BlockId previous = BlockId::None;
  for (const RunOrderEntry& e : BlockRunOrder()) {
    const BlockType& row = BlockTypeOf(e.Block);
    SCOPED_TRACE(row.Name);
    EXPECT_GT(ToInt(e.Block), ToInt(previous));
    previous = e.Block;
    const auto f = std::find(std::begin(steps), std::end(steps), e.Step) - std::begin(steps);
    ASSERT_LT(f, 8);
    EXPECT_EQ(e.Block, FamilyMember(stems[f], e.Instance));
    EXPECT_EQ(row.Family, BlockFamily::Processing);
    EXPECT_EQ(e.FirstInput, row.Pins.front().Terminal);
  }
  EXPECT_EQ(BlockRunOrder()[4].Block, BlockId::BP1);
  EXPECT_EQ(BlockRunOrder()[36].Block, BlockId::Avg1);
  EXPECT_EQ(BlockRunOrder()[36].FirstInput, T::Avg1_In1);
  EXPECT_EQ(BlockRunOrder()[51].Block, BlockId::Compare2);
}

}  // namespace
