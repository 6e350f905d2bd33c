// The "Design" menu's New, Load Design and Save Design, the start-up load and
// the exit save of the design file, and the relink that follows every read
// and New: the settings windows re-read the store and the terminal table's
// pointers are derived again from its terminal numbers.
#include <string>

#include "app/VareliumForm.h"
#include "app/WindowRegistry.h"
#include "design/DesignCommands.h"
#include "design/DesignForm.h"
#include "engine/SourceBuffers.h"
#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Dialogs.h"

namespace {

constexpr const char* kOpenFailed = "Could not open the Design file";
constexpr const char* kNotADesignFile = "The file is not a Design file";

}  // namespace

void TVareliumForm::LoadDesign1Click(TObject* Sender) {
  StopBtnClick(Sender);
  Sleep(200);
  DesignForm->BuildTerminalShapeTable();
  if (!OpenConfigDialog->Execute()) return;
  // The whole file is in hand and checked before the old design is touched:
  // a file shorter than a design, or with any value out of range, is no
  // design, and the design on the canvas stays as it is.
  const auto image = ReadDesignFileBytes(platform::hostPath(OpenConfigDialog->FileName));
  if (!image) {
    ShowMessageBox(kOpenFailed, "File Open Error Message");
    return;
  }
  if (image->size() < DesignFileSize || CountOutOfRangeValues(image->data(), image->size()) != 0) {
    ShowMessageBox(kNotADesignFile, "File Open Error Message");
    return;
  }
  WireErasePass(*DesignForm);
  Settings.SourcePresent = 0;
  ReadDesignImage(image->data(), image->size());
  AddStatusLine("Design file retrieved");
  ApplyReadDesign();
  DesignForm->Repaint();
}

void TVareliumForm::SaveDesign1Click(TObject* Sender) {
  if (NMUDP1.Active) NMUDP1.Active = false;
  StopBtnClick(Sender);
  CaptureLayout();
  if (!SaveConfigDialog->Execute()) return;
  if (!WriteDesignFile(platform::hostPath(SaveConfigDialog->FileName))) {
    ShowMessageBox(kOpenFailed, "File Error Message");
    return;
  }
  AddStatusLine("Design settings saved");
}

void TVareliumForm::New1Click(TObject* Sender) {
  StopBtnClick(Sender);
  TcpClient1.Disconnect();
  TCP_Server.Close();
  if (NMUDP1.Active) NMUDP1.Active = false;
  WireErasePass(*DesignForm);
  Settings.SourcePresent = 0;
  HideAllBlocks();
  DesignForm->BuildTerminalShapeTable();
  RestoreLayout();
  RelinkDesign();
  DesignForm->RedrawAllWires();
  DesignForm->RedrawAllWires();
}

void TVareliumForm::LoadDesignFile(const char* path) {
  const DesignReadResult result = LoadOrCreateDesignFile(platform::hostPath(path));
  startupDesignUnreadable_ = result.Status == DesignReadStatus::Unreadable;
  if (startupDesignUnreadable_) {
    AddStatusLine(kUnreadableStartupDesignLine);
    return;
  }
  if (result.Short) AddStatusLine(kShortStartupDesignLine);
  if (result.ResetCount != 0) AddStatusLine(ResetValuesStatusLine(result.ResetCount).c_str());
}

bool TVareliumForm::SaveDesignFile(const char* path, int* error) {
  return WriteDesignFile(platform::hostPath(path), error);
}

void TVareliumForm::DropWiresToAbsentBlocks() {
  const std::string line = DroppedWiresStatusLine(::DropWiresToAbsentBlocks(*DesignForm));
  if (!line.empty()) AddStatusLine(line.c_str());
}

void TVareliumForm::ApplyReadDesign() {
  HideAllBlocks();
  RestoreLayout();
  DropWiresToAbsentBlocks();
  RelinkDesign();
  // Two passes of the inverting pen leave the canvas as it was.
  DesignForm->RedrawAllWires();
  DesignForm->RedrawAllWires();
  ConfigureSourceFilters();
}

void TVareliumForm::RelinkDesign() {
  RefreshRegisteredWindows(Settings.SourceType);
  ApplyStoredNetworkSettings();
  RelinkTerminalTable(WireSourceOutputs);
}
