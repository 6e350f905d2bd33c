// The requests to end the program that come as signals: a logout or a
// shutdown sends SIGTERM or SIGHUP, a terminal's interrupt SIGINT, `kill`
// SIGTERM. They are answered in the event loop, where the program's own code
// may run, never inside the signal handler.
#pragma once

#include <functional>

// Handles SIGTERM, SIGHUP and SIGINT from now on: the handler only notes the
// signal (a byte into a pipe), and the event loop answers it on the
// program's thread. A request ends the program without waiting for anyone:
// the open modal loops are left and no later one waits for an answer
// (LeaveModalLoops, ModalLoops.h), onEnd runs with the signal's number (the
// program's own close, which saves), and then the application terminates.
// The program ends once: a signal that finds it ending already (a second
// signal, or one after the program's own close) changes nothing. Signals
// that arrive before the loop runs are answered when it does. Installing
// again replaces onEnd; an empty function restores the default actions (the
// process ends at once). A signal that was ignored when the program started
// (nohup, a shell's background job) stays ignored. Needs the application
// (Application->Initialize).
void HandleEndSignals(std::function<void(int signal)> onEnd);
