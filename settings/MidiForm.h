// The settings window of the MIDIOut block: four voices (1A, 1B, 2A, 2B)
// with instrument, base note, gain, mode and enable, and one volume. It also
// (re)opens the MIDI output, sends the voices' program changes and plays a
// preview of a new note.
#pragma once

#include <array>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

class TMemo;
class TCheckBox;
class TTrackBar;

class TMidiForm : public TForm {
 public:
  explicit TMidiForm(TComponent* Owner);

  // Show and the refresh after a design load reload the same way.
  void FormShow(TObject* Sender);
  void RefreshSettings();
  // The user's close stops the run's MIDI notes.
  void FormClose(TObject* Sender, TCloseAction& Action);

  // Handlers of voice v (0..3 for 1A, 1B, 2A, 2B); the resource's named
  // handlers forward to them.
  void InstrumentClick(int v);
  void NoteClick(int v);
  void GainClick(int v);
  void AmplitudeBoxClick(int v);
  void FrequencyBoxClick(int v);
  void EnableClick(int v);
  void ToneVolumeChange(TObject* Sender);

  struct VoiceControls {
    TMemo* InstrMemo = nullptr;
    TUpDown* InstrUpDown = nullptr;
    TMemo* NoteMemo = nullptr;
    TUpDown* NoteUpDown = nullptr;
    TMemo* VolumeMemo = nullptr;
    TUpDown* VolumeUpDown = nullptr;
    TCheckBox* AmplChkBox = nullptr;
    TCheckBox* FreqChkBox = nullptr;
    TCheckBox* EnableChkBox = nullptr;
  };
  std::array<VoiceControls, 4> Voice;
  TTrackBar* ToneVolume = nullptr;

 private:
  void Reload();
};

extern TMidiForm* MidiForm;
