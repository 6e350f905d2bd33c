// The main window's own commands: the run buttons and their menu items,
// showing the canvas, the session clock, copying and saving the window's
// image, the volume control, the help file, the Windows variant and About.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "design/DesignForm.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "model/SettingsStore.h"
#include "platform/components/AbCounters.h"
#include "platform/components/AbSwitches.h"
#include "platform/shell/drive_paths.h"
#include "platform/shell/os_version.h"
#include "platform/shell/shell_execute.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ProgramEnd.h"
#include "platform/vcl/StdCtrls.h"

// ---------------------------------------------------------------------------
// The run.
// ---------------------------------------------------------------------------

void TVareliumForm::StartBtnClick(TObject* Sender) { StartRun(); }

void TVareliumForm::StopBtnClick(TObject* Sender) { StopRun(); }

void TVareliumForm::ClrMsgBtnClick(TObject* Sender) { MsgList->Items->Clear(); }

void TVareliumForm::Run1Click(TObject* Sender) { StartRun(); }

void TVareliumForm::Stop1Click(TObject* Sender) { StopRun(); }

void TVareliumForm::TimeOutTimerTimer(TObject* Sender) { CaptureWaitTimedOut(); }

// ---------------------------------------------------------------------------
// "Design" > "Show Design".
// ---------------------------------------------------------------------------

void TVareliumForm::ShowDesign1Click(TObject* Sender) { DesignForm->Visible = true; }

// ---------------------------------------------------------------------------
// Session clock: the counter runs while "Start" is on; "Reset" acts as a push
// button that stops and zeroes the clock and turns "Start" off.
// ---------------------------------------------------------------------------

void TVareliumForm::StopAndZeroSessionClock() {
  AbOpHourCounter1->SetCount(false);
  AbOpHourCounter1->SetTime(0, 0, 0);
}

void TVareliumForm::AbSessionStartSwClick(TObject* Sender) {
  AbOpHourCounter1->SetCount(AbSessionStartSw->Checked);
}

void TVareliumForm::AbSessionResetSwMouseDown(TObject* Sender, TMouseButton Button,
                                              TShiftState Shift, int X, int Y) {
  StopAndZeroSessionClock();
}

void TVareliumForm::AbSessionResetSwClick(TObject* Sender) {
  if (!AbSessionResetSw->Checked) return;
  AbSessionStartSw->SetChecked(false);
  StopAndZeroSessionClock();
}

void TVareliumForm::AbSessionResetSwMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                            int X, int Y) {
  AbSessionResetSw->SetChecked(false);
}

// ---------------------------------------------------------------------------
// "File" > "Copy Form" / "Save Form": the window's image, taken before a run
// in progress is stopped; the run is started again afterwards (the new run
// goes on inside this command until it is stopped).
// ---------------------------------------------------------------------------

// Takes the window's image, stops a run that is going, hands the image to
// `use` and starts a run again when one was stopped. An exception from `use`
// (a clipboard or file error, which the application shows) ends the command
// there and the run stays stopped; the image is freed either way.
void TVareliumForm::WithFormImage(TObject* Sender, const std::function<void(TBitmap*)>& use) {
  std::unique_ptr<TBitmap> image(GetFormImage());
  bool runStopped = false;
  if (RunState.EngineRunning == 1) {
    StopBtnClick(Sender);
    runStopped = true;
  }
  use(image.get());
  image.reset();
  if (runStopped) StartBtnClick(Sender);
}

void TVareliumForm::CopyForm1Click(TObject* Sender) {
  WithFormImage(Sender, [](TBitmap* image) { Clipboard()->Assign(image); });
}

void TVareliumForm::SaveForm1Click(TObject* Sender) {
  WithFormImage(Sender, [this](TBitmap* image) {
    if (SaveGraphicsDialog->Execute()) image->SaveToFile(SaveGraphicsDialog->FileName);
  });
}

