// How the sound feedback holds on the sound card, with the whole program
// playing into the null sink of a PulseAudio server of its own, whose
// monitor is recorded; first on the machine as it is, then with one busy
// loop per core at normal priority.
//
// tone (the default): a steady 440 Hz tone (Test Generator -> Wave Sound,
// left channel). For each run it reports the tone's dropouts (runs of at
// least 50 zero samples) and the longest, its glitched 20 ms windows (a
// fitted 440 Hz sine leaves more than 20 % of the tone over) and the time
// from RUN to the first sound at the monitor.
// latency: the time from a change of the EEG unit's signal at the capture
// to the reward tone, on one clock (bench/feedback_sound/reward_latency.h):
// per run the median and the slowest of ten changes.
// midi: the same, to the built-in synthesizer's note in place of the tone.
// long: the tone for ten minutes (or `seconds`) with every core busy.
// start: the reward tone in the first moments of a run, from RUN, in three
// cases (bench/feedback_sound/run_start.h).
// Each run also says where the sound's time went (sound_breakdown.h); with
// VARELIUM_SOUND_TRACE=FILE the latency runs append their trace notes to
// FILE (nanoseconds, event, and its two values, a line each).
//
// Usage: bench_feedback_sound [tone|latency|midi|long|start] [runs [seconds [quiet|busy|both]]]
//   (defaults: 3 runs of 10 s, both; long: 1 run of 600 s, busy)
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "bench/feedback_sound/reward_latency.h"
#include "bench/feedback_sound/run_start.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Timer.h"
#include "tests/support/feedback_tone_run.h"
#include "tests/support/private_pulse_server.h"

namespace {

RecordingMessageBoxes& Boxes() {
  static RecordingMessageBoxes boxes;
  return boxes;
}

void StartProgram() {
  static QTemporaryDir drive;
  setenv("VARELIUM_DRIVE_C", drive.path().toUtf8().constData(), 1);
  Service<MessageBoxService>::Replace(&Boxes());
  InitializeProgram();
  CreateProgramWindows();
  while (VareliumForm->StartTimer->Enabled) QCoreApplication::processEvents();
}

double LoadAverage() {
  double load1 = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load1) != 1) load1 = 0;
    std::fclose(f);
  }
  return load1;
}

void MeasureTone(const char* load, int runs, int seconds, bool busy) {
  int runsWithFaults = 0;
  for (int n = 1; n <= runs; ++n) {
    platform::wave::startSoundTrace();
    const soundcheck::FeedbackToneRun run = soundcheck::RunFeedbackTone(
        "varelium_private.monitor", std::chrono::seconds(seconds), busy);
    const auto breakdown = soundcheck::SoundBreakdown::Of(platform::wave::takeSoundTrace());
    if (!run.recorded) {
      std::printf("%s run %d: the monitor could not be recorded\n", load, n);
      continue;
    }
    if (run.faults.dropouts > 0 || run.faults.glitchedWindows > 0) ++runsWithFaults;
    std::printf(
        "%s run %2d: load %.1f, runnable before %d, busy loops %zu, tone %.2f s, dropouts %d "
        "(longest %.0f ms), glitched windows %d of %d,",
        load, n, LoadAverage(), run.otherLoad, run.busyLoops, run.seconds, run.faults.dropouts,
        static_cast<double>(run.faults.longestDropout) * 1000 / soundcheck::kToneRate,
        run.faults.glitchedWindows, run.faults.windows);
    if (run.latencyMs) {
      std::printf(" RUN to sound %.0f ms\n", *run.latencyMs);
    } else {
      std::printf(" no sound\n");
    }
    breakdown.Print("  ");
    std::fflush(stdout);
  }
  std::printf("%s: %d of %d runs with faults\n", load, runsWithFaults, runs);
}

