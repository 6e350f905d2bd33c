// LP and BP blocks: their corners at every rate, the band-pass and
// band-reject topologies, block seams and the memories they keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

#include "dsp/IirDesign.h"
#include "dsp/IirSection.h"
#include "dsp/PolePairCascade.h"
#include "engine/FilterSteps.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "processing_support.h"

namespace {

using namespace processing_test;

// Gain at its corner of the four-pole design, read from the float32 design
// where that is accurate (a corner at a tenth of the rate): the bilinear
// shift puts the prototype's corner exactly on the design's corner, so this
// gain is the same for every corner and rate.
double DesignedCornerGain(bool highPass) {
  float A[25] = {}, B[25] = {};
  DesignIirFilter(A, B, 0.5f, 0.1f, 4, highPass ? 1 : 0, 1);
  const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * 0.1);
  std::complex<double> num = 0.0, den = 1.0, zk = 1.0;
  for (int k = 0; k <= 4; ++k) {
    num += double(A[k]) * zk;
    if (k > 0) den -= double(B[k]) * zk;
    zk *= z1;
  }
  return std::abs(num / den);
}

// A sine at the corner, settled, through one four-pole pass.
double MeasuredCornerGain(double cornerHz, double rate, bool highPass) {
  const PolePairCascade cascade = DesignBlockCascade(float(cornerHz), float(rate), highPass);
  const int settle = int(rate * 24.0 / cornerHz) + int(rate);
  const int measure = int(rate);  // one second: a whole number of periods
  std::vector<float> x = Sine(cornerHz, rate, settle + measure);
  CascadeState state;
  RunPolePairCascade(x.data(), x.data(), cascade, state, int(x.size()));
  return Amplitude(x, settle, measure, cornerHz, rate);
}

TEST(FilterCorners, EveryOfferedCornerKeepsTheDesignedGainAtEveryRate) {
  const double lowGain = DesignedCornerGain(false);
  const double highGain = DesignedCornerGain(true);
  EXPECT_NEAR(lowGain, std::sqrt(0.5), 0.01);
  for (double rate : {256.0, 512.0, 1024.0, 2048.0, 4096.0}) {
    for (double corner : {1.0, 2.0, 4.0, 8.0, 12.0, 30.0, 100.0}) {
      SCOPED_TRACE(::testing::Message() << corner << " Hz at " << rate);
      EXPECT_NEAR(MeasuredCornerGain(corner, rate, false), lowGain, 0.02 * lowGain);
      EXPECT_NEAR(MeasuredCornerGain(corner, rate, true), highGain, 0.02 * highGain);
    }
  }
}

TEST(FilterCorners, LowPassBlockAtLowCornersHasTwiceTheCornerAttenuation) {
  const double want = DesignedCornerGain(false) * DesignedCornerGain(false);
  for (float rate : {256.0f, 4096.0f}) {
    for (float corner : {1.0f, 4.0f}) {
      SCOPED_TRACE(::testing::Message() << corner << " Hz at " << rate);
      Settings.SampleRate = rate;
      Settings.LP[2].Cutoff = corner;
      const int block = int(rate) / 16;
      const int total = (int(rate * 30.0f / corner) / block + 16) * block;
      const std::vector<float> in = Sine(corner, rate, total);
      LPSectionState[2] = {};
      const std::vector<float> out = RunBlocks(RunLPBlock, 2, in, block);
      EXPECT_NEAR(Amplitude(out, total - int(rate), int(rate), corner, rate), want, 0.02 * want);
    }
  }
}

TEST(FilterCorners, OneHertzHighPassAt256BlocksDc) {
  const PolePairCascade hp = DesignBlockCascade(1.0f, 256.0f, true);
  std::vector<float> x(256 * 60, 1000.0f);
  CascadeState state;
  RunPolePairCascade(x.data(), x.data(), hp, state, int(x.size()));
  for (int i = int(x.size()) - 256; i < int(x.size()); ++i) ASSERT_LT(std::fabs(x[i]), 1.0f);
}

// Where the float32 four-pole section is accurate, the steps give its result.
TEST(FilterCorners, AgreesWithTheStoredFloatSectionAtModerateCorners) {
  SetStartValuesTVareliumForm();
  Settings.SampleRate = 256.0f;
  Settings.BP[1].HighPassCutoff = 8.0f;
  Settings.BP[1].LowPassCutoff = 12.0f;
  Settings.LP[1].Cutoff = 30.0f;
  DesignBlockFilters();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> noise(-100.0f, 100.0f);
  std::vector<float> in(16 * 200);
  for (float& v : in) v = noise(rng);

  // The same passes with the stored float32 pairs.
  std::vector<float> lp(in.size()), bp(in.size()), scratch(in.size());
  IirSectionState s1{}, s2{}, s3{}, s4{}, s5{}, s6{};
  const int count = int(in.size());
  RunIirSection(in.data(), scratch.data(), Settings.LP[1].CoefA, Settings.LP[1].CoefB, s1, count);
  RunIirSection(scratch.data(), lp.data(), Settings.LP[1].CoefA, Settings.LP[1].CoefB, s2, count);
  RunIirSection(in.data(), scratch.data(), Settings.BP[1].LowPassCoefA, Settings.BP[1].LowPassCoefB,
                s3, count);
  RunIirSection(scratch.data(), bp.data(), Settings.BP[1].LowPassCoefA, Settings.BP[1].LowPassCoefB,
                s4, count);
  RunIirSection(bp.data(), scratch.data(), Settings.BP[1].HighPassCoefA,
                Settings.BP[1].HighPassCoefB, s5, count);
  RunIirSection(scratch.data(), bp.data(), Settings.BP[1].HighPassCoefA,
                Settings.BP[1].HighPassCoefB, s6, count);

  const std::vector<float> lpOut = RunBlocks(RunLPBlock, 1, in, 16);
  const std::vector<float> bpOut = RunBlocks(RunBPBlock, 1, in, 16);
  for (std::size_t i = 0; i < in.size(); ++i) {
    ASSERT_NEAR(lpOut[i], lp[i], 1e-4 * 100.0) << i;
    ASSERT_NEAR(bpOut[i], bp[i], 1e-4 * 100.0) << i;
  }
}

