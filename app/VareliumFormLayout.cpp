// The main window's layout operations: capturing and restoring where the
// blocks and the program's windows are, and clearing the canvas of blocks.
// The windows are found through the window registry by their layout entry.
#include "app/CallLog.h"
#include "app/VareliumForm.h"
#include "app/WindowRegistry.h"
#include "design/DesignForm.h"
#include "design/WindowLayout.h"

namespace {

TForm* ProgramWindow(const LayoutWindowEntry& entry) { return WindowAtLayoutIndex(entry.Index); }

}  // namespace

void TVareliumForm::CaptureLayout() {
  app::LogCall("CaptureLayout");
  CaptureLayoutTables(*DesignForm, ProgramWindow);
}

void TVareliumForm::RestoreLayout() {
  app::LogCall("RestoreLayout");
  RestoreLayoutTables(*DesignForm, ProgramWindow);
}

void TVareliumForm::HideAllBlocks() {
  app::LogCall("HideAllBlocks");
  HideAllBlockParts(*DesignForm);
}
