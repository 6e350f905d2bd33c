#include "platform/mm/portaudio_session.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <mutex>
#include <string>

#include "platform/mm/wave_backend.h"

namespace platform {
namespace {

std::mutex sessionMutex;
bool sessionOpen = false;

// ALSA reports every card it probes and misses on stderr; the failures that
// matter reach the program through PortAudio's results.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool startPortAudio() {
  std::lock_guard lock(sessionMutex);
  if (sessionOpen) return true;
  snd_lib_error_set_handler(quietAlsa);
  const PaError error = Pa_Initialize();
  if (error != paNoError) {
    wave::reportDeviceProblem(std::string("PortAudio: ") + Pa_GetErrorText(error));
    return false;
  }
  sessionOpen = true;
  return true;
}

}  // namespace platform
