// How the sound feedback holds on the sound card: the whole program plays a
// steady 440 Hz tone (Test Generator -> Wave Sound, left channel) into the
// null sink of a PulseAudio server of its own, whose monitor is recorded.
// For each run it reports the tone's dropouts (runs of at least 50 zero
// samples), its glitched 20 ms windows (a fitted 440 Hz sine leaves more
// than 20 % of the tone over) and the time from RUN to the first sound at
// the monitor; first on the machine as it is, then with one busy loop per
// core at normal priority.
//
// Usage: bench_feedback_sound [runs [seconds [quiet|busy|both]]]
//   (defaults: 3 runs of 10 s, both)
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Timer.h"
#include "tests/support/feedback_tone_run.h"
#include "tests/support/private_pulse_server.h"

namespace {

void StartProgram() {
  static QTemporaryDir drive;
  setenv("VARELIUM_DRIVE_C", drive.path().toUtf8().constData(), 1);
  static RecordingMessageBoxes boxes;
  Service<MessageBoxService>::Replace(&boxes);
  InitializeProgram();
  CreateProgramWindows();
  while (VareliumForm->StartTimer->Enabled) QCoreApplication::processEvents();
  soundcheck::SetUpFeedbackTone();
}

void Measure(const char* load, int runs, int seconds, bool busy) {
  int runsWithFaults = 0;
  for (int n = 1; n <= runs; ++n) {
    const soundcheck::FeedbackToneRun run = soundcheck::RunFeedbackTone(
        "varelium_private.monitor", std::chrono::seconds(seconds), busy);
    if (!run.recorded) {
      std::printf("%s run %d: the monitor could not be recorded\n", load, n);
      continue;
    }
    if (run.faults.dropouts > 0 || run.faults.glitchedWindows > 0) ++runsWithFaults;
    double load1 = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
      if (std::fscanf(f, "%lf", &load1) != 1) load1 = 0;
      std::fclose(f);
    }
    std::printf(
        "%s run %2d: load %.1f, runnable before %d, busy loops %zu, tone %.2f s, dropouts %d, "
        "glitched windows %d of %d,",
        load, n, load1, run.otherLoad, run.busyLoops, run.seconds, run.faults.dropouts,
        run.faults.glitchedWindows, run.faults.windows);
    if (run.latencyMs) {
      std::printf(" RUN to sound %.0f ms\n", *run.latencyMs);
    } else {
      std::printf(" no sound\n");
    }
    std::fflush(stdout);
  }
  std::printf("%s: %d of %d runs with faults\n", load, runsWithFaults, runs);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const std::string which = argc > 3 ? argv[3] : "both";
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VARELIUM_MIDI", "null", 0);
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 0);
  unsetenv("VARELIUM_AUDIO");  // the sound card
  // A server of this tool's own, before the sound layer starts.
  soundcheck::PrivatePulseServer server;
  if (!server.Running()) {
    std::fprintf(stderr, "bench_feedback_sound: %s\n", server.Problem().c_str());
    return 1;
  }
  server.UseInThisProcess();
  QApplication app(argc, argv);
  StartProgram();
  if (which != "busy") Measure("quiet", runs, seconds, false);
  if (which != "quiet") Measure("busy", runs, seconds, true);
  return 0;
}
