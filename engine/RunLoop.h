// The run: one long command that opens the sound devices and then processes
// the design block by block, paced by the capture buffers, until a stop is
// requested. Its waits pump the message queue, so STOP, the menu commands,
// timers and socket events run re-entrantly inside it; the run re-reads
// every setting and buffer it uses after each such point.
//
// The main window's handlers forward to these functions with itself as the
// host.
#pragma once

#include <cstdint>

class RunHost;

// RUN button, menu "Session" > "Run", and the restart after Copy Form and
// Save Form: runs the design until a stop; returns at once when a run is
// already active.
void StartBtnClick(RunHost& host);
// STOP button, menu "Session" > "Stop", and every command that must not work
// during a run: requests the end of the run.
void StopBtnClick(RunHost& host);
// CLR MSGS button: empties the status list.
void ClrMsgBtnClick(RunHost& host);
// TimeOutTimer's OnTimer: marks the capture wait as timed out.
void TimeOutTimerTimer(RunHost& host);
void Run1Click(RunHost& host);
void Stop1Click(RunHost& host);

// The run's part of closing the main window: request the stop, then STOP.
void StopRunForClose(RunHost& host);
// The run's part of destroying the main window: no run is active any more,
// the devices are closed (silently) and then the capture buffers freed.
void ReleaseRunAtDestroy();

// One turn of the run (the loop body of StartBtnClick). Exposed for the
// benchmark; a turn needs the devices set up by StartBtnClick.
void RunTurn(RunHost& host);

// Absolute value for the MIDI stage; the most negative value gives the
// largest positive one instead of overflowing.
std::int32_t IntAbs(std::int32_t value);

// BlockSize as the run uses it: held to the processing buffers' length
// (0..256), whatever a handler stored meanwhile.
int RunBlockSize();
// The samples an input terminal reads: its InBuffer, or the idle buffer for
// a record with none.
const float* InputSamplesOf(std::int32_t terminal);
