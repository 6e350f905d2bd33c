// The multiplexed units: frame-mark search and group collection, the gap
// search of the stereo unit, the sync LED, and the mix unit's last point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/MuxSources.h"
#include "engine/ProgramWindows.h"
#include "engine/Stages.h"
#include "engine/SyncLed.h"
#include "source_support.h"

namespace {

using namespace sourcetest;

class RecordingLed : public QuietProgramWindows {
 public:
  void SetSyncLed(bool on) override { changes.push_back(on); }
  std::vector<bool> changes;
};

// A synthetic envelope train: the group starts at position `start` of the
// stream (block b's samples are positions 4096 b .. 4096 b + 4095). Samples
// 8..31 of slot s in frame F hold 100 F + s + `shift`; samples 0..7 of a slot,
// and everything outside the group, hold values no output may contain.
struct FrameTrain {
  long start;
  float shift;
  float Value(long position) const {
    const long n = position - start;
    if (n < 0 || n >= 4096) return -1.0e6f;
    const long sample = n % 32;
    if (sample < 8) return 1.0e6f;
    return 100.0f * float(n / 256) + float((n / 32) % 8) + shift;
  }
};

class DemultiplexerTest : public ::testing::Test {
 protected:
  DemultiplexerTest() {
    SetStartValuesTVareliumForm();
    InstallProgramWindows(&led);
  }
  ~DemultiplexerTest() override { InstallProgramWindows(nullptr); }

  // Block b of the windows and of the mark, whose one value above the
  // threshold is at stream position `mark`.
  void RunBlock(int b, long mark, int offset, MuxOutputRule rule, int windows) {
    for (int w = 0; w < windows; ++w) {
      for (int j = 0; j < kMuxWindowLength; ++j)
        window[w][j] = train[w].Value(4096L * b - kMuxWindowLead + j);
    }
    for (int j = 0; j < kMuxBlockPoints; ++j)
      markBand[j] = (4096L * b + j == mark) ? 2500.0f : 0.0f;
    MuxDemuxBlock block;
    block.WindowCount = windows;
    for (int w = 0; w < windows; ++w) {
      block.Windows[w] = window[w].data();
      block.Frames[w] = &frames[w];
    }
    block.Mark = markBand.data();
    block.Threshold = 2000.0f;
    block.SyncOffset = offset;
    block.Rule = rule;
    for (int c = 0; c < 8; ++c) block.Outputs[c] = out[c].data();
    DemultiplexBlock(block);
  }

