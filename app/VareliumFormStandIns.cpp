// Operations of the main window that later work fills in: the data files
// and MIDI output. Until then each records its call in the stand-in log
// (StageLog) and does nothing else, so the sequences that call
// them (start-up, shutdown, the commands) can be checked already.
#include "app/VareliumForm.h"
#include "engine/StagesCallLog.h"

namespace {

void Record(const char* name) { RecordStage(name); }

// A MIDI message with its channel (or device) and its two data values.
void RecordMidi(const char* name, int channel, int first = 0, int second = 0) {
  StageLog.Record({.Name = name, .Instance = channel, .Mode = first, .BlockSize = second});
}

}  // namespace

// --- Data files ("File" > "Load Data" / "Save Data" and the File buttons).
void TVareliumForm::LoadDataClick(TObject* Sender) { Record("LoadDataClick"); }
void TVareliumForm::SaveData1Click(TObject* Sender) { Record("SaveData1Click"); }
void TVareliumForm::RecordBtnClick(TObject* Sender) { Record("RecordBtnClick"); }
void TVareliumForm::PlayBtnClick(TObject* Sender) { Record("PlayBtnClick"); }
void TVareliumForm::FileStopBtnClick(TObject* Sender) { Record("FileStopBtnClick"); }
void TVareliumForm::PauseBtnClick(TObject* Sender) { Record("PauseBtnClick"); }
void TVareliumForm::CloseDataFiles() { Record("CloseDataFiles"); }

// --- MIDI output.
int TVareliumForm::OpenMidiOut(void*& handle, int device) {
  RecordMidi("OpenMidiOut", device);
  return 0;
}
void TVareliumForm::MidiProgramChange(void*& handle, int channel, int program) {
  RecordMidi("MidiProgramChange", channel, program);
}
void TVareliumForm::MidiNoteOn(void*& handle, int channel, int note, int velocity) {
  RecordMidi("MidiNoteOn", channel, note, velocity);
}
void TVareliumForm::MidiNoteOff(void*& handle, int channel, int note, int velocity) {
  RecordMidi("MidiNoteOff", channel, note, velocity);
}
