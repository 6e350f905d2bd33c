// Operations of the main window that later work fills in: the data files.
// Until then each records its call in the stand-in log (StageLog) and does
// nothing else, so the sequences that call them (start-up, shutdown, the
// commands) can be checked already.
#include "app/VareliumForm.h"
#include "engine/StagesCallLog.h"

namespace {

void Record(const char* name) { RecordStage(name); }

}  // namespace

// --- Data files ("File" > "Load Data" / "Save Data" and the File buttons).
void TVareliumForm::LoadDataClick(TObject* Sender) { Record("LoadDataClick"); }
void TVareliumForm::SaveData1Click(TObject* Sender) { Record("SaveData1Click"); }
void TVareliumForm::RecordBtnClick(TObject* Sender) { Record("RecordBtnClick"); }
void TVareliumForm::PlayBtnClick(TObject* Sender) { Record("PlayBtnClick"); }
void TVareliumForm::FileStopBtnClick(TObject* Sender) { Record("FileStopBtnClick"); }
void TVareliumForm::PauseBtnClick(TObject* Sender) { Record("PauseBtnClick"); }
void TVareliumForm::CloseDataFiles() { Record("CloseDataFiles"); }

