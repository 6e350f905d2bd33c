// The main window: the program's menu bar (File, Setup, Design, Insert,
// Session, Help), the RUN / STOP / CLR MSGS buttons with the status list, the
// session clock, the data-file buttons and the status LEDs. It brings the
// program up (constructor, creation, first show, the one-shot start-up load)
// and down (close, destruction), and it is the engine's view of the program's
// windows: it installs itself as them at construction, and the run, the
// processing steps, the data-file panel and the LEDs reach the windows
// through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/InsertCommands.h"
#include "app/NetworkPorts.h"
#include "engine/ProgramWindows.h"
#include "model/BlockIds.h"
#include "platform/vcl/Forms.h"

class TAbClock;
class TAbLED;
class TAbOpHourCounter;
class TAbRockerSwitch;
class TButton;
class TListBox;
class TMainMenu;
class TMenuItem;
class TOpenDialog;
class TSaveDialog;
class TTimer;

// The status list keeps this many of the latest lines.
inline constexpr int kStatusLinesKept = 1000;

class TVareliumForm : public TForm, public ProgramWindows {
 public:
  explicit TVareliumForm(TComponent* Owner);
  ~TVareliumForm() override;

  // --- Components of the window's resource.
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* System1 = nullptr;
  TMenuItem* WindowsXP1 = nullptr;
  TMenuItem* Windows20001 = nullptr;
  TListBox* MsgList = nullptr;
  TButton* StartBtn = nullptr;
  TButton* StopBtn = nullptr;
  TButton* ClrMsgBtn = nullptr;
  TButton* RecordBtn = nullptr;
  TButton* PlayBtn = nullptr;
  TButton* FileStopBtn = nullptr;
  TButton* PauseBtn = nullptr;
  TAbOpHourCounter* AbOpHourCounter1 = nullptr;
  TAbRockerSwitch* AbSessionStartSw = nullptr;
  TAbRockerSwitch* AbSessionResetSw = nullptr;
  TAbClock* AbClock1 = nullptr;
  TAbLED* AbSyncLED = nullptr;
  TAbLED* TCP_UDP_LED = nullptr;
  TTimer* StartTimer = nullptr;
  TTimer* TimeOutTimer = nullptr;
  TSaveDialog* SaveGraphicsDialog = nullptr;
  TOpenDialog* OpenConfigDialog = nullptr;
  TSaveDialog* SaveConfigDialog = nullptr;
  TSaveDialog* SaveDataDialog = nullptr;
  TOpenDialog* OpenDataDialog = nullptr;

  // The network components.
  platform::net::TUdpPort NMUDP1;
  platform::net::TTcpClient TcpClient1;
  platform::net::TTcpServer TCP_Server;

  // --- Creation, first show, start-up load, close, destruction.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void StartTimerTimer(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  // The operating system's version as 1 (Win32s, 95/98/Me), 2 (NT before
  // 5.0, or an unknown platform) or 3 (NT 5.0 or later).
  int GetWindowsVersionCode();

  // --- The run: buttons, "Session" > "Run" / "Stop", the time-out timer.
  void StartBtnClick(TObject* Sender);
  void StopBtnClick(TObject* Sender);
  void ClrMsgBtnClick(TObject* Sender);
  void Run1Click(TObject* Sender);
  void Stop1Click(TObject* Sender);
  void TimeOutTimerTimer(TObject* Sender);

  // --- "File" menu.
  void LoadDataClick(TObject* Sender);
  void SaveData1Click(TObject* Sender);
  void CopyForm1Click(TObject* Sender);
  void SaveForm1Click(TObject* Sender);
  void VolumeControl1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  // The exit save failed: the program ended without its design saved.
  bool ExitSaveFailed() const { return exitSaveFailed_; }

  // --- Data-file buttons of the "File" group.
  void RecordBtnClick(TObject* Sender);
  void PlayBtnClick(TObject* Sender);
  void FileStopBtnClick(TObject* Sender);
  void PauseBtnClick(TObject* Sender);

  // --- "Setup" menu: TCP and UDP set-up dialogs, the hidden "System" choice.
  void TCPServerLocalPortClick(TObject* Sender);
  void TCPLocalServerClick(TObject* Sender);
  void TCP_PortClick(TObject* Sender);
  void TCP_HostClick(TObject* Sender);
  void UDP_HostClick(TObject* Sender);
  void LocalHost1Click(TObject* Sender);
  void UDP_PortClick(TObject* Sender);
  void UDP_Local_PortClick(TObject* Sender);
  // What every UDP set-up dialog does once its value has been accepted:
  // stop a run, switch UDP off and say so.
  void StopRunAndDeactivateUdp();
  // Gives NMUDP1, TcpClient1 and TCP_Server the stored hosts and ports, as
  // the set-up dialogs would; UDP is left off until it is enabled again.
  void ApplyStoredNetworkSettings();
  void WindowsXP1Click(TObject* Sender);
  void Windows20001Click(TObject* Sender);

  // --- "Design" menu.
  void ShowDesign1Click(TObject* Sender);
  void New1Click(TObject* Sender);
  void LoadDesign1Click(TObject* Sender);
  void SaveDesign1Click(TObject* Sender);

