#include "app/ProgramStart.h"

#include "app/WindowRegistry.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "resources/FormResources.h"

void InitializeProgram() {
  Application->Initialize();
  platform::createProgramFolder();
  RegisterStandardClasses();
  RegisterComponentsClasses();
  RegisterFormResources();
}

void CreateProgramWindows() {
  CreateRegisteredWindows();
  InstallRegisteredFeeds();
}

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
