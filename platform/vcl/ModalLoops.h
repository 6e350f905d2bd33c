// The program's end and its modal loops: once the program is ending, no
// message box, file dialog, text query or popup menu waits for an answer, so
// a logout or a service manager's stop is never held up by a box that no
// one is there to answer.
#pragma once

// The program is ending and waits for no one from now on: every modal loop
// that is open is left as if cancelled, and none asked for later waits for
// an answer: the real message box service writes the box to stderr instead
// of showing it, the real file dialog, text query and popup menu services
// answer at once as cancelled. Application->Terminate does it; an end signal
// does it before the program's own close runs (HandleEndSignals).
void LeaveModalLoops();

// Whether LeaveModalLoops has run.
bool ProgramEnding();

// Modal loops wait for answers again, as at program start (ResetApplication).
void ForgetProgramEnding();
