/*
 * Connects the WaveOut controls to the settings store for two output channels and four inputs. The
 * constructor builds the control and handler names from the channel number or input name, so one
 * indexed method serves every copy of a control. Reload pushes the stored values into the controls
 * and then runs the same handlers a user's click would, which brings texts, flags and derived gain
 * factors in line. Frequencies can also be typed, and that path bypasses the up-down handler.
 */
#include "settings/SoundForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/FixedText.h"
#include "settings/SourceChannelGains.h"

TSoundForm* SoundForm = nullptr;

namespace {

constexpr const char* kInputNames[4] = {"1A", "1B", "2A", "2B"};
constexpr const char* kKindNames[3] = {"Tone", "Noise", "None"};
constexpr const char* kModeNames[2] = {"Freq", "Ampl"};

}  // namespace

TSoundForm::TSoundForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  // The loop indexes are captured by value because the handlers run long after the constructor has
  // returned. The composed names must match the resource, for example "ToneRadioButton1" and
  // "ToneRadioButton1Click" for c = 0, k = 0.
  for (int c = 0; c < 2; ++c) {
    const std::string n = std::to_string(c + 1);
    ChannelControls& ch = Channel[c];
    for (int k = 0; k < 3; ++k) {
      const std::string name = std::string(kKindNames[k]) + "RadioButton" + n;
      Bind(name + "Click",
           TNotifyEvent([this, c, k](TObject*) { KindClick(c, static_cast<Kind>(k)); }));
      BindComponent(name, ch.KindButton[k]);
    }
    for (int m = 0; m < 2; ++m) {
      const std::string name = std::string(kModeNames[m]) + "RadioButton" + n;
      Bind(name + "Click",
           TNotifyEvent([this, c, m](TObject*) { ModeClick(c, static_cast<Mode>(m)); }));
      BindComponent(name, ch.ModeButton[m]);
    }
    Bind("AmplUpDown" + n + "Click",
         TUDClickEvent([this, c](TObject*, TUDBtnType) { GainClick(c); }));
    Bind("Volume" + n + "TrackBarChange", TNotifyEvent([this, c](TObject*) { VolumeChange(c); }));
    BindComponent("AmplMemo" + n, ch.AmplMemo);
    BindComponent("AmplUpDown" + n, ch.AmplUpDown);
    BindComponent("Volume" + n + "TrackBar", ch.VolumeTrackBar);
  }
  for (int i = 0; i < 4; ++i) {
    const std::string n = kInputNames[i];
    InputControls& in = Input[i];
    Bind("FreqUpDown" + n + "Click",
         TUDClickEvent([this, i](TObject*, TUDBtnType) { FreqUpDownClick(i); }));
    Bind("Input" + n + "CheckBoxClick", TNotifyEvent([this, i](TObject*) { EnableClick(i); }));
    BindComponent("FreqMemo" + n, in.FreqMemo);
    BindComponent("FreqUpDown" + n, in.FreqUpDown);
    BindComponent("Input" + n + "CheckBox", in.Enable);
    // Input[i] owns the field object, so it stays alive with the window whose events use it. The
    // first lambda supplies the stored frequency as text, the second takes over a new value.
    in.Typed = std::make_unique<TypedFrequencyField>(
        this, in.FreqMemo,
        TypedFrequencyRange{1, 1000, "Frequency must be greater than 1 Hz and less than 1000 Hz",
                            clBlack},
        [i] { return WholeText(Settings.WaveOutFreq[i]); },
        [this, i](double value) {
          // Stored as typed: setting the up-down runs no handling, so a
          // typed fraction stays.
          Settings.WaveOutFreq[i] = static_cast<float>(value);
          Input[i].FreqMemo->Text = WholeText(value);
          Input[i].FreqUpDown->Position = TruncToInt(value);
        });
    BindTypedFrequencyField(this, "FreqMemo" + n, *in.Typed);
  }
  LoadFormResource("TSoundForm");
}

void TSoundForm::FormShow(TObject*) { Reload(); }

