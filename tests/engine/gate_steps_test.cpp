// The envelope detector, the reward and suppress gates with their meters,
// and the averager built on the detector.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CombinerSteps.h"
#include "engine/GateEnvelope.h"
#include "engine/GateSteps.h"
#include "engine/ProgramWindows.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "processing_support.h"

namespace {

using namespace processing_test;

// The meter test needs a block longer than 15 samples, and the impulse test splits its signal into
// whole blocks of this length.
constexpr int kBlock = 64;

// The envelope of a constant, settled over many blocks; the last block.
std::vector<float> SettledEnvelope(float c, float band, std::optional<float> gain) {
  // The detector carries its filter state from block to block, so one instance serves all 40
  // calls. Each call of this helper starts from a fresh one, which keeps the cases independent.
  GateDetectorState detector;
  std::vector<float> x(kBlock, c), e(kBlock);
  for (int block = 0; block < 40; ++block)
    ComputeGateEnvelope(x.data(), detector, band, gain, e.data(), kBlock);
  // Callers read the last element, sample 2560 of the constant, where the start-up transient has
  // died away.
  return e;
}

TEST(GateEnvelope, ConstantSettlesToItsMagnitudeInModeTwoAndHalfOfItInModeOne) {
  for (float c : {-40.0f, 7.5f}) {
    // For c = -40 the gain makes this 60, and the same gain in mode 1 gives 30. The input's sign
    // is lost in both.
    EXPECT_FLOAT_EQ(SettledEnvelope(c, 2.0f, 1.5f).back(), 1.5f * std::fabs(c));
    // A band of 2.9 behaves as mode 2, so the fraction is dropped rather than rounded. Without a
    // gain the magnitude comes through unscaled.
    EXPECT_FLOAT_EQ(SettledEnvelope(c, 2.9f, std::nullopt).back(), std::fabs(c));
    EXPECT_FLOAT_EQ(SettledEnvelope(c, 1.0f, 1.5f).back(), 0.5f * 1.5f * std::fabs(c));
  }
}

// The centre of an impulse's envelope: mode 1 describes the input nine
// samples later than mode 2, which starts on the impulse's own sample.
TEST(GateEnvelope, ModeOneLagsNineSamplesAndModeTwoNone) {
  // The 2048 samples leave more than 1900 after the impulse for the tail to decay, so cutting it
  // off hardly moves the centre.
  const int total = kBlock * 32;
  const int at = 100;
  auto run = [&](float band) {
    GateDetectorState detector;
    std::vector<float> x(total, 0.0f), e(total);
    x[at] = 64.0f;
    // Feeding consecutive blocks makes the response cross block boundaries: sample 100 is offset
    // 36 of the second block, so the result also depends on the state carried over.
    for (int b = 0; b < total / kBlock; ++b)
      ComputeGateEnvelope(x.data() + b * kBlock, detector, band, std::nullopt,
                          e.data() + b * kBlock, kBlock);
    return e;
  };
  // The centre is the mean sample index weighted by the envelope. Dividing by the sum cancels the
  // overall level, so mode 1's halved output doesn't affect the measured delay.
  auto centre = [](const std::vector<float>& e) {
    double moment = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < e.size(); ++i) {
      moment += double(i) * e[i];
      sum += e[i];
    }
    return moment / sum;
  };
  const std::vector<float> one = run(1.0f), two = run(2.0f);
  for (int i = 0; i < at; ++i) ASSERT_EQ(two[i], 0.0f);
  EXPECT_GT(two[at], 0.0f);
  EXPECT_NEAR(centre(one) - centre(two), 9.0, 0.01);
}

