// The process's PortAudio session, shared by the wave devices and the
// built-in MIDI synthesizer.
//
// PortAudio takes its list of devices when it starts. A sound server that
// comes up later, or comes back after it went away, is found only after the
// session is refreshed: ended and started again, which is done only while
// no stream is open.
#pragma once

namespace platform {

// The least latency a playback stream asks of its device, in seconds: the
// sound the device's own buffer holds ahead. On a PulseAudio server reached
// through ALSA, with every core busy, the device's default of 35 ms ran dry
// while its thread waited for a core, and 100 ms now and then; 150 ms did
// not.
inline constexpr double kPlaybackLatency = 0.15;

// Initialises PortAudio at the first call (and after a refresh); it stays
// initialised until the process ends (the exit handlers close the streams;
// terminating the library as well would only unload the host's sound
// plugins with their memory). False, after a diagnostic line, when
// PortAudio cannot start. The probes of sound servers that are not there
// write nothing on the terminal.
bool startPortAudio();

// The keepers of streams tell the session of each stream they open and
// close, and of a stream that ended by itself (its device is gone).
void portAudioStreamOpened();
void portAudioStreamClosed();
void portAudioDeviceLost();

// A keeper's function that closes its streams that have ended by
// themselves; each refresh runs them first, so a dead stream does not keep
// the session from being refreshed.
using EndedStreamCloser = void (*)();
void addEndedStreamCloser(EndedStreamCloser closer);

// When a refresh is wanted. A start of the session takes a few hundred
// milliseconds, so checks that are made often refresh only a session that
// has not just started.
enum class RefreshWhen {
  DeviceLost,      // a device was lost since the session started
  Always,          // a device that should be there was not found or failed
  NotJustStarted,  // as Always, unless the session started in the last 2 s
};

// Refreshes the session's view of the devices when no stream is open and
// `when` holds. True when the session was refreshed and runs again.
bool refreshPortAudio(RefreshWhen when);

}  // namespace platform
