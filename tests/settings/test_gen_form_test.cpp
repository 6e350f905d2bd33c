/*
 * Checks the test generator window: its sliders, typed fields and switches against the stored
 * frequencies and amplitudes and the phase steps derived from them. The fixture chooses source
 * type 10 and shows the form, so tests start with the controls loaded. Frequency sliders count
 * tenths of a hertz, and a phase step is 2 * pi * frequency / sample rate, so it changes with
 * either.
 */
#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/TestGenForm.h"
#include "settings_support.h"

namespace {

class TestGenFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    form = std::make_unique<TTestGenForm>(nullptr);
    TestGenForm = form.get();
    Settings.SourceType = 10;
    form->Visible = true;
  }
  void TearDown() override {
    TestGenForm = nullptr;
    form.reset();
    SettingsWindowTest::TearDown();
  }
  std::unique_ptr<TTestGenForm> form;
};

TEST_F(TestGenFormTest, TypedFrequencyIsCutToTheSlidersTenth) {
  TypeAndEnter(form->FreqDisp[0], "7.26");
  // 7.26 Hz is 72.6 tenths, cut to 72, so 7.2 Hz is stored; at 256 samples per second the step is
  // 2 * pi * 7.2 / 256 = 0.1767146.
  EXPECT_EQ(form->FreqScrollBar[0]->Position, 72);
  EXPECT_FLOAT_EQ(Settings.TestGenFreq[0], 7.2f);
  EXPECT_EQ(form->FreqDisp[0]->GetText(), "7.2");
  EXPECT_NEAR(Settings.TestGenPhaseStep[0], 0.17671460f, 1e-7);
  EXPECT_TRUE(boxes_.calls.empty());
}

TEST_F(TestGenFormTest, TypedFrequencyOutsideOneTo2048IsRefused) {
  // The upper limit itself is accepted and puts the slider at 2048 * 10 = 20480.
  TypeAndEnter(form->FreqDisp[1], "2048");
  EXPECT_EQ(Settings.TestGenFreq[1], 2048.0f);
  EXPECT_EQ(form->FreqScrollBar[1]->Position, 20480);
  for (const char* typed : {"2048.1", "0.5"}) {
    SCOPED_TRACE(typed);
    boxes_.calls.clear();
    TypeAndEnter(form->FreqDisp[1], typed);
    ASSERT_EQ(boxes_.calls.size(), 1u);
    EXPECT_EQ(boxes_.calls[0].text, "Frequency must be greater than 1 Hz and less than 2048 Hz");
    EXPECT_EQ(Settings.TestGenFreq[1], 2048.0f);
    EXPECT_EQ(form->FreqDisp[1]->GetText(), "2048.0");
  }
  form->FreqScrollBar[1]->Position = 1;  // the slider reaches below the typed minimum
  EXPECT_FLOAT_EQ(Settings.TestGenFreq[1], 0.1f);
}

TEST_F(TestGenFormTest, RateRecomputesEveryPhaseStepAndRedesignsTheBlocks) {
  for (int n = 0; n < 4; ++n) form->FreqScrollBar[n]->Position = 100;
  DesignRequests().clear();
  form->SampleRateScrollBar->Position = 5;
  EXPECT_EQ(Settings.SampleRate, 4096.0f);
  EXPECT_EQ(Settings.BlockSize, 256);
  EXPECT_EQ(form->SampleRateMemo->GetText(), "4096");
  // Position 100 is 10 Hz, and 2 * pi * 10 / 4096 = 0.0153398; the steps of all four generators
  // must follow the new rate.
  for (int n = 0; n < 4; ++n) EXPECT_NEAR(Settings.TestGenPhaseStep[n], 0.015339809f, 1e-9);
  ASSERT_EQ(DesignRequests().size(), 1u);
  EXPECT_EQ(DesignRequests()[0].kind, "blocks");
  EXPECT_TRUE(form->SampleRateMemo->ReadOnly);
}

TEST_F(TestGenFormTest, ReloadShowsTheStoredGenerator) {
  Settings.TestGenFreq[2] = 12.5f;
  Settings.TestGenAmplitude[2] = 300;
  Settings.TestGenEnable[2] = 0;
  Settings.TestGenNoiseAmplitude = 0;
  Settings.TestGenNoiseEnable = 1;
  Settings.SampleRateIndex = 2;
  // The store was changed without the form, so the controls are stale until now. The reload also
  // derives the rate from index 2, which gives 512, and recomputes the phase step with it.
  form->RefreshSettings();
  EXPECT_EQ(form->FreqDisp[2]->GetText(), "12.5");
  EXPECT_EQ(form->FreqScrollBar[2]->Position, 125);
  EXPECT_EQ(form->AmplMemo[2]->GetText(), "300");
  EXPECT_FALSE(form->EnableSw[2]->Checked);
  EXPECT_TRUE(form->NoiseEnableSw->Checked);
  EXPECT_EQ(form->NoiseAmplMemo->GetText(), "0");
  EXPECT_EQ(Settings.SampleRate, 512.0f);
  EXPECT_FLOAT_EQ(Settings.TestGenPhaseStep[2], 2 * 3.1415927f * 12.5f / 512);

  form->EnableSw[2]->Click();
  EXPECT_EQ(Settings.TestGenEnable[2], 1);
  form->AmplScrollBar[2]->Position = 5000;  // clamped by the slider
  EXPECT_EQ(Settings.TestGenAmplitude[2], 2048.0f);
}

}  // namespace
