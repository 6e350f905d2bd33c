// The main window's construction, first show, start-up load, close and
// destruction, its handler binding and its part as the run's host.
#include "app/VareliumForm.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "app/ProcessingDisplaysOnWindows.h"
#include "app/WindowRegistry.h"
#include "design/DesignForm.h"
#include "dsp/FastAtan2.h"
#include "dsp/IirDesign.h"
#include "engine/MidiOutput.h"
#include "engine/NetworkLinks.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SignalTables.h"
#include "engine/SoundDevices.h"
#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "platform/components/AbCounters.h"
#include "platform/components/AbSwitches.h"
#include "platform/shell/clock.h"
#include "platform/shell/drive_paths.h"
#include "platform/shell/os_version.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MessageWait.h"
#include "platform/vcl/ModalLoops.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

TVareliumForm* VareliumForm = nullptr;

TVareliumForm::TVareliumForm(TComponent* Owner) : TForm(Owner) {
  BindHandlers();
  BindComponents();
  LoadFormResource("TVareliumForm");
  // Start values of most settings; the windows created later set their own.
  SetStartValuesTVareliumForm();
  SetNetworkComponentStartValues();
  BindNetworkComponents();
  // From here the engine reports to this window and the registered windows.
  InstallProgramWindows(this);
}

TVareliumForm::~TVareliumForm() {
  // The destruction handler runs here, while the window's members still
  // exist, and not again from the base class.
  if (OnDestroy) {
    TNotifyEvent handler = std::move(OnDestroy);
    OnDestroy = nullptr;
    FireEvent(handler, this);
  }
  if (&InstalledWindows() == this) InstallProgramWindows(nullptr);
}

void TVareliumForm::BindHandlers() {
  VARELIUM_BIND_HANDLER(FormCreate);
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(FormDestroy);
  VARELIUM_BIND_HANDLER(StartTimerTimer);
  VARELIUM_BIND_HANDLER(TimeOutTimerTimer);
  VARELIUM_BIND_HANDLER(StartBtnClick);
  VARELIUM_BIND_HANDLER(StopBtnClick);
  VARELIUM_BIND_HANDLER(ClrMsgBtnClick);
  VARELIUM_BIND_HANDLER(Run1Click);
  VARELIUM_BIND_HANDLER(Stop1Click);
  VARELIUM_BIND_HANDLER(LoadDataClick);
  VARELIUM_BIND_HANDLER(SaveData1Click);
  VARELIUM_BIND_HANDLER(CopyForm1Click);
  VARELIUM_BIND_HANDLER(SaveForm1Click);
  VARELIUM_BIND_HANDLER(VolumeControl1Click);
  VARELIUM_BIND_HANDLER(Exit1Click);
  VARELIUM_BIND_HANDLER(RecordBtnClick);
  VARELIUM_BIND_HANDLER(PlayBtnClick);
  VARELIUM_BIND_HANDLER(FileStopBtnClick);
  VARELIUM_BIND_HANDLER(PauseBtnClick);
  VARELIUM_BIND_HANDLER(TCPServerLocalPortClick);
  VARELIUM_BIND_HANDLER(TCPLocalServerClick);
  VARELIUM_BIND_HANDLER(TCP_PortClick);
  VARELIUM_BIND_HANDLER(TCP_HostClick);
  VARELIUM_BIND_HANDLER(UDP_HostClick);
  VARELIUM_BIND_HANDLER(LocalHost1Click);
  VARELIUM_BIND_HANDLER(UDP_PortClick);
  VARELIUM_BIND_HANDLER(UDP_Local_PortClick);
  VARELIUM_BIND_HANDLER(WindowsXP1Click);
  VARELIUM_BIND_HANDLER(Windows20001Click);
  VARELIUM_BIND_HANDLER(ShowDesign1Click);
  VARELIUM_BIND_HANDLER(New1Click);
  VARELIUM_BIND_HANDLER(LoadDesign1Click);
  VARELIUM_BIND_HANDLER(SaveDesign1Click);
#define VARELIUM_BIND_INSERT_HANDLER(block, item, ...) VARELIUM_BIND_HANDLER(item##Click);
  VARELIUM_INSERT_COMMANDS(VARELIUM_BIND_INSERT_HANDLER)
#undef VARELIUM_BIND_INSERT_HANDLER
  VARELIUM_BIND_HANDLER(ConnecttoHost1Click);
  VARELIUM_BIND_HANDLER(DisconnectfromHost1Click);
  VARELIUM_BIND_HANDLER(EnableTCPXmit1Click);
  VARELIUM_BIND_HANDLER(DisableTCPTransmit1Click);
  VARELIUM_BIND_HANDLER(UDPTransmitReceive1Click);
  VARELIUM_BIND_HANDLER(DisableUDPTransmitReceive1Click);
  VARELIUM_BIND_HANDLER(HelpMenu1Click);
  VARELIUM_BIND_HANDLER(About1Click);
  VARELIUM_BIND_HANDLER(AbSessionStartSwClick);
  VARELIUM_BIND_HANDLER(AbSessionResetSwClick);
  VARELIUM_BIND_HANDLER(AbSessionResetSwMouseDown);
  VARELIUM_BIND_HANDLER(AbSessionResetSwMouseUp);
}