TEST(GateEnvelope, UnknownBandModeGivesNoEnvelope) {
  GateDetectorState detector;
  std::vector<float> x(kBlock, 30.0f), e(kBlock);
  // One block in a valid mode charges the detector first. The zeros expected below therefore show
  // a decay, not merely a detector that never held anything.
  ComputeGateEnvelope(x.data(), detector, 2.0f, std::nullopt, e.data(), kBlock);
  // NAN and 3e9 have no int value, and converting them in C++ is undefined, so the mode choice has
  // to cope with them before any such conversion.
  for (float band : {7.0f, 0.0f, -1.0f, NAN, 3e9f}) {
    for (int b = 0; b < 40; ++b)
      ComputeGateEnvelope(x.data(), detector, band, std::nullopt, e.data(), kBlock);
    EXPECT_NEAR(e.back(), 0.0f, 1e-6f) << band;
  }
}

TEST(GateEnvelope, SmoothingIsTheDesignedPolePair) {
  BuildGateSmoothingFilter();
  // The A values sum to 0.02605712, and so does 1 - 1.76507676 + 0.79113388. The gain at zero
  // frequency is thus 1, which is why constants settle to their exact magnitude. The B terms are
  // added as feedback, hence their signs.
  const float wantA[] = {0.00651428f, 0.01302856f, 0.00651428f};
  const float wantB[] = {0.0f, 1.76507676f, -0.79113388f};
  const PolePairCascade& c = GateSmoothingCascade();
  // The check must stop the test here, as the lines below read Section[0]. The cascade has to hold
  // the same filter as the coefficient arrays.
  ASSERT_EQ(c.Sections, 1);
  const double a[] = {c.Section[0].a0, c.Section[0].a1, c.Section[0].a2};
  const double b[] = {0.0, c.Section[0].b1, c.Section[0].b2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(GateSmoothingCoeffs.A[i], wantA[i], 1e-7f);
    EXPECT_NEAR(GateSmoothingCoeffs.B[i], wantB[i], 1e-6f);
    EXPECT_NEAR(a[i], wantA[i], 1e-7);
    EXPECT_NEAR(b[i], wantB[i], 1e-6);
  }
}

TEST(Averager, GivesTheMagnitudeOfAConstantAndHalfOfItInModeOne) {
  SetStartValuesTVareliumForm();
  std::vector<float> x(kBlock, -12.0f), out(kBlock);
  Settings.Avg[3].Band = 2.0f;
  Settings.Avg[4].Band = 1.0f;
  for (int b = 0; b < 40; ++b) {
    RunAvgBlock(Step(3, {x.data()}, {out.data()}, kBlock));
  }
  EXPECT_FLOAT_EQ(out.back(), 12.0f);
  for (int b = 0; b < 40; ++b) RunAvgBlock(Step(4, {x.data()}, {out.data()}, kBlock));
  EXPECT_FLOAT_EQ(out.back(), 6.0f);
}

// Records what the gates show.
class RecordingDisplays : public QuietProgramWindows {
 public:
  // Indexed by the integer value of GateWindow; both windows start visible.
  bool Visible[2] = {true, true};
  struct Shown {
    GateMeter Meter;
    MeterReading Reading;
  };
  // Readings pile up in call order over all blocks run, so a test clears them before counting.
  std::vector<Shown> Meters;
  bool GateWindowVisible(GateWindow w) override { return Visible[int(w)]; }
  void ShowGateMeter(GateMeter m, const MeterReading& r) override { Meters.push_back({m, r}); }
};

class GateTest : public ::testing::Test {
 protected:
  GateTest() {
    SetStartValuesTVareliumForm();
    InstallProgramWindows(&displays);
  }
  // The installed pointer refers to a member of this fixture, so it must be withdrawn before that
  // member is destroyed.
  ~GateTest() override { InstallProgramWindows(nullptr); }

  // Runs the block until its envelope has settled on a constant input;
  // returns the last output sample.
  float SettledReward(int n, float in) {
    std::vector<float> x(kBlock, in), out(kBlock);
    // The block's envelope state outlives the call, so 40 blocks also let it forget the previous
    // case's input.
    for (int b = 0; b < 40; ++b) RunRewardBlock(Step(n, {x.data()}, {out.data()}, kBlock));
    return out.back();
  }
  float SettledSuppress(int n, float in, const float* gate) {
    std::vector<float> x(kBlock, in), out(kBlock);
    for (int b = 0; b < 40; ++b) RunSuppressBlock(Step(n, {x.data(), gate}, {out.data()}, kBlock));
    return out.back();
  }