void TSoundForm::RefreshSettings() { Reload(); }

void TSoundForm::Reload() {
  // Tone is tested first, so it wins if both flags are 1; with neither set the channel shows None.
  // KindClick then rewrites all three flags to agree.
  for (int c = 0; c < 2; ++c)
    KindClick(c, Settings.WaveOutTone[c] == 1    ? ToneKind
                 : Settings.WaveOutNoise[c] == 1 ? NoiseKind
                                                 : NoneKind);
  for (int c = 0; c < 2; ++c)
    ModeClick(c, Settings.WaveOutFreqMode[c] == 1 ? FrequencyMode : AmplitudeMode);
  for (int i = 0; i < 4; ++i) {
    // The box is set first because EnableClick stores whatever the box shows; the other order
    // would overwrite the stored switch with the old state.
    Input[i].Enable->Checked = Settings.WaveOutInputEnable[i] == 1;
    EnableClick(i);
  }
  for (int i = 0; i < 4; ++i) {
    Input[i].FreqUpDown->Position = TruncToInt(Settings.WaveOutFreq[i]);
    // Called directly because setting the position runs no handler. It also stores the position
    // back, so the frequency is a whole number of hertz after a reload.
    FreqUpDownClick(i);
  }
  for (int c = 0; c < 2; ++c) {
    Channel[c].AmplUpDown->Position = Settings.WaveOutGainDb[c];
    GainClick(c);
  }
  for (int c = 0; c < 2; ++c) {
    // The track bar counts in tens: a stored volume of 50 becomes position 5, and VolumeChange
    // turns 5 back into 50.
    Channel[c].VolumeTrackBar->Position = TruncToInt(Settings.WaveOutVolume[c] * 0.1f);
    VolumeChange(c);
  }
}

// Keeps the three kinds exclusive in both places: one button is checked and exactly one of the
// three flags is 1.
void TSoundForm::KindClick(int c, Kind kind) {
  for (int k = 0; k < 3; ++k) Channel[c].KindButton[k]->Checked = k == kind;
  Settings.WaveOutTone[c] = kind == ToneKind ? 1 : 0;
  Settings.WaveOutNoise[c] = kind == NoiseKind ? 1 : 0;
  Settings.WaveOutNone[c] = kind == NoneKind ? 1 : 0;
}

// Same scheme for the two modes, so the frequency and amplitude flags are always opposite after a
// call.
void TSoundForm::ModeClick(int c, Mode mode) {
  for (int m = 0; m < 2; ++m) Channel[c].ModeButton[m]->Checked = m == mode;
  Settings.WaveOutFreqMode[c] = mode == FrequencyMode ? 1 : 0;
  Settings.WaveOutAmplMode[c] = mode == AmplitudeMode ? 1 : 0;
}

// The position is read once, so the stored decibels, the linear factor and the text agree. At 20
// dB the factor is 10.
void TSoundForm::GainClick(int c) {
  const int dB = Channel[c].AmplUpDown->Position;
  Settings.WaveOutGainDb[c] = dB;
  Settings.WaveOutGain[c] = DecibelGainFactor(dB);
  Channel[c].AmplMemo->Text = std::to_string(dB);
}

void TSoundForm::VolumeChange(int c) {
  Settings.WaveOutVolume[c] =
      static_cast<float>(static_cast<int>(Channel[c].VolumeTrackBar->Position) * 10);
}

// Replaces any typed fraction with the up-down's whole hertz. The colour is set back to the black
// that the typed field was also given.
void TSoundForm::FreqUpDownClick(int i) {
  const int hz = Input[i].FreqUpDown->Position;
  Settings.WaveOutFreq[i] = static_cast<float>(hz);
  Input[i].FreqMemo->Text = std::to_string(hz);
  Input[i].FreqMemo->Font->Color = clBlack;
}

void TSoundForm::EnableClick(int i) {
  Settings.WaveOutInputEnable[i] = Input[i].Enable->Checked ? 1 : 0;
}