// `leak`: what the sides may hold besides the signal and the reward (the
// synthesizer's reverb and chorus).
void MeasureLatency(const char* load, int runs, bool busy, const std::string& scratch, int leak) {
  static const soundcheck::RewardSignal signal;
  std::vector<double> medians, maxima;
  for (int n = 1; n <= runs; ++n) {
    const soundcheck::RewardLatencyRun run = soundcheck::RunRewardLatency(
        signal, "varelium_private", "varelium_private.monitor", scratch, busy, leak);
    std::printf("%s run %2d: load %.1f, busy loops %zu, ", load, n, LoadAverage(), run.busyLoops);
    if (!run.recorded || !run.signalFound) {
      std::printf("%s\n", run.recorded ? "the signal was not found in the recording"
                                       : "the monitor could not be recorded");
      continue;
    }
    std::printf("tone after %zu of %zu changes", run.latenciesMs.size(), signal.onsets.size());
    if (run.toneAlreadyOn > 0) std::printf(" (%d with the tone already on)", run.toneAlreadyOn);
    if (const auto median = run.Median()) {
      medians.push_back(*median);
      maxima.push_back(*run.Max());
      std::printf(": median %.0f ms, slowest %.0f ms [", *median, *run.Max());
      for (double ms : run.latenciesMs) std::printf(" %.0f", ms);
      std::printf(" ]");
    }
    std::printf("\n");
    run.breakdown.Print("  ");
    std::fflush(stdout);
  }
  if (medians.empty()) return;
  std::printf("%s: medians %.0f-%.0f ms, slowest %.0f ms\n", load,
              *std::min_element(medians.begin(), medians.end()),
              *std::max_element(medians.begin(), medians.end()),
              *std::max_element(maxima.begin(), maxima.end()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "tone";
  int arg = 1;
  if (argc > 1 && (std::string(argv[1]) == "tone" || std::string(argv[1]) == "latency" ||
                   std::string(argv[1]) == "midi" || std::string(argv[1]) == "long" ||
                   std::string(argv[1]) == "start"))
    mode = argv[arg++];
  const bool isLatency = mode == "latency" || mode == "midi";
  const bool isLong = mode == "long";
  const int runs = argc > arg ? std::atoi(argv[arg]) : isLong ? 1 : 3;
  const int seconds = argc > arg + 1 ? std::atoi(argv[arg + 1]) : isLong ? 600 : 10;
  const std::string which = argc > arg + 2 ? argv[arg + 2] : isLong ? "busy" : "both";
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VARELIUM_MIDI", mode == "midi" ? "synth" : "null", 0);
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 0);
  unsetenv("VARELIUM_AUDIO");  // the sound card
  // A server of this tool's own, before the sound layer starts.
  soundcheck::PrivatePulseServer server;
  if (!server.Running()) {
    std::fprintf(stderr, "bench_feedback_sound: %s\n", server.Problem().c_str());
    return 1;
  }
  server.UseInThisProcess();
  if ((isLatency || mode == "start") && !soundcheck::CaptureRightChannelOf("varelium_private")) {
    std::fprintf(stderr, "bench_feedback_sound: cannot make the right channel the capture\n");
    return 1;
  }
  QApplication app(argc, argv);
  StartProgram();
  if (mode == "start") {
    QTemporaryDir scratch;
    soundcheck::MeasureRunStarts("varelium_private", "varelium_private.monitor",
                                 scratch.path().toStdString(), Boxes());
    return 0;
  }
  if (isLatency) {
    QTemporaryDir scratch;
    soundcheck::SetUpRewardLatencyDesign(mode == "midi");
    const int leak = mode == "midi" ? 64 : 0;
    if (which != "busy") MeasureLatency("quiet", runs, false, scratch.path().toStdString(), leak);
    if (which != "quiet") MeasureLatency("busy", runs, true, scratch.path().toStdString(), leak);
    return 0;
  }
  soundcheck::SetUpFeedbackTone();
  if (which != "busy") MeasureTone("quiet", runs, seconds, false);
  if (which != "quiet") MeasureTone("busy", runs, seconds, true);
  return 0;
}