class BPTopology : public ::testing::Test {
 protected:
  BPTopology() {
    SetStartValuesTVareliumForm();
    Settings.SampleRate = 1024.0f;
    Settings.BP[5].HighPassCutoff = 8.0f;
    Settings.BP[5].LowPassCutoff = 30.0f;
    lp = DesignBlockCascade(30.0f, 1024.0f, false);
    hp = DesignBlockCascade(8.0f, 1024.0f, true);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> noise(-50.0f, 50.0f);
    for (float& v : in) v = noise(rng);
  }

  // The passes run directly on the reference memories.
  void Pass(const float* x, float* y, const PolePairCascade& c, CascadeState& s, int count) {
    RunPolePairCascade(x, y, c, s, count);
  }
  std::vector<float> Expected(int from, int count, bool reject) {
    std::vector<float> a(count), b(count), out(count);
    Pass(in.data() + from, a.data(), lp, ref.LowPass[0], count);
    Pass(a.data(), out.data(), lp, ref.LowPass[1], count);
    Pass(reject ? in.data() + from : out.data(), a.data(), hp, ref.HighPass[0], count);
    Pass(a.data(), b.data(), hp, ref.HighPass[1], count);
    for (int i = 0; i < count; ++i) out[i] = reject ? out[i] + b[i] : b[i];
    return out;
  }

  PolePairCascade lp, hp;
  BPBlockState ref;
  std::vector<float> in = std::vector<float>(64 * 40);
};

// Band-pass is HP(HP(LP(LP(In)))), band-reject LP(LP(In)) + HP(HP(In)), and
// a change of mode in the middle of a run keeps all four memories.
TEST_F(BPTopology, PassAndRejectFollowTheirTopologiesAcrossAModeSwitch) {
  std::vector<float> out(64);
  for (int block = 0; block < 40; ++block) {
    const bool reject = block >= 20;
    Settings.BP[5].Reject = reject ? 7 : 0;
    RunBPBlock(Step(5, {in.data() + 64 * block}, {out.data()}, 64));
    const std::vector<float> want = Expected(64 * block, 64, reject);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(out[i], want[i]) << "block " << block << " sample " << i;
  }
}

TEST(FilterSeams, AnySplitIntoBlocksGivesTheOutputOfOneLongPass) {
  const PolePairCascade c = DesignBlockCascade(2.0f, 2048.0f, false);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> in(5000);
  for (float& v : in) v = noise(rng);
  std::vector<float> whole(in.size());
  CascadeState one;
  RunPolePairCascade(in.data(), whole.data(), c, one, int(in.size()));

  std::uniform_int_distribution<int> size(4, 300);
  std::vector<float> split(in.size());
  CascadeState pieces;
  for (std::size_t at = 0; at < in.size();) {
    const int n = std::min<int>(size(rng), int(in.size() - at));
    RunPolePairCascade(in.data() + at, split.data() + at, c, pieces, n);
    at += n;
  }
  EXPECT_EQ(0, std::memcmp(whole.data(), split.data(), in.size() * sizeof(float)));
}

// A NaN or infinite sample counts as silence, and a memory that has become
// non-finite is cleared before the next block, so the block keeps working.
TEST(FilterSeams, NonFiniteSamplesAndMemoriesDoNotSilenceTheBlock) {
  SetStartValuesTVareliumForm();
  Settings.SampleRate = 256.0f;
  std::vector<float> in = Sine(10.0, 256.0, 16);
  in[3] = std::nanf("");
  in[9] = INFINITY;
  std::vector<float> out(16);
  RunLPBlock(Step(1, {in.data()}, {out.data()}, 16));
  for (float v : out) ASSERT_TRUE(std::isfinite(v));

  LPSectionState[1].Pass[1].Section[0].y1 = NAN;
  BPSectionState[1].HighPass[0].Section[1].x2 = -INFINITY;
  const std::vector<float> tone = Sine(10.0, 256.0, 16, 5.0);
  RunLPBlock(Step(1, {tone.data()}, {out.data()}, 16));
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
  RunBPBlock(Step(1, {tone.data()}, {out.data()}, 16));
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
}

}  // namespace
