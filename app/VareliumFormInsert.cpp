// The Insert menu's command and the main window's part in the design
// canvas's commands. Every Insert item's handler forwards to InsertBlock with
// its block; the canvas's Properties and Delete reach the main window's STOP
// and the program's windows through the same host.
#include "app/VareliumForm.h"
#include "blocks/BlockCommandHost.h"
#include "blocks/BlockCommands.h"
#include "blocks/CanvasHandlers.h"
#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/SourceBuffers.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/CompareForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/EMGSourceForm.h"
#include "settings/EyeCursorForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"
#include "settings/VoiceCursorForm.h"

namespace {

class MainWindowBlockHost : public BlockCommandHost {
 public:
  void StopBtnClick(TObject* Sender) override {
    if (VareliumForm != nullptr) VareliumForm->StopBtnClick(Sender);
  }

  TForm* BlockWindowForm(BlockWindow window) override {
    switch (window) {
      case BlockWindow::None:
        return nullptr;
      case BlockWindow::SourceForm:
        return SourceForm;
      case BlockWindow::MuxSourceForm:
        return MuxSourceForm;
      case BlockWindow::TestGenForm:
        return TestGenForm;
      case BlockWindow::EMGSourceForm:
        return EMGSourceForm;
      case BlockWindow::LPForm:
        return LPForm;
      case BlockWindow::BPForm:
        return BPForm;
      case BlockWindow::RewardForm:
        return RewardForm;
      case BlockWindow::SuppressForm:
        return SuppressForm;
      case BlockWindow::AvgForm:
        return AvgForm;
      case BlockWindow::CompareForm:
        return CompareForm;
      case BlockWindow::SpectrumForm1:
        return SpectrumForm1;
      case BlockWindow::SpectrumForm2:
        return SpectrumForm2;
      case BlockWindow::SpectrumForm3:
        return SpectrumForm3;
      case BlockWindow::SpectrumForm4:
        return SpectrumForm4;
      case BlockWindow::TimeLineForm1:
        return TimeLineForm1;
      case BlockWindow::TimeLineForm2:
        return TimeLineForm2;
      case BlockWindow::WaterfallForm1:
        return WaterfallForm1;
      case BlockWindow::WaterfallForm2:
        return WaterfallForm2;
      case BlockWindow::WaterfallForm3:
        return WaterfallForm3;
      case BlockWindow::WaterfallForm4:
        return WaterfallForm4;
      case BlockWindow::BarsForm1:
        return BarsForm1;
      case BlockWindow::BarsForm2:
        return BarsForm2;
      case BlockWindow::BarsForm3:
        return BarsForm3;
      case BlockWindow::BarsForm4:
        return BarsForm4;
      case BlockWindow::MidiForm:
        return MidiForm;
      case BlockWindow::SoundForm:
        return SoundForm;
      case BlockWindow::EyeCursorForm:
        return EyeCursorForm;
      case BlockWindow::EEGCursorForm:
        return EEGCursorForm;
      case BlockWindow::GraphForm:
        return GraphForm;
      case BlockWindow::FreqCntrForm1:
        return FreqCntrForm1;
      case BlockWindow::FreqCntrForm2:
        return FreqCntrForm2;
      case BlockWindow::NeuroServerForm:
        return NeuroServerForm;
      case BlockWindow::VoiceCursorForm:
        return VoiceCursorForm;
    }
    return nullptr;
  }

  void ConfigureSourceFilters() override {
    if (VareliumForm != nullptr) VareliumForm->ConfigureSourceFilters();
  }
  void DesignBlockFilters() override {
    if (VareliumForm != nullptr) VareliumForm->DesignBlockFilters();
  }
  void DisconnectTcpInput() override {
    if (VareliumForm != nullptr) VareliumForm->TcpClient1.Disconnect();
  }
  float* SourceChannelBuffer(int n) override { return ::SourceChannelBuffer(n); }
  float* MuxChannelBuffer(int n) override { return ::MuxChannelBuffer(n); }
  // The TCP output packet is not there yet.
  void PrepareTcpPacketHeader() override {}
};

MainWindowBlockHost& Host() {
  static MainWindowBlockHost host;
  return host;
}

// The canvas's blocks answer the mouse from the program's start: installed
// with the main window's commands, which every program that has a main
// window links.
const bool kCanvasHandlersInstalled = [] {
  InstallBlockCanvasHandlers(Host());
  return true;
}();

}  // namespace

void TVareliumForm::InsertBlock(BlockId block, TObject* Sender) {
  if (DesignForm != nullptr) InsertCommand(*DesignForm, block, Host(), Sender);
}