  // --- "Insert" menu: one handler per item, each inserting its block.
#define VARELIUM_DECLARE_INSERT_HANDLER(block, item, ...) void item##Click(TObject* Sender);
  VARELIUM_INSERT_COMMANDS(VARELIUM_DECLARE_INSERT_HANDLER)
#undef VARELIUM_DECLARE_INSERT_HANDLER
  // The command behind every Insert item.
  void InsertBlock(BlockId block, TObject* Sender);

  // --- "Session" menu: network links.
  void ConnecttoHost1Click(TObject* Sender);
  void DisconnectfromHost1Click(TObject* Sender);
  void EnableTCPXmit1Click(TObject* Sender);
  void DisableTCPTransmit1Click(TObject* Sender);
  void UDPTransmitReceive1Click(TObject* Sender);
  void DisableUDPTransmitReceive1Click(TObject* Sender);

  // --- Socket events of NMUDP1, TcpClient1 and TCP_Server.
  void NMUDP1DataIn(const std::uint8_t* datagram, int length);
  void TCP_ServerAccept(platform::net::ByteStream& ClientSocket, const std::string& address,
                        int port);
  void TCP_ServerListening(TObject* Sender);
  void TcpClient1Connected(int status, const char* description);
  void TcpClient1Disconnected(TObject* Sender);
  void TcpClient1Error(TObject* Sender);
  void TcpClient1DataIn(const std::uint8_t* text, int length);

  // --- "Help" menu.
  void HelpMenu1Click(TObject* Sender);
  void About1Click(TObject* Sender);

  // --- Session clock.
  void AbSessionStartSwClick(TObject* Sender);
  void AbSessionResetSwClick(TObject* Sender);
  void AbSessionResetSwMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y);
  void AbSessionResetSwMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);

  // --- The design, the layout and the filters.
  void LoadDesignFile(const char* path);
  // True when the design was written; otherwise error, when given, holds the
  // reason as an errno value.
  bool SaveDesignFile(const char* path, int* error = nullptr);
  void RelinkDesign();
  // After a read design's layout is applied: drops the wires whose other
  // block is not on the canvas and says how many in a status line.
  void DropWiresToAbsentBlocks();
  // Shows a design just read into the store: its layout, the wires between
  // blocks on the canvas (each input linked and each wire drawn) and its
  // source's filters.
  void ApplyReadDesign();
  void HideAllBlocks();
  void RestoreLayout();
  void CaptureLayout();
  void ConfigureSourceFilters();
  void DesignBlockFilters();
  // Closes the playback and the record data file when they are open.
  void CloseDataFiles();

  // --- RunHost: what the run loop uses of the main window.
  void AddStatusLine(const char* text) override;
  void SetTimeOutTimerEnabled(bool enabled) override;
  void SetTcpUdpLed(bool on) override;
  void ProcessMessages() override;
  void WaitForMessages(TimePoint deadline, std::chrono::milliseconds pollPause) override;
  void ShowMessageBox(const char* text, const char* caption) override;
  bool BlockOnCanvas(BlockId block) override;
  bool BlockWindowVisible(BlockId block) override;
  bool UdpPortActive() override;

  // --- SyncLedView: the multiplexed sources' frame lock on AbSyncLED.
  void SetSyncLed(bool on) override;

  // --- DataFilePanelView: the File buttons' fonts and the time counter.
  void ShowDataFileMode(DataFileMode mode) override;
  void SetDataFileCounting(bool counting) override;
  void ZeroDataFileCounter() override;

  // --- ProcessingDisplays: the Reward and Suppress meters, on their own
  // windows.
  bool GateWindowVisible(GateWindow window) override;
  void ShowGateMeter(GateMeter meter, const MeterReading& reading) override;

  // --- The feeds of the registered windows.
  std::span<const FeedRow> FeedRows() override;

 private:
  void BindHandlers();
  void BindComponents();
  // Applies the network start values to the three components.
  void SetNetworkComponentStartValues();
  // Routes the components' events to the handlers above and hands NMUDP1 to
  // the run's send stage.
  void BindNetworkComponents();
  // Sets the session counter to 0:00:00 and stops it.
  void StopAndZeroSessionClock();
  // Starts the program for programPath through the shell (the desktop's
  // opener for a file, the desktop's mixer for the Windows mixer) and
  // returns at once. False, with the shell's result code in *result, when
  // nothing could be started. Should the started program end with an error
  // later, `failed` is called then with what went wrong (its name and how
  // it ended).
  bool OpenWithShell(const char* programPath, intptr_t* result,
                     std::function<void(const std::string& failure)> failed);
  // Copy Form and Save Form: the window's image, with a run paused around it.
  void WithFormImage(TObject* Sender, const std::function<void(TBitmap*)>& use);

  bool startupStepsDone_ = false;
  // A close is under way or has ended the program: a second close (another
  // "Exit", a click while the close's box is open) is refused.
  bool closeBegun_ = false;
  // The exit save failed once and the user was told: the next close ends
  // the program without trying again.
  bool exitSaveFailed_ = false;
  // The start-up design file was there but could not be read: it is never
  // replaced by the exit save, which writes the design beside it.
  bool startupDesignUnreadable_ = false;
};

extern TVareliumForm* VareliumForm;