// ---------------------------------------------------------------------------
// "File" > "Volume Control" and "Help" > "Help Menu": opened through the
// shell, which starts the desktop's volume control for the Windows mixer
// program and opens the guide with the desktop's opener.
// ---------------------------------------------------------------------------

bool TVareliumForm::OpenWithShell(const char* programPath, intptr_t* result,
                                  std::function<void(const std::string& failure)> failed) {
  ShellExecuteInfo info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = nullptr;
  info.lpVerb = "open";
  info.lpFile = programPath;
  info.lpParameters = "";
  info.lpDirectory = nullptr;
  info.nShow = SW_SHOWDEFAULT;
  const bool started = ShellExecuteExA(&info);
  *result = info.hInstApp;
  if (!started) return false;
  std::unique_ptr<platform::StartedProgram> program(
      static_cast<platform::StartedProgram*>(info.hProcess));
  const std::string name = program ? program->Name() : std::string();
  // Never waited for: the program's end is learned from the event loop.
  WhenProgramEnds(std::move(program), [name, failed = std::move(failed)](int waitStatus) {
    const std::string failure = platform::programFailure(waitStatus);
    if (!failure.empty()) failed(name + " " + failure);
  });
  return true;
}

void TVareliumForm::VolumeControl1Click(TObject* Sender) {
  OsVersionInfo version{};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExA(&version);
  const char* program = "C:\\WINNT\\SYSTEM32\\SNDVOL32.EXE";
  if (version.dwPlatformId == VER_PLATFORM_WIN32s ||
      version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
    program = "C:\\WINDOWS\\SNDVOL32.EXE";
  } else if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && Settings.WindowsVariant == 4) {
    program = "C:\\WINDOWS\\SYSTEM32\\SNDVOL32.EXE";
  }
  intptr_t result = 0;
  const bool started = OpenWithShell(program, &result, [](const std::string& failure) {
    ShowMessage("Could not run the Volume Control: " + failure);
  });
  if (!started) ShowMessage("Could not run the Volume Control");
}

void TVareliumForm::HelpMenu1Click(TObject* Sender) {
  const std::string guide = platform::hostPath(Derived.HelpFilePath);
  // Put back when it has gone or been changed since the start; anything
  // that is no file in its place is left alone, and the user is told where.
  const platform::ProgramFileInstall installed = InstallHelpGuide();
  if (!installed) {
    const std::string why = installed.PlaceTaken ? "something other than a file is in its place"
                                                 : std::string(std::strerror(installed.Error));
    ShowMessage("Could not run the help application: the user guide could not be written to " +
                guide + " (" + why + ")");
    return;
  }
  const std::string byHand = "\nThe user guide is " + guide + ": open it in a web browser.";
  intptr_t result = 0;
  const bool started =
      OpenWithShell(Derived.HelpFilePath, &result, [byHand](const std::string& failure) {
        ShowMessage("Could not run the help application: " + failure + byHand);
      });
  if (!started)
    ShowMessage(result == SE_ERR_FNF ? std::string("Could not run the help application")
                                     : "Could not run the help application" + byHand);
}

// ---------------------------------------------------------------------------
// "Setup" > "System": the Windows variant. The check marks follow only these
// two commands.
// ---------------------------------------------------------------------------

void TVareliumForm::WindowsXP1Click(TObject* Sender) {
  WindowsXP1->Checked = true;
  Windows20001->Checked = false;
  Settings.WindowsVariant = 4;
}

void TVareliumForm::Windows20001Click(TObject* Sender) {
  WindowsXP1->Checked = false;
  Windows20001->Checked = true;
  Settings.WindowsVariant = 5;
}

// ---------------------------------------------------------------------------
// "Help" > "About".
// ---------------------------------------------------------------------------

void TVareliumForm::About1Click(TObject* Sender) {
  Application->MessageBox("Varelium\nVersion 1.52", "About Varelium", MB_OK);
}
