#include "app/ProgramStart.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/VareliumForm.h"
#include "app/WindowRegistry.h"
#include "model/ProgramPaths.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/EndSignals.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"
#include "resources/FormResources.h"
#include "resources/HelpGuide.h"

namespace {
// The program's title, shown on message boxes without a caption of their own.
constexpr const char* kProgramTitle = "Varelium";
// The program's own folder: its start-up design, help file and the first
// folder its file dialogs open in.
constexpr const char* kProgramFolder = "C:\\Varelium";
// The file in the program's folder whose lock marks the running program
// that owns the folder and its start-up design.
constexpr const char* kProgramLockFile = "Varelium.lock";
}  // namespace

platform::ProgramFileInstall InstallHelpGuide() {
  return platform::installProgramFile(kHelpFilePath, HelpGuideText());
}

bool InitializeProgram() {
  Application->Initialize();
  Application->Title = kProgramTitle;
  platform::createProgramFolder(kProgramFolder);
  // A second program on the same folder would save its design over the
  // first one's at exit: it says so and ends before it reads or writes.
  int lockError = 0;
  switch (platform::claimProgramFolder(kProgramLockFile, &lockError)) {
    case platform::FolderClaim::Taken:
      break;
    case platform::FolderClaim::HeldByOther: {
      const std::string text =
          "Varelium is already running with the folder " + platform::programFolder();
      // Said first on stderr: a launcher, a script or a session restore
      // started it, and no one may be there to answer the box.
      std::fprintf(stderr, "varelium: %s\n", text.c_str());
      std::fflush(stderr);
      Application->MessageBox(text.c_str(), kProgramTitle, MB_OK);
      return false;
    }
    case platform::FolderClaim::NoLock: {
      // Said before the design can be changed; the exit save goes beside.
      const std::string text = "Varelium could not lock the folder " + platform::programFolder() +
                               " (" + std::strerror(lockError) +
                               "), so another Varelium may be using it. The design will be "
                               "saved beside its Design file at exit, not over it.";
      Application->MessageBox(text.c_str(), kProgramTitle, MB_OK);
      break;
    }
  }
  // The guide goes where an installer would have put it; when it cannot be
  // written, the Help command says where.
  InstallHelpGuide();
  // A logout, a shutdown or `kill` ends the program as "File" > "Exit"
  // does, without asking anyone anything; before the windows exist there is
  // nothing to save.
  HandleEndSignals([](int) {
    if (VareliumForm != nullptr) VareliumForm->Close();
  });
  RegisterStandardClasses();
  RegisterComponentsClasses();
  RegisterFormResources();
  return true;
}

void CreateProgramWindows() { CreateRegisteredWindows(); }

int RunProgram() {
  try {
    // A start that was refused tells a launcher or a script so.
    if (!InitializeProgram()) return 1;
    CreateProgramWindows();
    Sleep(500);
    Application->Run();
  } catch (...) {
    Application->HandleException(nullptr);
    return 1;
  }
  return ProgramExitStatus();
}

int ProgramExitStatus() {
  return VareliumForm != nullptr && VareliumForm->ExitSaveFailed() ? 1 : 0;
}
