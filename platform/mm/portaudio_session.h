// The process's PortAudio session, shared by the wave devices and the
// built-in MIDI synthesizer.
#pragma once

namespace platform {

// Initialises PortAudio at the first call; it stays initialised until the
// process ends (the exit handlers close the streams; terminating the library
// as well would only unload the host's sound plugins with their memory).
// False, after a diagnostic line, when PortAudio cannot start.
bool startPortAudio();

}  // namespace platform
