// The Insert menu's command and the main window's part in the design
// canvas's commands. Every Insert item's handler forwards to InsertBlock with
// its block; the canvas's Properties and Delete reach the main window's STOP
// and the program's windows through the same host.
#include "app/VareliumForm.h"
#include "app/WindowRegistry.h"
#include "blocks/BlockCommandHost.h"
#include "blocks/BlockCommands.h"
#include "blocks/CanvasHandlers.h"
#include "design/DesignForm.h"
#include "engine/NetworkPackets.h"
#include "engine/SourceBuffers.h"

namespace {

class MainWindowBlockHost : public BlockCommandHost {
 public:
  void StopBtnClick(TObject* Sender) override {
    if (VareliumForm != nullptr) VareliumForm->StopBtnClick(Sender);
  }

  TForm* BlockWindowForm(BlockWindow window) override { return PropertiesWindow(window); }

  void ConfigureSourceFilters() override {
    if (VareliumForm != nullptr) VareliumForm->ConfigureSourceFilters();
  }
  void DesignBlockFilters() override {
    if (VareliumForm != nullptr) VareliumForm->DesignBlockFilters();
  }
  void DisconnectTcpInput() override {
    if (VareliumForm != nullptr) VareliumForm->TcpClient1.Disconnect();
  }
  void PrepareTcpPacketHeader() override { ::PrepareTcpPacketHeader(); }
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