void TVareliumForm::BindComponents() {
  VARELIUM_BIND(MainMenu1);
  VARELIUM_BIND(System1);
  VARELIUM_BIND(WindowsXP1);
  VARELIUM_BIND(Windows20001);
  VARELIUM_BIND(MsgList);
  VARELIUM_BIND(StartBtn);
  VARELIUM_BIND(StopBtn);
  VARELIUM_BIND(ClrMsgBtn);
  VARELIUM_BIND(RecordBtn);
  VARELIUM_BIND(PlayBtn);
  VARELIUM_BIND(FileStopBtn);
  VARELIUM_BIND(PauseBtn);
  VARELIUM_BIND(AbOpHourCounter1);
  VARELIUM_BIND(AbSessionStartSw);
  VARELIUM_BIND(AbSessionResetSw);
  VARELIUM_BIND(AbClock1);
  VARELIUM_BIND(AbSyncLED);
  VARELIUM_BIND(TCP_UDP_LED);
  VARELIUM_BIND(StartTimer);
  VARELIUM_BIND(TimeOutTimer);
  VARELIUM_BIND(SaveGraphicsDialog);
  VARELIUM_BIND(OpenConfigDialog);
  VARELIUM_BIND(SaveConfigDialog);
  VARELIUM_BIND(SaveDataDialog);
  VARELIUM_BIND(OpenDataDialog);
}

void TVareliumForm::SetNetworkComponentStartValues() {
  NMUDP1.Active = false;
  NMUDP1.RemoteHost.clear();
  NMUDP1.RemotePort = 1080;
  // The port the component listens on is the one the "Local Port" dialog
  // offers, so the dialog and the component agree from the start.
  NMUDP1.LocalPort = Settings.UDPLocalPort;
  TCP_Server.LocalHost.clear();
  TcpClient1.LocalHost.clear();
  TCP_Server.LocalPort = "1090";
  TCP_Server.RemotePort = "1090";
  TcpClient1.LocalPort = 1090;
  TcpClient1.RemotePort = 1090;
}

// ---------------------------------------------------------------------------
// Creation and first show.
// ---------------------------------------------------------------------------

void TVareliumForm::FormCreate(TObject* Sender) {
  // The capture buffers live from here to the window's destruction. The wire
  // objects are the terminal table's own (see design/TerminalTable.h).
  AllocateWaveInBuffers();
}

