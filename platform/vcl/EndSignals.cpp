#include "platform/vcl/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <memory>

#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalLoops.h"

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the event loop, made once and kept for the
// life of the process; the handler writes only to its write end.
struct SignalPipe {
  int Read = -1;
  int Write = -1;
};

SignalPipe& EndPipe() {
  static SignalPipe pipe = [] {
    SignalPipe made;
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) made = {ends[0], ends[1]};
    return made;
  }();
  return pipe;
}

// Async-signal-safe: one write, errno kept for the code it interrupted. A
// full pipe already holds enough requests to end the program.
void NoteEndSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(EndPipe().Write, &number, 1);
  errno = saved;
}

// What the loop calls, and the notifier on the pipe's read end; made on the
// first installation and kept.
struct EndSignalWatch {
  std::function<void(int)> OnEnd;
  std::unique_ptr<QSocketNotifier> Notifier;
};

EndSignalWatch& Watch() {
  static EndSignalWatch watch;
  return watch;
}

void AnswerEndSignal(int number) {
  // Copied: the call may install another function.
  const std::function<void(int)> onEnd = Watch().OnEnd;
  // A second request while the program's close runs, or after it, would
  // run that close again on what the first one left; the first decides.
  if (!onEnd || ProgramEnding()) return;
  // Whatever box or dialog is open, no one is there to answer it.
  LeaveModalLoops();
  FireEvent(onEnd, number);
  Application->Terminate();
}

void AnswerEndSignals() {
  unsigned char numbers[16];
  for (;;) {
    const ssize_t got = read(EndPipe().Read, numbers, sizeof numbers);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    for (ssize_t i = 0; i < got; ++i) AnswerEndSignal(numbers[i]);
  }
}

}  // namespace

void HandleEndSignals(std::function<void(int signal)> onEnd) {
  const SignalPipe& pipe = EndPipe();
  EndSignalWatch& watch = Watch();
  const bool handle = static_cast<bool>(onEnd) && pipe.Read >= 0;
  watch.OnEnd = std::move(onEnd);
  if (handle && !watch.Notifier) {
    watch.Notifier = std::make_unique<QSocketNotifier>(pipe.Read, QSocketNotifier::Read);
    QObject::connect(watch.Notifier.get(), &QSocketNotifier::activated, [] { AnswerEndSignals(); });
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = handle ? NoteEndSignal : SIG_DFL;
  for (const int signal : kEndSignals) {
    // A signal the program was started to ignore (nohup's SIGHUP, SIGINT
    // in a shell's background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}
