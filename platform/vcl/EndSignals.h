// The requests to end the program that come as signals: a logout or a
// shutdown sends SIGTERM or SIGHUP, a terminal's interrupt SIGINT, `kill`
// SIGTERM. They are answered in the event loop, where the program's own code
// may run, never inside the signal handler.
#pragma once

#include <functional>

// Handles SIGTERM, SIGHUP and SIGINT from now on: the handler only notes the
// signal (a byte into a pipe), and the event loop then calls onEnd with the
// signal's number on the program's thread, once per signal. Signals that
// arrive before the loop runs are answered when it does. Installing again
// replaces onEnd; an empty function restores the default actions (the
// process ends at once). A signal that was ignored when the program started
// (nohup, a shell's background job) stays ignored. Needs the application
// (Application->Initialize).
void HandleEndSignals(std::function<void(int signal)> onEnd);
