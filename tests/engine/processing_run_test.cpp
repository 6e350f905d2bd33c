// Whole runs with the scripted sound card: the processing blocks of a design
// produce, turn by turn, what their steps give when called directly on the
// same input, in the order and with the latency of the evaluation levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/CombinerSteps.h"
#include "engine/FilterSteps.h"
#include "engine/FrequencyCounter.h"
#include "engine/GateSteps.h"
#include "engine/RunLoop.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "processing_support.h"
#include "run_fixture.h"

namespace {

using processing_test::Step;
using Block = std::vector<float>;

constexpr int kBlock = 64;  // 1024 samples/s

class ProcessingRun : public RunTest {
 protected:
  ProcessingRun() {
    // The test writes the TestGen outputs itself before each turn, so no
    // source stage runs over them.
    Settings.SourceType = 0;
    Settings.BlockSize = kBlock;
    Settings.SampleRate = 16.0f * kBlock;
    for (int t = 35; t <= 38; ++t) TerminalTable[t].OutLevel = 1;
    host.Place(BlockId::TestGen);
  }

  static void Wire(int from, int to) {
    TerminalTable[to].Connected = 1;
    TerminalTable[to].OutLink = from;
    TerminalTable[to].InBuffer = TerminalTable[from].OutBuffer;
  }

  // The test generator's outputs in turn t: a tone with a swelling envelope
  // on Out1, a slower one on Out2.
  static Block Source(int out, int turn) {
    Block x(kBlock);
    for (int i = 0; i < kBlock; ++i) {
      const double s = double(turn * kBlock + i) / (16.0 * kBlock);
      x[i] = out == 1
                 ? float((20.0 + 60.0 * std::fabs(std::sin(1.3 * s))) * std::sin(2 * M_PI * 10 * s))
                 : float(40.0 * std::sin(2 * M_PI * 3 * s) + 5.0);
    }
    return x;
  }

  // Runs `turns` turns with the source blocks written into TestGen Out1 and
  // Out2 before each turn; returns the listed outputs after each turn.
  std::vector<std::vector<Block>> RunAndRecord(int turns, const std::vector<int>& outputs) {
    std::vector<std::vector<Block>> seen;
    int fed = 0;
    const int before = TurnsDone();
    host.OnPump = [&](FakeRunHost& h) {
      device.completePlayback(2);
      const int done = TurnsDone() - before;
      if (done > int(seen.size())) {
        std::vector<Block> now;
        for (int t : outputs)
          now.emplace_back(TerminalTable[t].OutBuffer, TerminalTable[t].OutBuffer + kBlock);
        seen.push_back(now);
      }
      if (done >= turns) {
        StopRun();
        return;
      }
      if (fed == done) {
        for (int out : {1, 2}) {
          const Block x = Source(out, fed);
          std::memcpy(TerminalTable[34 + out].OutBuffer, x.data(), kBlock * sizeof(float));
        }
        ++fed;
      }
      device.completeCapture(Samples);
    };
    StartRun();
    return seen;
  }

