// The bar meter windows: readouts and gauges of the 16th sample, per-bar
// gains, and show and refresh of the stored gains.
#include <cmath>
#include <memory>

#include "displays/BarsForm.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/displays/display_support.h"

namespace {

// Drives two of the bar windows through the global Settings: a test stores gain steps,
// RefreshSettings turns them into factors, and UpdateBars fills the gauges and readouts from a
// block. Each window reads its own row, bars1 from Settings.Bars[1] and bars3 from
// Settings.Bars[3], so a test has to write the row of the window it checks.
class BarsTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    bars1 = std::make_unique<TBarsForm1>(nullptr);
    bars3 = std::make_unique<TBarsForm3>(nullptr);
  }
  std::unique_ptr<TBarsForm1> bars1;
  std::unique_ptr<TBarsForm3> bars3;
};

TEST_F(BarsTest, EachBarShowsTheSixteenthSampleAsNumberAndGauge) {
  // The gauge shows the sample times 10^(gain/20), cut to a whole number and held within 0 to 100:
  // 40 at 6 dB is 79.8 and shows 79. The readout ignores the gain and shows 0.875 of the sample,
  // so 40 reads 35.0. A null readout skips that check.
  struct Case {
    float sample;
    int gain;
    int progress;
    const char* readout;
  } cases[] = {
      {50.9f, 0, 50, "44.5"},    {40.0f, 6, 79, "35.0"},     {-4.0f, 0, 0, "-3.5"},
      {200.0f, 0, 100, "175.0"}, {1e30f, 100, 100, nullptr}, {NAN, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sample << " at " << c.gain << " dB");
    Settings.Bars[1].GainStep[1] = c.gain;
    bars1->RefreshSettings();
    // Only the 16th sample counts; bar 1 holds something else.
    const Block block([&c](int k, int i) { return k == 1 && i == 15 ? c.sample : 7.0f; });
    bars1->UpdateBars(block.In(), 16);
    EXPECT_EQ(bars1->SignalBar[1]->Progress, c.progress);
    if (c.readout) {
      EXPECT_EQ(bars1->SignalMemo[1]->Text(), c.readout);
    }
    EXPECT_EQ(bars1->SignalBar[0]->Progress, 7);
    EXPECT_EQ(bars1->SignalMemo[0]->Text(), "6.1");
  }
}

TEST_F(BarsTest, EachBarHasItsOwnGain) {
  const int steps[] = {0, 50, 10, -20};
  for (int b = 0; b < 4; ++b) Settings.Bars[3].GainStep[b] = steps[b];
  bars3->RefreshSettings();
  EXPECT_EQ(bars3->GainFactor[0], 1.0f);
  EXPECT_NEAR(bars3->GainFactor[2], 3.1623f, 1e-4);
  EXPECT_FLOAT_EQ(bars3->GainFactor[3], 0.1f);
  EXPECT_EQ(Settings.Bars[3].GainDb[2], 10.0);
  EXPECT_EQ(bars3->GainMemo[3]->Text(), "-20");

  // A click changes its own bar only.
  bars3->ScaleUpDn[1]->Position = 6;
  // The click moves Position from 6 to 7 and that value is stored; the 50 set earlier plays no
  // part.
  bars3->ScaleUpDn[1]->ArrowClicked(btNext);
  EXPECT_EQ(Settings.Bars[3].GainStep[1], 7);
  EXPECT_EQ(Settings.Bars[3].GainDb[1], 7.0);
  EXPECT_NEAR(bars3->GainFactor[2], 3.1623f, 1e-4);
  EXPECT_EQ(Settings.Bars[3].GainStep[2], 10);
}

}  // namespace
