#include "app/ProgramStart.h"

#include "app/WindowRegistry.h"
#include "model/ProgramPaths.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "resources/FormResources.h"
#include "resources/HelpGuide.h"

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
  // The guide goes where an installer would have put it; when it cannot be
  // written, the Help command says that it could not open it.
  platform::installProgramFile(kHelpFilePath, HelpGuideText());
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
