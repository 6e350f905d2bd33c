/*
 * Couples the window's controls to the stored settings of four MIDI voices and to the MIDI output.
 * A handler reads its control and writes the setting; those with a memo refresh its text, and the
 * instrument and note handlers also send to the output. Reload goes the other way: it puts stored
 * values into the controls and then calls the same handlers, so texts and derived gain factors
 * follow a new design. The output has to be open before a handler sends, which is why Reload opens
 * it first.
 */
#include "settings/MidiForm.h"

#include <string>

#include "dsp/NumericConvert.h"
#include "engine/MidiOutput.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/MidiInstrumentNames.h"
#include "settings/SourceChannelGains.h"

TMidiForm* MidiForm = nullptr;

namespace {

constexpr const char* kVoiceNames[4] = {"1A", "1B", "2A", "2B"};
constexpr std::int32_t kFrequencyMode = 1;
constexpr std::int32_t kAmplitudeMode = 2;

}  // namespace

TMidiForm::TMidiForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(ToneVolumeChange);
  VARELIUM_BIND(ToneVolume);
  for (int v = 0; v < 4; ++v) {
    const std::string n = kVoiceNames[v];
    VoiceControls& voice = Voice[v];
    // Turns a handler that takes a voice number into a click event. Both v and handler are
    // captured by value, as the event runs long after this loop pass; InstrUpDown1AClick thus
    // calls InstrumentClick(0).
    const auto upDown = [this, v](void (TMidiForm::*handler)(int)) {
      return TUDClickEvent([this, v, handler](TObject*, TUDBtnType) { (this->*handler)(v); });
    };
    const auto box = [this, v](void (TMidiForm::*handler)(int)) {
      return TNotifyEvent([this, v, handler](TObject*) { (this->*handler)(v); });
    };
    Bind("InstrUpDown" + n + "Click", upDown(&TMidiForm::InstrumentClick));
    Bind("RightNoteUpDown" + n + "Click", upDown(&TMidiForm::NoteClick));
    Bind("VolumeUpDown" + n + "Click", upDown(&TMidiForm::GainClick));
    Bind("AmplChkBox" + n + "Click", box(&TMidiForm::AmplitudeBoxClick));
    Bind("FreqChkBox" + n + "Click", box(&TMidiForm::FrequencyBoxClick));
    Bind("MidiEnableChkBox" + n + "Click", box(&TMidiForm::EnableClick));
    BindComponent("InstrMemo" + n, voice.InstrMemo);
    BindComponent("InstrUpDown" + n, voice.InstrUpDown);
    BindComponent("NoteMemo" + n, voice.NoteMemo);
    BindComponent("RightNoteUpDown" + n, voice.NoteUpDown);
    BindComponent("VolumeMemo" + n, voice.VolumeMemo);
    BindComponent("VolumeUpDown" + n, voice.VolumeUpDown);
    BindComponent("AmplChkBox" + n, voice.AmplChkBox);
    BindComponent("FreqChkBox" + n, voice.FreqChkBox);
    BindComponent("MidiEnableChkBox" + n, voice.EnableChkBox);
  }
  LoadFormResource("TMidiForm");
}

void TMidiForm::FormShow(TObject*) { Reload(); }

void TMidiForm::RefreshSettings() { Reload(); }

void TMidiForm::FormClose(TObject*, TCloseAction&) { Settings.MIDIOutActive = 0; }

