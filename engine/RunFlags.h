// Flags and counters shared between the run loop and every handler that may
// run inside it (STOP, the menu commands, the network receivers, the timers).
// They are plain values: all writers run on the GUI thread, between the polls
// of the run's waits, so no locking is needed.
#pragma once

#include <cstdint>

struct RunFlags {
  // 1 from an accepted start until StopBtnClick clears it. Written only by
  // StartBtnClick, StopBtnClick and the main window's destruction.
  std::int32_t EngineRunning = 0;
  // 1 = the run must end; 1 while no run is active.
  std::uint8_t StopRequested = 1;
  // 0: the current turn uses capture/playback buffer A; 1: buffer B.
  std::int32_t BufferToggle = 0;
  // Set by the time-out timer; the capture wait restarts the device on it.
  std::uint8_t InputTimedOut = 0;
  // A complete block has arrived over TCP / UDP; STOP sets both to release
  // a waiting network source.
  std::uint8_t TcpBlockReady = 0;
  std::uint8_t UdpBlockReady = 0;
  // Rounds of the network source waits in the current turn (each handles
  // the messages that woke it).
  std::int32_t TcpWaitCounter = 0;
  std::int32_t UdpWaitCounter = 0;
  // Turns that processed their block to the end, over the program's life.
  std::int64_t TurnsCompleted = 0;
  // 1 when the sound input was opened with two channels. Fixed when the run
  // opens the input, so a change of the stored input choice during a run
  // (the EMG window's) takes effect at the next start, with the format the
  // device actually delivers.
  std::int32_t StereoCapture = 0;
};

extern RunFlags RunState;

// Puts the run flags and the data file panel's state (closing any file it
// holds open) back to their program-start values.
void ResetRunState();
