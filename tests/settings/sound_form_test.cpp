/*
 * Checks that the sound window and the WaveOut fields of Settings follow each other through
 * sliders, up-downs, typed frequencies and radio buttons. The fixture publishes the form in the
 * global SoundForm for the length of a test. Loading goes from the store into the controls, and a
 * control with coarser steps writes its own value back, so a reload can alter the store.
 */
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/SoundForm.h"
#include "settings_support.h"

namespace {

class SoundFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    form = std::make_unique<TSoundForm>(nullptr);
    SoundForm = form.get();
  }
  void TearDown() override {
    SoundForm = nullptr;
    form.reset();
    SettingsWindowTest::TearDown();
  }
  std::unique_ptr<TSoundForm> form;
};

TEST_F(SoundFormTest, FirstReloadTakesTheControlsViewOfTheStartValues) {
  EXPECT_EQ(Settings.WaveOutVolume[0], 175.0f);
  form->RefreshSettings();
  // The slider holds tens: 175 becomes position 17, and 17 * 10 = 170 is written back.
  EXPECT_EQ(Settings.WaveOutVolume[0], 170.0f);
  EXPECT_EQ(Settings.WaveOutVolume[1], 170.0f);
  EXPECT_EQ(Settings.WaveOutGain[0], 1.0f);
  EXPECT_EQ(Settings.WaveOutNone[0], 1);
  EXPECT_EQ(Settings.WaveOutAmplMode[1], 1);
  EXPECT_EQ(form->Input[1].FreqMemo->GetText(), "440");

  form->Channel[0].VolumeTrackBar->Position = 18;
  EXPECT_EQ(Settings.WaveOutVolume[0], 180.0f);
  form->Channel[0].VolumeTrackBar->Position = 1;
  EXPECT_EQ(Settings.WaveOutVolume[0], 10.0f);
}

TEST_F(SoundFormTest, GainFactorFollowsDecibels) {
  form->Visible = true;
  const struct {
    int dB;
    float factor;
  } cases[] = {{-100, 0.00001f}, {0, 1.0f}, {20, 10.0f}};
  for (const auto& c : cases) {
    form->Channel[1].AmplUpDown->Position = c.dB;
    // The click handler is called by hand with the channel index. The factor is 10^(dB/20): 20 dB
    // gives 10 and -100 dB gives 0.00001.
    form->GainClick(1);
    EXPECT_EQ(Settings.WaveOutGainDb[1], c.dB);
    EXPECT_FLOAT_EQ(Settings.WaveOutGain[1], c.factor);
    EXPECT_EQ(form->Channel[1].AmplMemo->GetText(), std::to_string(c.dB));
  }
}

TEST_F(SoundFormTest, TypedFrequencyKeepsItsFractionUntilTheUpDownMoves) {
  form->Visible = true;
  TypeAndEnter(form->Input[2].FreqMemo, "440.5");
  EXPECT_EQ(Settings.WaveOutFreq[2], 440.5f);
  EXPECT_EQ(form->Input[2].FreqUpDown->Position, 440);
  EXPECT_EQ(form->Input[2].FreqMemo->Font->Color, clBlack);
  // The up-down holds whole numbers, so it steps from 440 to 441 and its value replaces the typed
  // 440.5.
  form->Input[2].FreqUpDown->ArrowClicked(btNext);
  EXPECT_EQ(Settings.WaveOutFreq[2], 441.0f);
  EXPECT_EQ(form->Input[2].FreqMemo->GetText(), "441");

  for (const char* typed : {"1001", "0.9"}) {
    boxes_.calls.clear();
    TypeAndEnter(form->Input[2].FreqMemo, typed);
    ASSERT_EQ(boxes_.calls.size(), 1u);
    EXPECT_EQ(boxes_.calls[0].text, "Frequency must be greater than 1 Hz and less than 1000 Hz");
    EXPECT_EQ(Settings.WaveOutFreq[2], 441.0f);
  }
  // The upper limit itself is accepted; the refused entries above left the previous 441 in place.
  TypeAndEnter(form->Input[2].FreqMemo, "1000");
  EXPECT_EQ(Settings.WaveOutFreq[2], 1000.0f);
}

TEST_F(SoundFormTest, KindAndModeAreOneChoicePerChannel) {
  Settings.WaveOutTone[1] = 1;
  form->Visible = true;
  form->Channel[0].KindButton[TSoundForm::NoiseKind]->Checked = true;  // the user picks Noise
  EXPECT_EQ(Settings.WaveOutNoise[0], 1);
  EXPECT_EQ(Settings.WaveOutTone[0], 0);
  EXPECT_EQ(Settings.WaveOutNone[0], 0);
  EXPECT_FALSE(form->Channel[0].KindButton[TSoundForm::NoneKind]->Checked);
  // Channel 1 keeps its tone: the buttons exclude each other within a channel, not across the two.
  EXPECT_EQ(Settings.WaveOutTone[1], 1);
  EXPECT_TRUE(form->Channel[1].KindButton[TSoundForm::ToneKind]->Checked);

  form->Channel[1].ModeButton[TSoundForm::FrequencyMode]->Checked = true;
  EXPECT_EQ(Settings.WaveOutFreqMode[1], 1);
  EXPECT_EQ(Settings.WaveOutAmplMode[1], 0);
  EXPECT_EQ(Settings.WaveOutAmplMode[0], 1);

  form->Input[3].Enable->Checked = true;
  EXPECT_EQ(Settings.WaveOutInputEnable[3], 1);
}

}  // namespace