void TVareliumForm::FormShow(TObject* Sender) {
  // These are start-up steps: they run at the first show only, so hiding and
  // showing the window again keeps every setting as the user left it.
  if (startupStepsDone_) return;
  startupStepsDone_ = true;

  BuildStartupWindows();
  // A MIDI device that cannot be opened is no reason not to start; the
  // status list says why there will be no MIDI.
  if (OpenMidiOut(MidiOutHandle, Settings.MIDIOutDevice) == 0)
    AddStatusLine(MidiOutOpenFailureText(Settings.MIDIOutDevice).c_str());
  for (int v = 0; v < 4; ++v)
    MidiProgramChange(MidiOutHandle, Settings.MIDIOutChannel[v], Settings.MIDIOutStartProgram);
  BuildFmCarrierKernels();
  // The AM carrier filters, the LP and BP start corners with their designs,
  // the version code and the two program paths.
  SetFormShowDefaults(&DesignIirFilter);
  BuildGateSmoothingFilter();
  Settings.WindowsVersionCode = GetWindowsVersionCode();
  BuildAtanTable();
  WindowsXP1Click(this);
}

int TVareliumForm::GetWindowsVersionCode() {
  OsVersionInfo info{};
  info.dwOSVersionInfoSize = sizeof(info);
  GetVersionExA(&info);
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
    case VER_PLATFORM_WIN32_WINDOWS:
      return 1;
    case VER_PLATFORM_WIN32_NT:
      return info.dwMajorVersion < 5 ? 2 : 3;
    default:
      return 2;
  }
}

// ---------------------------------------------------------------------------
// Start-up load: the first tick of StartTimer, once the message loop runs.
// ---------------------------------------------------------------------------

void TVareliumForm::StartTimerTimer(TObject* Sender) {
  StartTimer->Enabled = false;
  DesignForm->BuildTerminalShapeTable();
  NMUDP1.Active = false;
  LoadDesignFile(Derived.StartupDesignPath);
  ApplyReadDesign();
}

// ---------------------------------------------------------------------------
// Close and destruction.
// ---------------------------------------------------------------------------

void TVareliumForm::Exit1Click(TObject* Sender) { Close(); }

void TVareliumForm::FormClose(TObject* Sender, TCloseAction& Action) {
  // The program closes once. A second close would capture the layout with
  // the blocks that the first one hid and save that over the design.
  if (closeBegun_) {
    Action = caNone;
    return;
  }
  closeBegun_ = true;
  // A close that comes before the start-up load (a quick close, a signal
  // at start) loads first, so that what is saved is the design that was
  // read, never the start values over it.
  if (StartTimer->Enabled) StartTimerTimer(this);
  StopRunForClose();
  Sleep(250);
  if (NMUDP1.Active) NMUDP1.Active = false;
  CloseDataFiles();
  CaptureLayout();
  HideAllBlocks();
  int error = 0;
  // A start-up file that could not be read, or that another program may
  // hold (no lock on the folder could be had), stays as it was: the design
  // goes to a new file beside it, whose name the user is given.
  const std::string startupFile = platform::hostPath(Derived.StartupDesignPath);
  const bool folderUnlocked = platform::programFolderUnlocked();
  const bool saveBeside = startupDesignUnreadable_ || folderUnlocked;
  const std::string savePath = saveBeside ? FreeDesignFileNameBeside(startupFile) : startupFile;
  if (!exitSaveFailed_ && !SaveDesignFile(savePath.c_str(), &error)) {
    exitSaveFailed_ = true;
    const std::string reason =
        std::string("Could not save the Design file: ") + std::strerror(error);
    if (ProgramEnding()) {
      // An end signal: no one is there to save elsewhere, and the program
      // ends; the reason goes to the terminal.
      ShowMessageBox(reason.c_str(), "File Error Message");
    } else {
      // The changes would be lost without a word: the program stays open
      // with its canvas back, so the user can save the design elsewhere.
      RestoreLayout();
      const std::string text = reason + "\nClose again to exit without saving";
      ShowMessageBox(text.c_str(), "File Error Message");
      closeBegun_ = false;
      Action = caNone;
      return;
    }
  } else if (saveBeside && !exitSaveFailed_) {
    const std::string text =
        "The Design file " + startupFile +
        (startupDesignUnreadable_ ? " could not be read at start"
                                  : " may belong to another Varelium (the folder could not be "
                                    "locked)") +
        " and is left as it was; the design is saved as " + savePath;
    AddStatusLine(text.c_str());
    ShowMessageBox(text.c_str(), "File Error Message");
  }
  Application->Terminate();
}

