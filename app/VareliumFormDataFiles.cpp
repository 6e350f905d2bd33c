// The main window's data-file commands: "File" > "Save Data" / "Load Data"
// run their dialogs here; the panel's logic and the files are the engine's
// (engine/DataFileRecorder.h). The window shows the panel's mode in the
// buttons' font colours and its time in the session counter.
#include "app/VareliumForm.h"
#include "engine/DataFileRecorder.h"
#include "platform/components/AbCounters.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

void TVareliumForm::SaveData1Click(TObject* Sender) {
  if (!BeginSaveData()) return;
  if (!SaveDataDialog->Execute()) return;
  OpenRecordFile(platform::hostPath(SaveDataDialog->FileName));
}

void TVareliumForm::LoadDataClick(TObject* Sender) {
  BeginLoadData();
  if (!OpenDataDialog->Execute()) return;
  OpenPlayFile(platform::hostPath(OpenDataDialog->FileName));
}

void TVareliumForm::RecordBtnClick(TObject* Sender) { RecordDataFile(); }

void TVareliumForm::PlayBtnClick(TObject* Sender) { PlayDataFile(); }

void TVareliumForm::PauseBtnClick(TObject* Sender) { PauseDataFile(); }

void TVareliumForm::FileStopBtnClick(TObject* Sender) { StopDataFiles(); }

void TVareliumForm::CloseDataFiles() { ::CloseDataFiles(); }

void TVareliumForm::ShowDataFileMode(DataFileMode mode) {
  const TColor active = mode == DataFileMode::Stop ? clRed : clFuchsia;
  auto colour = [&](TButton* button, DataFileMode of) {
    button->Font->Color = mode == of ? active : clBlue;
  };
  colour(RecordBtn, DataFileMode::Record);
  colour(PlayBtn, DataFileMode::Play);
  colour(PauseBtn, DataFileMode::Pause);
  colour(FileStopBtn, DataFileMode::Stop);
}

void TVareliumForm::SetDataFileCounting(bool counting) { AbOpHourCounter1->SetCount(counting); }

void TVareliumForm::ZeroDataFileCounter() { AbOpHourCounter1->SetTime(0, 0, 0); }
