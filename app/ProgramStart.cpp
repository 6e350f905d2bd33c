#include "app/ProgramStart.h"

#include "app/WindowRegistry.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "resources/FormResources.h"

namespace {
// The program's title, shown on message boxes without a caption of their own.
constexpr const char* kProgramTitle = "Varelium";
// The program's own folder: its start-up design, help file and the first
// folder its file dialogs open in.
constexpr const char* kProgramFolder = "C:\\Varelium";
}  // namespace

void InitializeProgram() {
  Application->Initialize();
  Application->Title = kProgramTitle;
  platform::createProgramFolder(kProgramFolder);
  RegisterStandardClasses();
  RegisterComponentsClasses();
  RegisterFormResources();
}

void CreateProgramWindows() { CreateRegisteredWindows(); }

int RunProgram() {
  try {
    InitializeProgram();
    CreateProgramWindows();
    Sleep(500);
    Application->Run();
  } catch (...) {
    Application->HandleException(nullptr);
  }
  return 0;
}