  RecordingDisplays displays;
};

// Mode 2, gain 2: the envelope is 2 |In|; the window is strictly (10, 100).
TEST_F(GateTest, RewardPassesStrictlyInsideItsWindow) {
  // UpThreshold is the lower edge of the window and DnThreshold the upper one.
  Settings.Reward[2].UpThreshold = 10.0f;
  Settings.Reward[2].DnThreshold = 100.0f;
  Settings.Reward[2].Gain = 2.0f;
  Settings.Reward[2].Band = 2.0f;
  struct Case {
    float In;
    std::uint8_t Rms;
    float Out;
  };
  // Inputs -5 and 50 give envelopes of exactly 10 and 100, which lie on the edges and are blocked.
  // Input -25 gives 50 and passes as gain times input, -50, or as positive 50 with Rms set.
  for (const Case c : {Case{-5.0f, 0, 0.0f}, Case{50.0f, 0, 0.0f}, Case{-25.0f, 0, -50.0f},
                       Case{-25.0f, 1, 50.0f}, Case{5.0f, 1, 0.0f}}) {
    Settings.Reward[2].Rms = c.Rms;
    EXPECT_EQ(SettledReward(2, c.In), c.Out) << c.In << " rms " << int(c.Rms);
  }
}

TEST_F(GateTest, MeterColoursByStrictComparisons) {
  const float up = 10.0f;
  struct Case {
    float V;
    MeterColor Color;
    int Progress;
    const char* Text;
  };
  // Values equal to either threshold are yellow. Progress truncates and stops at 100 here, while
  // the text rounds: -3.7 shows -3 and "-4", and the tie at 100.5 goes to the even "100".
  for (const Case c :
       {Case{100.0f, MeterColor::Yellow, 100, "100"}, Case{100.5f, MeterColor::Red, 100, "100"},
        Case{50.0f, MeterColor::Green, 50, "50"}, Case{10.0f, MeterColor::Yellow, 10, "10"},
        Case{-3.7f, MeterColor::Yellow, -3, "-4"}}) {
    const MeterReading r = GateMeterReading(c.V, 100.0f, &up);
    EXPECT_EQ(r.Color, c.Color) << c.V;
    EXPECT_EQ(r.Progress, c.Progress) << c.V;
    EXPECT_STREQ(r.Text, c.Text) << c.V;
  }
  // The gate input's meter has two colours only.
  EXPECT_EQ(GateMeterReading(20.0f, 20.0f, nullptr).Color, MeterColor::Green);
  EXPECT_EQ(GateMeterReading(20.5f, 20.0f, nullptr).Color, MeterColor::Red);
  // NAN gives 0 and a value beyond the int range gives the largest int, as neither could be
  // converted directly.
  EXPECT_EQ(GateMeterReading(NAN, 20.0f, nullptr).Progress, 0);
  EXPECT_EQ(GateMeterReading(1e12f, 20.0f, nullptr).Progress, 2147483647);
}

