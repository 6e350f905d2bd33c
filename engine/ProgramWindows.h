// Everything the engine reaches of the program's windows, as one interface:
// the run's host (status list, time-out timer, network LED, message pump and
// waits, message boxes, what is shown), the gate steps' meters, the
// data-file panel, the frame-sync LED and the rows of the
// windows' feeds. The main window implements it and installs itself once;
// a test installs its own double, usually one derived from
// QuietProgramWindows that overrides only what the test observes.
#pragma once

#include <chrono>
#include <span>

#include "engine/DataFileRecorder.h"
#include "engine/FeedTable.h"
#include "engine/ProcessingDisplays.h"
#include "engine/RunHost.h"
#include "engine/SyncLed.h"

class ProgramWindows : public RunHost,
                       public ProcessingDisplays,
                       public DataFilePanelView,
                       public SyncLedView {
 public:
  // The run and the data-file panel share the status list and the main
  // window's message box: one implementation serves both.
  void AddStatusLine(const char* text) override = 0;
  void ShowMessageBox(const char* text, const char* caption) override = 0;

  // The feeds of the display, frequency counter and cursor windows in the
  // order they run; read when the windows are installed.
  virtual std::span<const FeedRow> FeedRows() = 0;
};

// Windows that show nothing: no status line, box, meter or LED goes
// anywhere, no block or window is shown, the UDP port is inactive and there
// are no feeds. The engine uses them while no windows are installed.
class QuietProgramWindows : public ProgramWindows {
 public:
  void AddStatusLine(const char*) override {}
  void ShowMessageBox(const char*, const char*) override {}

  void SetTimeOutTimerEnabled(bool) override {}
  void SetTcpUdpLed(bool) override {}
  void ProcessMessages() override {}
  bool BlockOnCanvas(BlockId) override { return false; }
  bool BlockWindowVisible(BlockId) override { return false; }
  bool UdpPortActive() override { return false; }

  bool GateWindowVisible(GateWindow) override { return false; }
  void ShowGateMeter(GateMeter, const MeterReading&) override {}

  void ShowDataFileMode(DataFileMode) override {}
  void SetDataFileCounting(bool) override {}
  void ZeroDataFileCounter() override {}

  void SetSyncLed(bool) override {}

  std::span<const FeedRow> FeedRows() override { return {}; }
};

// Installs the windows the engine reports to (nullptr: none, the quiet
// ones); their feed rows replace the installed feeds, each row with its own
// operation again.
void InstallProgramWindows(ProgramWindows* windows);

// The engine's link to the windows as at program start: none installed, so
// no feeds, and no stand-in feed operation.
void ResetProgramWindows();
// The installed windows, or the quiet ones while none are installed.
ProgramWindows& InstalledWindows();