void TMidiForm::Reload() {
  OpenMidiOut(MidiOutHandle, Settings.MIDIOutDevice);
  for (int v = 0; v < 4; ++v) {
    Voice[v].InstrUpDown->Position = Settings.MIDIOutInstrument[v];
    InstrumentClick(v);
  }
  for (int v = 0; v < 4; ++v) {
    Voice[v].NoteUpDown->Position = Settings.MIDIOutNote[v];
    NoteClick(v);
  }
  for (int v = 0; v < 4; ++v) {
    Voice[v].VolumeUpDown->Position = Settings.MIDIOutGainDb[v];
    GainClick(v);
  }
  for (int v = 0; v < 4; ++v) {
    // The box pair ends opposite each other with the mode it shows.
    Voice[v].AmplChkBox->Checked = Settings.MIDIOutMode[v] == kAmplitudeMode;
    // A stored mode other than 2 counts as frequency: 0 leaves the amplitude box clear, checks
    // this one, and FrequencyBoxClick writes 1 back to the settings.
    Voice[v].FreqChkBox->Checked = !Voice[v].AmplChkBox->Checked;
    FrequencyBoxClick(v);
  }
  for (int v = 0; v < 4; ++v) {
    Voice[v].EnableChkBox->Checked = Settings.MIDIOutEnable[v] == 1;
    EnableClick(v);
  }
  // The bar works in steps of ten and the handler writes its position back: a stored 57 gives
  // position 5 and is stored again as 50.
  ToneVolume->Position = Settings.MIDIOutVolume / 10;
  ToneVolumeChange(ToneVolume);
}

void TMidiForm::InstrumentClick(int v) {
  const std::int32_t program = Voice[v].InstrUpDown->Position;
  Settings.MIDIOutInstrument[v] = program;
  Voice[v].InstrMemo->Text = MidiInstrumentName(program);
  MidiProgramChange(MidiOutHandle, Settings.MIDIOutChannel[v], program);
}

void TMidiForm::NoteClick(int v) {
  const std::int32_t note = Voice[v].NoteUpDown->Position;
  Settings.MIDIOutNote[v] = note;
  Voice[v].NoteMemo->Text = std::to_string(note);
  // The output is closed and opened anew for the preview, so the voice's program is sent again
  // before its note.
  CloseMidiOut(MidiOutHandle);
  OpenMidiOut(MidiOutHandle, Settings.MIDIOutDevice);
  MidiProgramChange(MidiOutHandle, Settings.MIDIOutChannel[v], Settings.MIDIOutInstrument[v]);
  // A gain above about +42 dB gives a factor that does not fit a MIDI data
  // byte: the routine holds the velocity to 127.
  MidiNoteOn(MidiOutHandle, Settings.MIDIOutChannel[v], note,
             TruncToInt(Derived.MidiGainFactor[v]));
}

void TMidiForm::GainClick(int v) {
  const int dB = Voice[v].VolumeUpDown->Position;
  Settings.MIDIOutGainDb[v] = dB;
  // NoteClick uses this factor itself as the preview's velocity, so +40 dB plays at about 100.
  Derived.MidiGainFactor[v] = DecibelGainFactor(dB);
  Voice[v].VolumeMemo->Text = std::to_string(dB);
}

void TMidiForm::AmplitudeBoxClick(int v) {
  const bool amplitude = Voice[v].AmplChkBox->Checked;
  Settings.MIDIOutMode[v] = amplitude ? kAmplitudeMode : kFrequencyMode;
  // Clearing one box checks the other, so the voice keeps a mode. Should this assignment raise the
  // other box's click, that handler arrives at the same mode and sets this box to the value it
  // already has, so it ends there.
  Voice[v].FreqChkBox->Checked = !amplitude;
}

void TMidiForm::FrequencyBoxClick(int v) {
  const bool frequency = Voice[v].FreqChkBox->Checked;
  Settings.MIDIOutMode[v] = frequency ? kFrequencyMode : kAmplitudeMode;
  Voice[v].AmplChkBox->Checked = !frequency;
}

void TMidiForm::EnableClick(int v) {
  Settings.MIDIOutEnable[v] = Voice[v].EnableChkBox->Checked ? 1 : 0;
}

void TMidiForm::ToneVolumeChange(TObject*) {
  Settings.MIDIOutVolume = static_cast<int>(ToneVolume->Position) * 10;
}
