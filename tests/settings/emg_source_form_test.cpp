/*
 * Drives the EMG source window through its radio buttons, its visibility and its gain control, and
 * reads the outcome back from the shared Settings. Each test gets a fresh window, published
 * through the global EMGSourceForm while the test runs. The tests show the window before using its
 * controls, because showing it also applies the stored input choice.
 */
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/EMGSourceForm.h"
#include "settings_support.h"

namespace {

class EMGSourceFormTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    form = std::make_unique<TEMGSourceForm>(nullptr);
    EMGSourceForm = form.get();
  }
  void TearDown() override {
    // The global is cleared before the window is destroyed, so it never points at a deleted form.
    EMGSourceForm = nullptr;
    form.reset();
    SettingsWindowTest::TearDown();
  }
  std::unique_ptr<TEMGSourceForm> form;
};

TEST_F(EMGSourceFormTest, InputChoiceSetsTheCaptureFormat) {
  form->Visible = true;
  // The sizes hang together: two 16-bit channels make 4-byte frames, and 176400 / 4 is 44100
  // frames a second. A buffer is a sixteenth of a second cut down to whole frames, so 11025
  // becomes 11024.
  const struct {
    TRadioButton* TEMGSourceForm::*button;
    int select, stereo, channels, align, bytesPerSecond, bufferBytes;
  } cases[] = {
      {&TEMGSourceForm::RightRadioBtn, 3, 1, 2, 4, 176400, 11024},
      {&TEMGSourceForm::MicRadioBtn, 0, 0, 1, 2, 88200, 5512},
      {&TEMGSourceForm::LeftRadioBtn, 2, 1, 2, 4, 176400, 11024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.select);
    TRadioButton* button = form.get()->*c.button;
    button->Checked = true;  // as the user's click does
    EXPECT_EQ(Settings.WaveInChannelSelect, c.select);
    EXPECT_EQ(Settings.StereoInput, c.stereo);
    EXPECT_EQ(Settings.WaveInStereoFlag, c.stereo);
    EXPECT_EQ(Settings.WaveInChannels, c.channels);
    EXPECT_EQ(Settings.WaveInBlockAlign, c.align);
    EXPECT_EQ(Settings.WaveInBitsPerSample, 16);
    EXPECT_EQ(Settings.WaveInBytesPerSecond, c.bytesPerSecond);
    EXPECT_EQ(Settings.WaveInBufferBytes, c.bufferBytes);
    EXPECT_EQ(Settings.WaveInBufferBytesCopy, c.bufferBytes);
    int checked = 0;
    for (TRadioButton* b : {form->MicRadioBtn, form->LeftRadioBtn, form->RightRadioBtn})
      checked += b->Checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
  }
}

TEST_F(EMGSourceFormTest, ShowReappliesTheStoredInputButNotBothChannels) {
  Settings.WaveInChannelSelect = 3;
  form->Visible = true;
  EXPECT_TRUE(form->RightRadioBtn->Checked);
  EXPECT_EQ(Settings.WaveInBlockAlign, 4);
  form->Visible = false;

  // Selection 1 matches no button, so the right button stays checked. Reapplying that button would
  // turn the selection back into 3.
  Settings.WaveInChannelSelect = 1;
  Settings.WaveInChannels = 2;
  Settings.WaveInBlockAlign = 4;
  form->Visible = true;
  EXPECT_TRUE(form->RightRadioBtn->Checked);
  EXPECT_EQ(Settings.WaveInChannelSelect, 1);
  EXPECT_EQ(Settings.WaveInBlockAlign, 4);
}

TEST_F(EMGSourceFormTest, GainInDecibels) {
  form->Visible = true;
  const struct {
    int dB;
    float gain;
    const char* text;
  } cases[] = {{6, 1.9952623f, "6"}, {-6, 0.50118723f, "-6"}, {0, 1.0f, "0"}};
  // The factor is 10^(dB/20), so 6 dB gives about 1.995.
  for (const auto& c : cases) {
    form->EMGGainUpDn->Position = c.dB;
    form->EMGGainUpDnClick(form->EMGGainUpDn, btNext);
    EXPECT_EQ(Settings.EMGGainDb, static_cast<float>(c.dB));
    EXPECT_FLOAT_EQ(Settings.EMGGain, c.gain);
    EXPECT_EQ(form->EMGMemo->GetText(), c.text);
  }
  EXPECT_EQ(Settings.EMGGain, 1.0f);
}

}  // namespace