  static void ExpectSame(const Block& got, const Block& want, int turn, const char* what) {
    ASSERT_EQ(0, std::memcmp(got.data(), want.data(), kBlock * sizeof(float)))
        << what << " differs in turn " << turn;
  }
};

TEST_F(ProcessingRun, ChainOfFilterGateAndAveragerMatchesItsStepsTurnByTurn) {
  Wire(35, 55);   // TestGen Out1 -> LP1
  Wire(56, 63);   // LP1 -> BP1
  Wire(64, 95);   // BP1 -> Reward1
  Wire(96, 215);  // Reward1 -> Avg1
  for (BlockId b : {BlockId::LP1, BlockId::BP1, BlockId::Reward1, BlockId::Avg1}) host.Place(b);
  Settings.LP[1].Cutoff = 40.0f;
  Settings.BP[1].HighPassCutoff = 6.0f;
  Settings.BP[1].LowPassCutoff = 14.0f;
  Settings.Reward[1].Band = 1.0f;
  Settings.Reward[1].UpThreshold = 10.0f;
  Settings.Reward[1].DnThreshold = 30.0f;
  Settings.Avg[1].Band = 2.0f;
  const int turns = 24;
  const LPBlockState lpBefore = LPSectionState[1];
  const BPBlockState bpBefore = BPSectionState[1];
  const GateDetectorState rewardBefore = RewardDetector[1];
  const GateDetectorState avgBefore = AvgDetector[1];
  const auto seen = RunAndRecord(turns, {56, 64, 96, 216});
  ASSERT_EQ(int(seen.size()), turns);

  LPSectionState[1] = lpBefore;
  BPSectionState[1] = bpBefore;
  RewardDetector[1] = rewardBefore;
  AvgDetector[1] = avgBefore;
  Block lp(kBlock), bp(kBlock), reward(kBlock), avg(kBlock);
  bool opened = false, closed = false;
  for (int t = 0; t < turns; ++t) {
    const Block in = Source(1, t);
    RunLPBlock(Step(1, {in.data()}, {lp.data()}, kBlock));
    RunBPBlock(Step(1, {lp.data()}, {bp.data()}, kBlock));
    RunRewardBlock(Step(1, {bp.data()}, {reward.data()}, kBlock));
    RunAvgBlock(Step(1, {reward.data()}, {avg.data()}, kBlock));
    ExpectSame(seen[t][0], lp, t, "LP1");
    ExpectSame(seen[t][1], bp, t, "BP1");
    ExpectSame(seen[t][2], reward, t, "Reward1");
    ExpectSame(seen[t][3], avg, t, "Avg1");
    for (float v : reward) (v == 0.0f ? closed : opened) = true;
  }
  // The design exercises both states of the gate.
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed);
}

// Summer1 and Compare1 run at level 1 with BP1 (level 3) on their second
// input, so they read BP1's block of the previous turn; Sum1 runs at level
// 2 after BP1 and reads its current block.
TEST_F(ProcessingRun, MultiInputBlocksReadTheirInputsWithTheLevelLatency) {
  Wire(35, 55);   // TestGen Out1 -> LP1
  Wire(56, 63);   // LP1 -> BP1
  Wire(35, 231);  // TestGen Out1 -> Summer1 In1
  Wire(64, 232);  // BP1 -> Summer1 In2
  Wire(56, 243);  // LP1 -> Sum1 In1
  Wire(35, 244);  // TestGen Out1 -> Sum1 In2
  Wire(64, 245);  // BP1 -> Sum1 In3 (In4 unwired)
  Wire(36, 253);  // TestGen Out2 -> Compare1 A
  Wire(64, 254);  // BP1 -> Compare1 B
  for (BlockId b : {BlockId::LP1, BlockId::BP1, BlockId::Summer1, BlockId::Sum1, BlockId::Compare1})
    host.Place(b);
  Settings.BP[1].HighPassCutoff = 2.0f;
  Settings.BP[1].LowPassCutoff = 20.0f;
  Settings.Compare[1].Mode = 1;
  Settings.Compare[1].Level = 25.0f;
  const int turns = 12;
  // BP1's block before the first turn, read by the first turn's level 1.
  Block bp(TerminalTable[64].OutBuffer, TerminalTable[64].OutBuffer + kBlock);
  const LPBlockState lpBefore = LPSectionState[1];
  const BPBlockState bpBefore = BPSectionState[1];
  const auto seen = RunAndRecord(turns, {233, 247, 255});
  ASSERT_EQ(int(seen.size()), turns);

  LPSectionState[1] = lpBefore;
  BPSectionState[1] = bpBefore;
  Block lp(kBlock), summer(kBlock), sum(kBlock), compare(kBlock);
  for (int t = 0; t < turns; ++t) {
    const Block s1 = Source(1, t), s2 = Source(2, t);
    // Level 1: LP1, Summer1, Compare1 (BP1 still holds the previous turn).
    RunLPBlock(Step(1, {s1.data()}, {lp.data()}, kBlock));
    RunSummerBlock(Step(1, {s1.data(), bp.data()}, {summer.data()}, kBlock));
    RunCompareBlock(Step(1, {s2.data(), bp.data()}, {compare.data()}, kBlock));
    // Level 2: BP1, then Sum1.
    RunBPBlock(Step(1, {lp.data()}, {bp.data()}, kBlock));
    RunSumBlock(Step(1, {lp.data(), s1.data(), bp.data(), IdleInputBuffer}, {sum.data()}, kBlock));
    ExpectSame(seen[t][0], summer, t, "Summer1");
    ExpectSame(seen[t][1], sum, t, "Sum1");
    ExpectSame(seen[t][2], compare, t, "Compare1");
  }
}