// The meter shows E[15] of the block, and only while the window is visible
// and edits this instance.
TEST_F(GateTest, MetersFollowTheWindowAndItsInstance) {
  Settings.Reward[3].Band = 2.0f;
  Settings.Reward[3].UpThreshold = 10.0f;
  Settings.Reward[3].DnThreshold = 100.0f;
  // Settled on 50, so E[15] is 50 exactly.
  std::vector<float> steady(kBlock, 50.0f), out(kBlock);
  for (int b = 0; b < 40; ++b) RunRewardBlock(Step(3, {steady.data()}, {out.data()}, kBlock));
  displays.Meters.clear();

  // Each condition fails alone: first the right instance with a hidden window, then a visible
  // window on another instance.
  Settings.RewardInstance = 3;
  displays.Visible[int(GateWindow::Reward)] = false;
  RunRewardBlock(Step(3, {steady.data()}, {out.data()}, kBlock));
  Settings.RewardInstance = 4;
  displays.Visible[int(GateWindow::Reward)] = true;
  RunRewardBlock(Step(3, {steady.data()}, {out.data()}, kBlock));
  EXPECT_TRUE(displays.Meters.empty());

  Settings.RewardInstance = 3;
  RunRewardBlock(Step(3, {steady.data()}, {out.data()}, kBlock));
  ASSERT_EQ(displays.Meters.size(), 1u);
  EXPECT_EQ(displays.Meters[0].Meter, GateMeter::Reward);
  EXPECT_EQ(displays.Meters[0].Reading.Progress, 50);
  EXPECT_EQ(displays.Meters[0].Reading.Color, MeterColor::Green);
  EXPECT_STREQ(displays.Meters[0].Reading.Text, "50");

  // A suppress block shows its input and then its gate meter.
  displays.Meters.clear();
  Settings.SuppressInstance = 6;
  Settings.Suppress[6].GateDnThreshold = 20.0f;
  std::vector<float> gate(kBlock, 30.0f);
  for (int b = 0; b < 40; ++b)
    RunSuppressBlock(Step(6, {steady.data(), gate.data()}, {out.data()}, kBlock));
  // Two meters for each of 40 blocks make 80 readings, so the last block's pair is at 78 and 79.
  ASSERT_EQ(displays.Meters.size(), 80u);
  EXPECT_EQ(displays.Meters[78].Meter, GateMeter::Suppress);
  EXPECT_EQ(displays.Meters[79].Meter, GateMeter::Gate);
  EXPECT_EQ(displays.Meters[79].Reading.Color, MeterColor::Red);
  EXPECT_STREQ(displays.Meters[79].Reading.Text, "30");
}

// Window (10, 100), gate threshold 20, E = 50 from |In| = 50 in mode 2.
TEST_F(GateTest, SuppressPullsDownByTheGateExcess) {
  for (int n : {1, 4}) {
    Settings.Suppress[n].UpThreshold = 10.0f;
    Settings.Suppress[n].DnThreshold = 100.0f;
    Settings.Suppress[n].GateDnThreshold = 20.0f;
    struct Case {
      float Gate;
      std::uint8_t Rms;
      float Out;
    };
    // Gate 30 exceeds 20 by 10, so E = 50 becomes 40; gate 80 takes off 60 and the result goes
    // below zero. At exactly 20 the excess is 0 and the output is E, not the input -50. Gate -30
    // acts by its magnitude.
    for (const Case c : {Case{30.0f, 0, 40.0f}, Case{80.0f, 1, -10.0f}, Case{20.0f, 0, 50.0f},
                         Case{20.0f, 1, 50.0f}, Case{-30.0f, 1, 40.0f}}) {
      Settings.Suppress[n].Rms = c.Rms;
      std::vector<float> gate(kBlock, c.Gate);
      EXPECT_EQ(SettledSuppress(n, -50.0f, gate.data()), c.Out)
          << "Suppress" << n << " gate " << c.Gate;
    }
  }
}

// Below the gate threshold the passed input: rectified by Suppress1 only.
// An unwired Gate reads the idle buffer's zeros.
TEST_F(GateTest, SuppressPassesItsInputWhileTheGateIsQuiet) {
  for (int n : {1, 2, 8}) {
    // Only Gain and Rms are set; the window and the gate threshold keep their start values, which
    // must let an envelope of 5 through.
    Settings.Suppress[n].Gain = 1.0f;
    Settings.Suppress[n].Rms = 0;
    EXPECT_EQ(SettledSuppress(n, -5.0f, IdleInputBuffer), n == 1 ? 5.0f : -5.0f) << n;
    Settings.Suppress[n].Rms = 1;
    EXPECT_EQ(SettledSuppress(n, -5.0f, IdleInputBuffer), 5.0f) << n;
  }
}

}  // namespace
