/*
 * Drives the multiplexed source window through its controls and checks the gain factors, channel
 * switches and sync offset that end up in Settings and Derived. The fixture builds the form on a
 * store reset by the base class and publishes it in the global MuxSourceForm. A test sets
 * SourceType before making the form visible, because showing it loads the controls and factors
 * from the store.
 */
#include "platform/components/AbSwitches.h"
#include "platform/vcl/ComCtrls.h"
#include "settings/MuxSourceForm.h"
#include "settings_support.h"

namespace {

class MuxSourceFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    form = std::make_unique<TMuxSourceForm>(nullptr);
    MuxSourceForm = form.get();
  }
  void TearDown() override {
    // The global is cleared before the form is destroyed, so it does not point at a dead window.
    MuxSourceForm = nullptr;
    form.reset();
    SettingsWindowTest::TearDown();
  }
  std::unique_ptr<TMuxSourceForm> form;
};

TEST_F(MuxSourceFormTest, FourChannelUnitReloadsOnlyItsFirstRow) {
  for (int n = 0; n < 8; ++n) {
    Settings.ChannelGainDb[n] = -20;
    Settings.ChannelEnable[n] = 1;
    // 7 is a marker that -20 dB cannot produce (10^(-20/20) = 0.1), so a factor still at 7 was not
    // reloaded.
    Derived.SourceGainFactor[n] = 7.0f;
  }
  Settings.SourceType = 7;
  form->Visible = true;
  EXPECT_EQ(form->GetText(), "Four Channel AM Multiplexed Unit");
  EXPECT_EQ(form->Height, 166);
  for (int n = 0; n < 4; ++n) EXPECT_FLOAT_EQ(Derived.SourceGainFactor[n], 0.1f);
  for (int n = 4; n < 8; ++n) EXPECT_EQ(Derived.SourceGainFactor[n], 7.0f);

  Settings.SourceType = 9;
  form->RefreshSettings();
  EXPECT_EQ(form->GetText(), "Eight Channel AM Multiplexed Mix Unit");
  EXPECT_EQ(form->Height, 305);
  for (int n = 4; n < 8; ++n) EXPECT_FLOAT_EQ(Derived.SourceGainFactor[n], 0.1f);
}

TEST_F(MuxSourceFormTest, SwitchedOffChannelKeepsFactorZeroUntilSwitchedOn) {
  Settings.SourceType = 8;
  Settings.ChannelEnable[5] = 1;
  form->Visible = true;
  form->EnableSw[5]->Click();
  EXPECT_EQ(Derived.SourceGainFactor[5], 0.0f);
  // Position 5 plus one arrow click gives 6; the gain is stored although the channel is off.
  form->GainUpDn[5]->Position = 5;
  form->GainUpDn[5]->ArrowClicked(btNext);
  EXPECT_EQ(Settings.ChannelGainDb[5], 6);
  EXPECT_EQ(form->GainMemo[5]->GetText(), "6");
  EXPECT_EQ(Derived.SourceGainFactor[5], 0.0f);
  form->EnableSw[5]->Click();
  EXPECT_FLOAT_EQ(Derived.SourceGainFactor[5], 1.9952623f);
}

TEST_F(MuxSourceFormTest, OffsetIsStoredAtOnceAndSurvivesAReload) {
  Settings.SourceType = 7;
  form->Visible = true;
  EXPECT_EQ(form->OffsetMemo->GetText(), "11");
  EXPECT_TRUE(form->OffsetUpDn->Visible);
  form->OffsetUpDn->Position = 63;
  form->OffsetUpDn->ArrowClicked(btNext);
  EXPECT_EQ(Derived.MuxSyncOffset, 64);
  EXPECT_EQ(form->OffsetMemo->GetText(), "64");
  // The reload must keep 64 and not bring back the initial 11.
  form->RefreshSettings();
  EXPECT_EQ(Derived.MuxSyncOffset, 64);
  EXPECT_EQ(form->OffsetUpDn->Position, 64);
}

}  // namespace
