/*
 * Exercises the reward and suppress windows side by side, since both have thresholds, gains and
 * gauges that follow the same rules. Tests fill a numbered gate in Settings, open it, click the
 * up/down arrows and compare Settings with what the window shows. Opening a window must only
 * display a gate and never alter what is stored.
 */
#include <cstring>

#include "platform/components/Gauges.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/GateControls.h"
#include "settings/RewardForm.h"
#include "settings/SuppressForm.h"
#include "settings_support.h"

namespace {

class GateFormsTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    reward = std::make_unique<TRewardForm>(nullptr);
    suppress = std::make_unique<TSuppressForm>(nullptr);
  }
  // The gate number is set before the show, which reads it, and hiding first forces a new show.
  static void Open(TForm* form, std::int32_t& instance, int k) {
    instance = k;
    form->Visible = false;
    form->Visible = true;
  }
  std::unique_ptr<TRewardForm> reward;
  std::unique_ptr<TSuppressForm> suppress;
};

TEST_F(GateFormsTest, LessThanThresholdSetsItsGaugesMaximum) {
  Open(reward.get(), Settings.RewardInstance, 1);
  Open(suppress.get(), Settings.SuppressInstance, 1);
  EXPECT_EQ(reward->RewardGauge->MaxValue, 133);
  // The maximum is four thirds of the threshold with the fraction dropped: 100 gives 133 and 5000
  // gives 6666.
  const struct { int threshold, maximum; } cases[] = {{100, 133}, {300, 400}, {5000, 6666}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    // The position is set one below the target because the arrow click itself adds one.
    reward->DnThresholdUpDn->Position = c.threshold - 1;
    reward->DnThresholdUpDn->ArrowClicked(btNext);
    EXPECT_EQ(Settings.Reward[1].DnThreshold, static_cast<float>(c.threshold));
    EXPECT_EQ(reward->LessThanThreshMemo->GetText(), std::to_string(c.threshold));
    EXPECT_EQ(reward->RewardGauge->MaxValue, c.maximum);
    suppress->DnGateThreshUpDn->Position = c.threshold - 1;
    suppress->DnGateThreshUpDn->ArrowClicked(btNext);
    EXPECT_EQ(Settings.Suppress[1].GateDnThreshold, static_cast<float>(c.threshold));
    EXPECT_EQ(suppress->GateGauge->MaxValue, c.maximum);
    // The gate's threshold scales only the gate gauge, so the other gauge keeps its maximum.
    EXPECT_EQ(suppress->SuppressGauge->MaxValue, 133);
  }
}

TEST_F(GateFormsTest, GainShowsTenthsAndAStoredGainIsNotWrittenBack) {
  // Positions count tenths, and values below 1 get a second decimal.
  for (const auto& [position, text] :
       {std::pair{9, "0.90"}, std::pair{10, "1.0"}, std::pair{100, "10.0"}})
    EXPECT_EQ(GateGainText(position), text);

  Settings.Reward[4].Gain = 0.5f;
  Settings.Reward[4].Band = 1;
  Settings.Suppress[4].Gain = 0.5f;
  Settings.RewardInstance = 4;
  Settings.SuppressInstance = 4;
  // The snapshot is taken after both instance numbers are set, so opening the windows should leave
  // every byte of Settings equal to it.
  const SettingsStore before = Settings;
  Open(reward.get(), Settings.RewardInstance, 4);
  Open(suppress.get(), Settings.SuppressInstance, 4);
  EXPECT_EQ(std::memcmp(&Settings, &before, sizeof Settings), 0);
  EXPECT_EQ(reward->GetText(), "Reward4");
  EXPECT_EQ(reward->ThreshGainUpDn->Position, 5);
  EXPECT_EQ(reward->GainMemo->GetText(), "0.50");
  EXPECT_EQ(reward->IntervalMemo->GetText(), "4 to 8 Hz");
  EXPECT_EQ(suppress->SupprsGainMemo->GetText(), "0.50");
  EXPECT_EQ(suppress->SupprsIntervalMemo->GetText(), "8+ Hz");

  reward->ThreshGainUpDn->ArrowClicked(btNext);
  EXPECT_EQ(reward->GainMemo->GetText(), "0.60");
  EXPECT_FLOAT_EQ(Settings.Reward[4].Gain, 0.6f);
}

TEST_F(GateFormsTest, OpeningAnotherGateShowsItsValues) {
  Settings.Suppress[2].UpThreshold = 7;
  Settings.Suppress[2].GateBand = 1;
  Settings.Suppress[2].Rms = 1;
  Open(suppress.get(), Settings.SuppressInstance, 1);
  Open(suppress.get(), Settings.SuppressInstance, 2);
  EXPECT_EQ(suppress->GetText(), "Suppress2");
  EXPECT_EQ(suppress->GreaterThanSupprsMemo->GetText(), "7");
  EXPECT_EQ(suppress->GateIntervalMemo->GetText(), "8 to 12 Hz");
  EXPECT_TRUE(suppress->RMSCheckBox->Checked);
  // Unticking must reach gate 2 alone. Gate 1 was open before it and must keep its own value.
  suppress->RMSCheckBox->Checked = false;
  EXPECT_EQ(Settings.Suppress[2].Rms, 0);
  EXPECT_EQ(Settings.Suppress[1].Rms, 0);
}

}  // namespace
