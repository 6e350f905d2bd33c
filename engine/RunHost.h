// What the run needs from the main window: its status list, its time-out
// timer and network LED, the message pump and the wait on it, modal messages, and whether
// blocks and windows are shown. Part of the program windows the main window
// installs (engine/ProgramWindows.h); tests install a fake.
#pragma once

#include <chrono>

#include "model/BlockIds.h"
#include "platform/shell/clock.h"

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Status list MsgList.
  virtual void AddStatusLine(const char* text) = 0;

  // TimeOutTimer (CaptureTimeOutMs): enabled by the run only around each
  // capture wait.
  virtual void SetTimeOutTimerEnabled(bool enabled) = 0;

  // TCP_UDP_LED on the status bar.
  virtual void SetTcpUdpLed(bool on) = 0;

  // Pumps the application's message queue once; any handler may run in it,
  // including the main window's STOP and RUN.
  virtual void ProcessMessages() = 0;

  // The run's waits: handles the waiting messages, then sleeps until the
  // next message (STOP, a timer, a socket event), a filled capture buffer or
  // `deadline` on the platform clock (TimePoint::max(): none), and handles
  // what woke it. A host that cannot sleep on its message queue pumps it once
  // and pauses for `pollPause`, as this default does.
  using TimePoint = platform::ClockService::TimePoint;
  virtual void WaitForMessages(TimePoint deadline, std::chrono::milliseconds pollPause) {
    (void)deadline;
    ProcessMessages();
    Sleep(static_cast<uint32_t>(pollPause.count()));
  }

  // Modal message box owned by the main window, one OK button.
  virtual void ShowMessageBox(const char* text, const char* caption) = 0;

  // The block's body shape s<Block> is visible on the design canvas.
  virtual bool BlockOnCanvas(BlockId block) = 0;

  // The window that the block's Properties opens is visible; the run asks it
  // of the display, cursor and NeuroServer blocks.
  virtual bool BlockWindowVisible(BlockId block) = 0;

  // The UDP port component NMUDP1 is active.
  virtual bool UdpPortActive() = 0;
};
