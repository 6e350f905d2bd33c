// The settings window of the WaveOut block: per output channel the sound
// kind, the modulation mode, the gain and the volume; per input (1A, 1B,
// 2A, 2B) the base frequency and an enable box.
#pragma once

#include <array>
#include <memory>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "settings/TypedFrequencyField.h"

class TMemo;
class TCheckBox;
class TRadioButton;
class TTrackBar;

class TSoundForm : public TForm {
 public:
  explicit TSoundForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();

  enum Kind { ToneKind, NoiseKind, NoneKind };
  enum Mode { FrequencyMode, AmplitudeMode };
  // Handlers of output channel c (0 left, 1 right) and input i (0..3 for
  // 1A, 1B, 2A, 2B); the resource's named handlers forward to them.
  void KindClick(int c, Kind kind);
  void ModeClick(int c, Mode mode);
  void GainClick(int c);
  void VolumeChange(int c);
  void FreqUpDownClick(int i);
  void EnableClick(int i);

  struct ChannelControls {
    std::array<TRadioButton*, 3> KindButton{};  // Tone, Noise, None
    std::array<TRadioButton*, 2> ModeButton{};  // Frequency, Amplitude
    TMemo* AmplMemo = nullptr;
    TUpDown* AmplUpDown = nullptr;
    TTrackBar* VolumeTrackBar = nullptr;
  };
  struct InputControls {
    TMemo* FreqMemo = nullptr;
    TUpDown* FreqUpDown = nullptr;
    TCheckBox* Enable = nullptr;
    std::unique_ptr<TypedFrequencyField> Typed;
  };
  std::array<ChannelControls, 2> Channel;
  std::array<InputControls, 4> Input;

 private:
  void Reload();
};

extern TSoundForm* SoundForm;
