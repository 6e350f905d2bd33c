// The main window's own commands: the run buttons and their menu items,
// showing the canvas, the session clock, copying and saving the window's
// image, the volume control, the help file, the Windows variant and About.
#include <functional>
#include <memory>

#include "app/VareliumForm.h"
#include "design/DesignForm.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "model/SettingsStore.h"
#include "platform/components/AbCounters.h"
#include "platform/components/AbSwitches.h"
#include "platform/shell/os_version.h"
#include "platform/shell/shell_execute.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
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

bool TVareliumForm::OpenWithShell(const char* programPath) {
  ShellExecuteInfo info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = nullptr;
  info.lpVerb = "open";
  info.lpFile = programPath;
  info.lpParameters = "";
  info.lpDirectory = nullptr;
  info.nShow = SW_SHOWDEFAULT;
  return ShellExecuteExA(&info);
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
  if (!OpenWithShell(program)) ShowMessage("Could not run the Volume Control");
}

void TVareliumForm::HelpMenu1Click(TObject* Sender) {
  if (!OpenWithShell(Derived.HelpFilePath)) ShowMessage("Could not run the help application");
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
