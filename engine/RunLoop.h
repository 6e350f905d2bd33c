// The run: one long command that opens the sound devices and then processes
// the design block by block, paced by the capture buffers, until a stop is
// requested. Its waits pump the message queue, so STOP, the menu commands,
// timers and socket events run re-entrantly inside it; the run re-reads
// every setting and buffer it uses after each such point.
//
// The run reports to the installed program windows (engine/ProgramWindows.h).
#pragma once

#include <cstdint>

#include "engine/StepContract.h"
#include "model/SourceTypes.h"

// Runs the design until a stop; returns at once when a run is already
// active. A sound-device failure shows its message, adds the device's reason
// to the status list and stops the run; the program stays open.
void StartRun();
// Requests the end of the run (and releases the network waits).
void StopRun();
// The capture wait's time-out has expired: the wait restarts the device.
void CaptureWaitTimedOut();

// The run's part of closing the main window: request the stop, then stop.
void StopRunForClose();
// The run's part of destroying the main window: no run is active any more,
// the devices are closed (silently) and then the capture buffers freed.
void ReleaseRunAtDestroy();

// One turn of the run (the loop body of StartRun). Exposed for the
// benchmark; a turn needs the devices set up by StartRun.
void RunTurn();

// The engine's function for a source type's stage; nullptr for none.
StepFunction SourceStageFunction(SourceStage stage);

// Absolute value for the MIDI stage; the most negative value gives the
// largest positive one instead of overflowing.
std::int32_t IntAbs(std::int32_t value);
