// Waking the program's thread from another thread: a sound device that has
// filled a capture buffer tells the thread that may be sleeping on its
// message queue for it. The application installs how the thread is woken;
// until then a wake-up does nothing.
#pragma once

namespace platform {

using WakeUpFunction = void (*)();

// Installs the way to wake the program's thread (nullptr: none). Returns the
// one installed before.
WakeUpFunction setProgramWakeUp(WakeUpFunction wake);

// Wakes the program's thread out of a wait for its messages. Any thread may
// call it; a wake-up given while the thread is not waiting ends its next wait
// at once, so none is lost.
void wakeProgramThread();

}  // namespace platform
