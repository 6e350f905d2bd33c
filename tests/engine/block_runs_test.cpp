// Which blocks take part in a turn, in one design that holds every case: a
// source while it is the design's source type and on the canvas, a
// processing block while it is on the canvas and its first input has a
// level, a sink while it is on the canvas. Every processing output and the
// network sources' outputs hold stale samples before the start; after the
// run those of a block that took no part read zeros, and a gate that took
// no part shows resting meters.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/BlockRuns.h"
#include "engine/RunLoop.h"
#include "model/BlockTypeTable.h"
#include "run_fixture.h"

namespace {

using B = BlockId;

struct Wiring {
  const char* Input;  // a pin of the case's block
  TerminalId From;    // the output that drives it
};

struct Case {
  BlockId Block;
  bool Placed;
  std::initializer_list<Wiring> Wires;
  bool Runs;
};

constexpr float kStale = 7.0f;

TEST_F(RunTest, EachBlockTakesPartInATurnAsItsCanvasAndLevelSay) {
  using T = TerminalId;
  // clang-format off
  const Case cases[] = {
      // Sources: the design's source type, on the canvas.
      {B::TestGen,      true,  {},                                 true},
      {B::SingleChanAM, true,  {},                                 false},  // not the source type
      {B::UDPInput,     false, {},                                 false},
      // Processing blocks: on the canvas, and the first input has a level.
      {B::LP1,          true,  {{"In1", T::TestGen_Out1}},         true},
      {B::LP2,          true,  {},                                 false},  // no level
      {B::LP3,          false, {{"In1", T::TestGen_Out2}},         false},  // off the canvas
      {B::BP1,          true,  {{"In1", T::LP3_Out1}},             true},   // on LP3's zeros
      {B::Summer1,      true,  {{"In2", T::TestGen_Out1}},         false},  // only a later input
      {B::Summer2,      true,  {{"In1", T::TestGen_Out1}},         true},
      {B::Reward1,      true,  {},                                 false},
      {B::Reward2,      true,  {{"In1", T::LP1_Out1}},             true},   // second level
      {B::Suppress1,    true,  {{"Gate", T::TestGen_Out3}},        false},
      // Sinks act while on the canvas.
      {B::Scope1,       true,  {{"In1", T::LP2_Out1}},             true},
      {B::Scope2,       false, {{"In1", T::TestGen_Out1}},         false},
      {B::WaveOut,      false, {},                                 false},
  };
  // clang-format on
  Settings.SourceType = 10;                                      // the test generator
  for (int t = 35; t <= 38; ++t) TerminalTable[t].OutLevel = 1;  // as its Insert seeds them
  for (const Case& c : cases) {
    if (c.Placed) host.Place(c.Block);
    for (const Wiring& w : c.Wires) {
      TerminalRecord& r = TerminalTable[ToInt(TerminalOf(c.Block, w.Input))];
      r.Connected = 1;
      r.OutLink = ToInt(w.From);
      r.InBuffer = TerminalTable[ToInt(w.From)].OutBuffer;
    }
  }
  // What a block computed in an earlier run or design.
  for (const BlockType& row : BlockTypeTable()) {
    if (row.Family != BlockFamily::Processing && row.Id != B::UDPInput) continue;
    for (const PinSlot& pin : row.Pins) {
      if (!pin.IsInput) {
        const int n = ToInt(pin.Terminal);
        std::fill_n(TerminalTable[n].OutBuffer, OutputBufferPool::LengthFor(n), kStale);
      }
    }
  }
  Settings.RewardInstance = 1;
  Settings.SuppressInstance = 1;
  host.GateWindowShown = {true, true};

  DeliverThenStopAfter(2);
  StartRun();
  ASSERT_EQ(TurnsDone(), 2);

  for (const Case& c : cases) {
    const BlockType& row = BlockTypeOf(c.Block);
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(BlockRuns(host, c.Block), c.Runs);
    if (row.Family != BlockFamily::Processing && c.Block != B::UDPInput) continue;
    const int out = ToInt(row.Pins.back().Terminal);
    const float* samples = TerminalTable[out].OutBuffer;
    const int length = OutputBufferPool::LengthFor(out);
    if (!c.Runs) {
      EXPECT_TRUE(std::all_of(samples, samples + length, [](float v) { return v == 0.0f; }));
    } else {
      EXPECT_EQ(std::count(samples, samples + length, kStale), 0);
    }
  }
  // Reward1 and Suppress1, whose windows show instance 1, took no part:
  // their meters rest at 0 in both turns.
  int resting = 0;
  for (const auto& [meter, reading] : host.GateMeters) {
    EXPECT_EQ(reading.Progress, 0);
    resting += reading.Progress == 0 ? 1 : 0;
  }
  EXPECT_EQ(resting, 2 * 3);  // Reward, Suppress and Gate in each turn
}

}  // namespace
