// The "Design" menu's New, Load Design and Save Design, the start-up load and
// the exit save of the design file, and the relink that follows every read
// and New: the settings windows re-read the store and the terminal table's
// pointers are derived again from its terminal numbers.
#include <string>

#include "app/CallLog.h"
#include "app/VareliumForm.h"
#include "design/DesignCommands.h"
#include "model/DesignFile.h"
#include "design/DesignForm.h"
#include "model/SettingsStore.h"
#include "displays/BarsForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/SourceBuffers.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Dialogs.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/CompareForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"

namespace {

constexpr const char* kOpenFailed = "Could not open the Design file";

constexpr SourceStageBuffers kSourceStageBuffers{SourceChannelBuffer, MuxChannelBuffer};

}  // namespace

void TVareliumForm::LoadDesign1Click(TObject* Sender) {
  StopBtnClick(Sender);
  Sleep(200);
  DesignForm->BuildTerminalShapeTable();
  if (!OpenConfigDialog->Execute()) return;
  // The whole file is in hand before the old design is touched.
  const auto image = ReadDesignFileBytes(platform::hostPath(OpenConfigDialog->FileName));
  if (!image) {
    ShowMessageBox(kOpenFailed, "File Open Error Message");
    return;
  }
  WireErasePass(*DesignForm);
  Settings.SourcePresent = 0;
  const int resets = ReadDesignImage(image->data(), image->size());
  AddStatusLine("Design file retrieved");
  if (resets != 0) AddStatusLine(ResetValuesStatusLine(resets).c_str());
  HideAllBlocks();
  RestoreLayout();
  RelinkDesign();
  DesignForm->RedrawAllWires();
  DesignForm->RedrawAllWires();
  DesignForm->Repaint();
  ConfigureSourceFilters();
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
  app::LogCall(std::string("LoadDesignFile ") + path);
  const DesignReadResult result = LoadOrCreateDesignFile(platform::hostPath(path));
  if (result.Status == DesignReadStatus::Unreadable) {
    AddStatusLine(kUnreadableStartupDesignLine);
  } else if (result.ResetCount != 0) {
    AddStatusLine(ResetValuesStatusLine(result.ResetCount).c_str());
  }
}

void TVareliumForm::SaveDesignFile(const char* path) {
  app::LogCall(std::string("SaveDesignFile ") + path);
  WriteDesignFile(platform::hostPath(path));
}

void TVareliumForm::RelinkDesign() {
  app::LogCall("RelinkDesign");
  const std::int32_t source = Settings.SourceType;
  if (source >= 7 && source <= 9) MuxSourceForm->RefreshSettings();
  if (source >= 1 && source <= 6) SourceForm->RefreshSettings();
  if (source == 10) TestGenForm->RefreshSettings();
  LPForm->RefreshSettings();
  BPForm->RefreshSettings();
  RewardForm->RefreshSettings();
  SuppressForm->RefreshSettings();
  TimeLineForm1->RefreshSettings();
  TimeLineForm2->RefreshSettings();
  SpectrumForm1->RefreshSettings();
  SpectrumForm2->RefreshSettings();
  SpectrumForm3->RefreshSettings();
  SpectrumForm4->RefreshSettings();
  WaterfallForm1->RefreshSettings();
  WaterfallForm2->RefreshSettings();
  WaterfallForm3->RefreshSettings();
  WaterfallForm4->RefreshSettings();
  BarsForm1->RefreshSettings();
  BarsForm2->RefreshSettings();
  BarsForm3->RefreshSettings();
  BarsForm4->RefreshSettings();
  GraphForm->RefreshSettings();
  CompareForm->RefreshSettings();
  SoundForm->RefreshSettings();
  MidiForm->RefreshSettings();
  AvgForm->RefreshSettings();
  RelinkTerminalTable(kSourceStageBuffers);
}
