// Learning in the event loop how a started program ended, without waiting
// for it and without a thread per program.
#pragma once

#include <functional>
#include <memory>

#include "platform/shell/shell_execute.h"

// Follows the program: once it has ended (and been reaped), the event loop
// calls ended with its wait status on the program's thread. A program that
// gives nothing to follow (no process, or no process descriptor on this
// system) is let go: it is reaped when it ends and ended is never called.
void WhenProgramEnds(std::unique_ptr<platform::StartedProgram> program,
                     std::function<void(int waitStatus)> ended);