  RecordingLed led;
  FrameTrain train[2] = {{0, 0.0f}, {0, 50.0f}};
  std::array<std::vector<float>, 2> window{std::vector<float>(kMuxWindowLength),
                                           std::vector<float>(kMuxWindowLength)};
  std::vector<float> markBand = std::vector<float>(kMuxBlockPoints);
  MuxFrameBuffer frames[2] = {};
  std::array<std::array<float, 257>, 8> out{};
};

// Groups are found and decoded wherever the mark falls, with the first frame
// starting MuxSyncOffset samples before it: inside one block, across two
// blocks, and in the previous block's tail.
TEST_F(DemultiplexerTest, DecodesGroupsForEveryOffsetAndPosition) {
  struct Case {
    long mark;
    int offset;
  };
  const Case cases[] = {{100, 0},   {100, 11}, {100, 64}, {30, 64},
                        {2000, 11}, {4095, 0}, {4095, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mark " << c.mark << " offset " << c.offset);
    MuxDemux = MuxDemuxState{};
    MuxLock = MuxLockState{};
    led.changes.clear();
    for (auto& o : out) o.fill(-7.0f);
    train[0].start = c.mark - c.offset;
    RunBlock(0, c.mark, c.offset, MuxOutputRule::SlotMean, 1);
    // A group that starts in the previous block's tail ends in this one.
    if (train[0].start > 0) {
      EXPECT_EQ(led.changes, std::vector<bool>{true});
      EXPECT_TRUE(SyncLedOn());
      EXPECT_EQ(out[0][0], -7.0f);  // nothing until the group is complete
      RunBlock(1, c.mark, c.offset, MuxOutputRule::SlotMean, 1);
    }
    EXPECT_EQ(led.changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(SyncLedOn());
    for (int ch = 0; ch < 4; ++ch) {
      for (int f = 0; f < 16; ++f)
        ASSERT_FLOAT_EQ(out[ch][f], 100.0f * f + 2 * ch) << ch << " " << f;
      for (int f = 16; f < 32; ++f) ASSERT_EQ(out[ch][f], 0.0f);
    }
  }
}

// A MuxSyncOffset beyond 0..64 (a damaged design file can hold any value)
// is held to that range, so collection never starts outside the window.
TEST_F(DemultiplexerTest, SyncOffsetOutsideItsRangeIsHeldToIt) {
  const std::pair<int, int> cases[] = {{1000, 64}, {-5, 0}};
  for (const auto& [given, held] : cases) {
    SCOPED_TRACE(given);
    MuxDemux = MuxDemuxState{};
    MuxLock = MuxLockState{};
    train[0].start = 100 - held;
    RunBlock(0, 100, given, MuxOutputRule::SlotMean, 1);
    RunBlock(1, 100, given, MuxOutputRule::SlotMean, 1);
    for (int ch = 0; ch < 4; ++ch) {
      for (int f = 0; f < 16; ++f)
        ASSERT_FLOAT_EQ(out[ch][f], 100.0f * f + 2 * ch) << ch << " " << f;
    }
  }
}

// The mix unit's two windows: channels 1-4 from the left, 5-8 from the right,
// each a quarter of the 24 samples' sum (6 times their mean).
TEST_F(DemultiplexerTest, MixUnitGivesAQuarterOfTheSumOfBothWindows) {
  train[0].start = train[1].start = 500 - 11;
  RunBlock(0, 500, 11, MuxOutputRule::QuarterSum, 2);
  RunBlock(1, 500, 11, MuxOutputRule::QuarterSum, 2);
  for (int c = 0; c < 4; ++c) {
    for (int f = 0; f < 16; ++f) {
      EXPECT_FLOAT_EQ(out[c][f], 6.0f * (100.0f * f + 2 * c));
      EXPECT_FLOAT_EQ(out[4 + c][f], 6.0f * (100.0f * f + 2 * c + 50.0f));
    }
  }
}

// Without a mark nothing is collected and the outputs stay as they are.
TEST_F(DemultiplexerTest, NoMarkNoLockNoChange) {
  for (auto& o : out) o.fill(3.0f);
  RunBlock(0, -1, 11, MuxOutputRule::SlotMean, 1);
  RunBlock(1, -1, 11, MuxOutputRule::SlotMean, 1);
  EXPECT_TRUE(led.changes.empty());
  EXPECT_EQ(MuxLock.FrameLocked, 0);
  EXPECT_EQ(out[0][0], 3.0f);
}

// EightChanAMStereo with a constant envelope: no gap, so the frames are read
// from position 22; each channel sums its slot's positions.
TEST(StereoFrames, ConstantEnvelopeReadsEveryFrameFromPosition22) {
  SetStartValuesTVareliumForm();
  constexpr float E = 5000.0f;
  std::vector<float> L(8193, E), R(8193, E);
  std::array<std::array<float, 257>, 8> out{};
  float* outputs[8];
  for (int c = 0; c < 8; ++c) outputs[c] = out[c].data();
  StereoFrameState state;
  ReadStereoFrames(L.data(), R.data(), state, outputs);
  const float sums[8] = {9, 8.75f, 8.75f, 9.75f, 18, 17.5f, 17.5f, 0};
  for (int c = 0; c < 8; ++c) EXPECT_FLOAT_EQ(out[c][0], 0.99f * sums[c] * E) << c;
  EXPECT_EQ(state.GapCentre, 0);

  // A ramp in L shows where the frames are read: frame 0's slot 1 sums
  // positions 22 + 12 .. 22 + 47.
  for (int i = 0; i < 8193; ++i) L[i] = float(i);
  StereoFrameState ramp;
  ReadStereoFrames(L.data(), R.data(), ramp, outputs);
  float slot1 = 0;
  for (int j = 12; j <= 47; ++j) slot1 += float(22 + j);
  EXPECT_FLOAT_EQ(out[0][0], 0.99f * 0.25f * slot1);
}

// A gap in R between positions 256 and 522 sets the frame timing: read from
// its centre + 22. A later block without a gap keeps that timing.
TEST(StereoFrames, TheGapSetsTheReadPosition) {
  SetStartValuesTVareliumForm();
  std::vector<float> L(8193), R(8193, 5000.0f);
  for (int i = 0; i < 8193; ++i) L[i] = float(i);
  for (int i = 440; i < 481; ++i) R[i] = 100.0f;  // start 440, end 481: centre 460
  std::array<std::array<float, 257>, 8> out{};
  float* outputs[8];
  for (int c = 0; c < 8; ++c) outputs[c] = out[c].data();
  StereoFrameState state;
  ReadStereoFrames(L.data(), R.data(), state, outputs);
  EXPECT_EQ(state.GapCentre, 460);
  float slot1 = 0;
  for (int j = 12; j <= 47; ++j) slot1 += float(482 + j);
  EXPECT_FLOAT_EQ(out[0][0], 0.99f * 0.25f * slot1);

  std::fill(R.begin(), R.end(), 5000.0f);
  ReadStereoFrames(L.data(), R.data(), state, outputs);
  EXPECT_EQ(state.GapCentre, 460);
  // Channel 8 carries nothing whatever the input.
  for (int f = 0; f < 16; ++f) EXPECT_EQ(out[7][f], 0.0f);
}

// The mix unit's resampler is given 4095 points per block; the stage still
// writes every one of the 4096 values it reads.
TEST_F(SourceStageTest, MixUnitWritesEveryValueItReads) {
  UseUnit(BlockId::EightChanAMMix, 1, 256);
  DesignUnitBands(ToInt(BlockId::EightChanAMMix));
  MuxMarkedUnitState& s = EightChanAMMixState;
  for (auto& w : s.Windows)
    std::fill(std::begin(w), std::end(w), std::numeric_limits<float>::quiet_NaN());
  std::fill(std::begin(s.Mark.Resampled), std::end(s.Mark.Resampled),
            std::numeric_limits<float>::quiet_NaN());
  Run(DemodulateEightChanAMMix, 8, 1,
      [](int b, int i, float& l, float& r) { l = r = AmCarrier(b, i, 16384, 1000, 500, 10); });
  for (const auto& w : s.Windows)
    for (int j = 0; j < kMuxWindowLength; ++j) ASSERT_TRUE(std::isfinite(w[j])) << j;
  for (int j = 0; j < kMuxBlockPoints; ++j) ASSERT_TRUE(std::isfinite(s.Mark.Resampled[j])) << j;
}

}  // namespace