// Every processing block placed and wired, with values no window would
// store: the run writes only finite samples, or leaves a buffer as it was.
TEST_F(ProcessingRun, HostileSettingsLeaveEveryOutputFiniteOrUntouched) {
  for (int n = 1; n <= 4; ++n) {
    Wire(35, 53 + 2 * n);
    host.Place(BlockId(12 + n));
    Settings.LP[n].Cutoff = NAN;
  }
  for (int n = 1; n <= 16; ++n) {
    Wire(35, 61 + 2 * n);
    host.Place(BlockId(16 + n));
    Settings.BP[n].LowPassCutoff = n % 2 ? NAN : INFINITY;
    Settings.BP[n].HighPassCutoff = n % 2 ? -5.0f : NAN;
    Settings.BP[n].Reject = n % 3;
  }
  for (int n = 1; n <= 8; ++n) {
    Wire(35, 93 + 2 * n);
    Wire(35, 108 + 3 * n);
    Wire(36, 109 + 3 * n);
    Wire(35, 213 + 2 * n);
    host.Place(BlockId(32 + n));
    host.Place(BlockId(40 + n));
    host.Place(BlockId(71 + n));
    Settings.Reward[n].Band = n % 2 ? 7.0f : 2.0f;
    Settings.Reward[n].Gain = NAN;
    Settings.Suppress[n].Band = n % 2 ? 2.0f : NAN;
    Settings.Suppress[n].GateBand = 7.0f;
    Settings.Suppress[n].Gain = NAN;
    Settings.Avg[n].Band = n % 2 ? 7.0f : -3e10f;
  }
  for (int n = 1; n <= 4; ++n) {
    Wire(35, 228 + 3 * n);
    Wire(36, 229 + 3 * n);
    host.Place(BlockId(79 + n));
  }
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 4; ++k) Wire(35 + k % 2, 243 + 5 * s + k);
    host.Place(BlockId(84 + s));
  }
  for (int n = 1; n <= 2; ++n) {
    Wire(35, 250 + 3 * n);
    Wire(36, 251 + 3 * n);
    host.Place(BlockId(85 + n));
    Settings.Compare[n].Mode = n == 1 ? 1 : 9;
  }
  Settings.SampleRate = NAN;
  Settings.BlockSize = 1000;
  // Every output marked once the run has started (and silenced them).
  bool marked = false;
  host.OnPump = [&](FakeRunHost& h) {
    for (int t = 55; t <= 258 && !marked; ++t) {
      if (TerminalTable[t].OutBuffer == nullptr) continue;
      std::fill(TerminalTable[t].OutBuffer, TerminalTable[t].OutBuffer + 257, -7.0f);
    }
    marked = true;
    device.completePlayback(2);
    if (TurnsDone() >= 6) {
      StopRun();
      return;
    }
    for (int k = 0; k < 257; ++k) {
      TerminalTable[35].OutBuffer[k] = float(30.0 * std::sin(0.3 * k));
      TerminalTable[36].OutBuffer[k] = k == 40 ? NAN : 25.0f;
    }
    device.completeCapture(Samples);
  };
  StartRun();
  ASSERT_EQ(TurnsDone(), 6);
  int written = 0;
  for (int t = 55; t <= 258; ++t) {
    const float* out = TerminalTable[t].OutBuffer;
    if (out == nullptr) continue;
    for (int k = 0; k < 257; ++k)
      ASSERT_TRUE(std::isfinite(out[k])) << "terminal " << t << " [" << k << "]";
    if (out[0] != -7.0f) ++written;
  }
  // Compare2's unknown mode leaves its buffer; every other block writes.
  EXPECT_EQ(TerminalTable[258].OutBuffer[0], -7.0f);
  EXPECT_EQ(written, 51);
}

}  // namespace