void TVareliumForm::FormDestroy(TObject* Sender) {
  TcpClient1.Disconnect();
  TCP_Server.Close();
  NetworkLinks.Udp = nullptr;
  ReleaseRunAtDestroy();
}

// ---------------------------------------------------------------------------
// The run's host.
// ---------------------------------------------------------------------------

void TVareliumForm::AddStatusLine(const char* text) {
  TStrings* lines = MsgList->Items;
  lines->Add(text);
  // A long session keeps its latest lines, and the line just added is the
  // one in sight.
  while (lines->Count > kStatusLinesKept) lines->Delete(0);
  MsgList->TopIndex = lines->Count - 1;
}

void TVareliumForm::SetTimeOutTimerEnabled(bool enabled) { TimeOutTimer->Enabled = enabled; }

void TVareliumForm::SetTcpUdpLed(bool on) { TCP_UDP_LED->SetChecked(on); }

void TVareliumForm::SetSyncLed(bool on) {
  if (AbSyncLED != nullptr) AbSyncLED->SetChecked(on);
}

void TVareliumForm::ProcessMessages() { Application->ProcessMessages(); }

// Sleeps on the message queue: the capture device's wake-up, the time-out
// timer, STOP and the sockets end the sleep; the deadline is a timer of its
// own.
void TVareliumForm::WaitForMessages(TimePoint deadline, std::chrono::milliseconds) {
  if (deadline == TimePoint::max()) {
    WaitAndProcessMessages();
    return;
  }
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - platform::clockService().now());
  WaitAndProcessMessages(
      static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, std::numeric_limits<int>::max())));
}

void TVareliumForm::ShowMessageBox(const char* text, const char* caption) {
  Application->MessageBox(text, caption, MB_OK);
}

bool TVareliumForm::BlockOnCanvas(BlockId block) {
  const int id = static_cast<int>(block);
  if (id < 1 || id > kBlockCount || DesignForm == nullptr) return false;
  const TShape* body = DesignForm->BodyOf(block);
  return body != nullptr && body->Visible;
}

bool TVareliumForm::BlockWindowVisible(BlockId block) {
  const int id = static_cast<int>(block);
  if (id < 1 || id > kBlockCount) return false;
  const TForm* window = PropertiesWindow(BlockTypeOf(block).SettingsWindow);
  return window != nullptr && window->Visible;
}

bool TVareliumForm::UdpPortActive() { return NMUDP1.Active; }

bool TVareliumForm::GateWindowVisible(GateWindow window) {
  return ProcessingDisplaysOnWindows().GateWindowVisible(window);
}

void TVareliumForm::ShowGateMeter(GateMeter meter, const MeterReading& reading) {
  ProcessingDisplaysOnWindows().ShowGateMeter(meter, reading);
}

std::span<const FeedRow> TVareliumForm::FeedRows() { return RegisteredFeedRows(); }

// ---------------------------------------------------------------------------
// The Insert menu: every item's handler forwards to InsertBlock with its
// block (VareliumFormInsert.cpp).
// ---------------------------------------------------------------------------

#define VARELIUM_DEFINE_INSERT_HANDLER(block, item, ...) \
  void TVareliumForm::item##Click(TObject* Sender) { InsertBlock(BlockId::block, Sender); }
VARELIUM_INSERT_COMMANDS(VARELIUM_DEFINE_INSERT_HANDLER)
#undef VARELIUM_DEFINE_INSERT_HANDLER
