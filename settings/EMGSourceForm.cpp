/*
 * Applies the gain and input choice of the EMG source to Settings. Showing the window replays the
 * stored values through the same handlers a click uses, so opening it rewrites the gain factor
 * and, for a known input, the capture format. The three radio handlers meet in ChooseInput.
 */
#include "settings/EMGSourceForm.h"

#include "dsp/NumericConvert.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "settings/SourceChannelGains.h"

TEMGSourceForm* EMGSourceForm = nullptr;

namespace {

// WaveInChannelSelect of the three inputs.
constexpr std::int32_t kMicrophone = 0;
constexpr std::int32_t kLeftChannel = 2;
constexpr std::int32_t kRightChannel = 3;

}  // namespace

TEMGSourceForm::TEMGSourceForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(EMGGainUpDnClick);
  VARELIUM_BIND_HANDLER(MicRadioBtnClick);
  VARELIUM_BIND_HANDLER(LeftRadioBtnClick);
  VARELIUM_BIND_HANDLER(RightRadioBtnClick);
  VARELIUM_BIND(MicRadioBtn);
  VARELIUM_BIND(LeftRadioBtn);
  VARELIUM_BIND(RightRadioBtn);
  VARELIUM_BIND(EMGMemo);
  VARELIUM_BIND(EMGGainUpDn);
  LoadFormResource("TEMGSourceForm");
}

void TEMGSourceForm::FormShow(TObject*) {
  // The fraction is dropped here and the call below stores the position back, so a stored 12.7 dB
  // becomes 12 once the window is shown.
  EMGGainUpDn->Position = TruncToInt(Settings.EMGGainDb);
  EMGGainUpDnClick(EMGGainUpDn, btNext);
  // Any other stored channel choice (1: both channels of a stereo unit)
  // leaves the buttons and the capture format alone.
  switch (Settings.WaveInChannelSelect) {
    case kMicrophone:
      MicRadioBtnClick(MicRadioBtn);
      break;
    case kLeftChannel:
      LeftRadioBtnClick(LeftRadioBtn);
      break;
    case kRightChannel:
      RightRadioBtnClick(RightRadioBtn);
      break;
    default:
      break;
  }
}

void TEMGSourceForm::EMGGainUpDnClick(TObject*, TUDBtnType) {
  const int dB = EMGGainUpDn->Position;
  Settings.EMGGainDb = static_cast<float>(dB);
  // EMGGain is derived from EMGGainDb; change the two together, or the read-out no longer matches
  // the factor.
  Settings.EMGGain = DecibelGainFactor(dB);
  EMGMemo->Text = FloatToStr(Settings.EMGGainDb);
}

void TEMGSourceForm::MicRadioBtnClick(TObject*) { ChooseInput(MicRadioBtn, kMicrophone); }
void TEMGSourceForm::LeftRadioBtnClick(TObject*) { ChooseInput(LeftRadioBtn, kLeftChannel); }
void TEMGSourceForm::RightRadioBtnClick(TObject*) { ChooseInput(RightRadioBtn, kRightChannel); }

void TEMGSourceForm::ChooseInput(TRadioButton* button, std::int32_t channelSelect) {
  // Checking a button clears the other two of the group and runs its click
  // again, which then finds it checked.
  if (!button->Checked) button->Checked = true;
  // Left and right are the two sides of a stereo capture, so either one needs two channels:
  // kLeftChannel gives channels 2 and StereoInput 1, the microphone 1 and 0.
  const std::int16_t channels = channelSelect == kMicrophone ? 1 : 2;
  Settings.WaveInChannelSelect = channelSelect;
  Settings.StereoInput = channels == 2 ? 1 : 0;
  StoreCaptureFormat(
      Settings, CaptureFormatFor(channels, Derived.WaveInSampleRate, Settings.InputBufferFrames));
}
