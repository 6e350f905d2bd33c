// The main window's layout operations: capturing and restoring where the
// blocks and the program's windows are, and clearing the canvas of blocks.
// The windows are found through the window registry by their layout entry.
#include "app/VareliumForm.h"
#include "app/WindowRegistry.h"
#include "design/DesignForm.h"
#include "design/WindowLayout.h"

namespace {

TForm* ProgramWindow(const LayoutWindowEntry& entry) { return WindowAtLayoutIndex(entry.Index); }

}  // namespace

void TVareliumForm::CaptureLayout() { CaptureLayoutTables(*DesignForm, ProgramWindow); }

void TVareliumForm::RestoreLayout() { RestoreLayoutTables(*DesignForm, ProgramWindow); }

void TVareliumForm::HideAllBlocks() { HideAllBlockParts(*DesignForm); }
