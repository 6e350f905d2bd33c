#include "platform/mm/portaudio_session.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <portaudio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mm/wave_backend.h"

namespace platform {
namespace {

std::mutex sessionMutex;
bool sessionOpen = false;
int openStreams = 0;
bool deviceLost = false;
std::chrono::steady_clock::time_point startedAt;
constexpr auto kJustStarted = std::chrono::seconds(2);
std::vector<EndedStreamCloser> closers;

// ALSA reports every card it probes and misses on stderr; the failures that
// matter reach the program through PortAudio's results.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sound servers PortAudio probes at its start (JACK among them) write
// to the terminal when they are not there. Their lines go nowhere while the
// session starts; what fails reaches the user through the program's own
// messages.
class QuietTerminal {
 public:
  QuietTerminal() {
    std::fflush(stderr);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(sink, STDERR_FILENO);
    close(sink);
  }
  ~QuietTerminal() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietTerminal(const QuietTerminal&) = delete;
  QuietTerminal& operator=(const QuietTerminal&) = delete;

 private:
  int saved_ = -1;
};

// Under sessionMutex.
PaError initialise() {
  snd_lib_error_set_handler(quietAlsa);
  QuietTerminal quiet;
  return Pa_Initialize();
}

}  // namespace

bool startPortAudio() {
  std::lock_guard lock(sessionMutex);
  if (sessionOpen) return true;
  const PaError error = initialise();
  if (error != paNoError) {
    wave::reportDeviceProblem(std::string("PortAudio: ") + Pa_GetErrorText(error));
    return false;
  }
  sessionOpen = true;
  deviceLost = false;
  startedAt = std::chrono::steady_clock::now();
  return true;
}

void portAudioStreamOpened() {
  std::lock_guard lock(sessionMutex);
  ++openStreams;
}

void portAudioStreamClosed() {
  std::lock_guard lock(sessionMutex);
  openStreams = std::max(0, openStreams - 1);
}

void portAudioDeviceLost() {
  std::lock_guard lock(sessionMutex);
  deviceLost = true;
}

void addEndedStreamCloser(EndedStreamCloser closer) {
  std::lock_guard lock(sessionMutex);
  if (std::find(closers.begin(), closers.end(), closer) == closers.end()) closers.push_back(closer);
}

bool refreshPortAudio(RefreshWhen when) {
  std::vector<EndedStreamCloser> toRun;
  {
    std::lock_guard lock(sessionMutex);
    if (!sessionOpen) return false;
    if (when == RefreshWhen::DeviceLost && !deviceLost) return false;
    if (when == RefreshWhen::NotJustStarted &&
        std::chrono::steady_clock::now() - startedAt < kJustStarted)
      return false;
    toRun = closers;
  }
  // The closers report their closes, so they run without the lock.
  for (EndedStreamCloser closer : toRun) closer();
  {
    std::lock_guard lock(sessionMutex);
    if (openStreams > 0) return false;
    Pa_Terminate();
    sessionOpen = false;
  }
  return startPortAudio();
}

}  // namespace platform
