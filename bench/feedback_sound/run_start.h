// What the reward sounds like in the first moments of a run, as a user
// hears it: an AM unit's signal (8192 Hz carrier at 8000; in its envelope a
// steady background of 300 at 30 Hz, and bursts of 400 at 10 Hz that earn
// the reward) is
// played into the right channel of the null sink, the capture takes that
// channel, and the design Single Chan AM (256 samples/s) -> BP1 (8-12 Hz) ->
// Reward1 (envelope output, window 100-20000) -> Wave Sound (440 Hz
// amplitude tone, left) plays into the left; the sink's monitor is recorded.
// Three cases, each from the moment RUN was pressed, as the left channel's
// level in 50 ms windows against the level of a real reward (the tone in
// the middle of a burst):
// - first: the first RUN of the program, with only background at the input;
// - again: STOP while the reward sounds, then RUN with only background;
// - corner: 200 Hz typed into BP1's upper corner ("LowPass Freq"), then RUN
//   with only background (the box the window showed, if any, is printed).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "app/VareliumForm.h"
#include "bench/feedback_sound/reward_latency.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/vcl/Services.h"
#include "settings/BPForm.h"
#include "tests/support/reward_design_settings.h"
#include "tests/support/sound_under_load.h"
#include "tests/support/terminal_wiring.h"
#include "tests/support/typed_field.h"
#include "tests/support/wave_sound_settings.h"

namespace soundcheck {

inline void SetUpRunStartDesign() {
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
  VareliumForm->InsertBlock(BlockId::BP1, nullptr);
  VareliumForm->InsertBlock(BlockId::Reward1, nullptr);
  VareliumForm->InsertBlock(BlockId::WaveOut, nullptr);
  test_support::ProcessAt256();
  test_support::WireTerminals(ToInt(TerminalId::SingleChanAM_Out1), ToInt(TerminalId::BP1_In1));
  test_support::WireTerminals(ToInt(TerminalId::BP1_Out1), ToInt(TerminalId::Reward1_In1));
  test_support::WireTerminals(ToInt(TerminalId::Reward1_Out1), ToInt(TerminalId::WaveOut_In1));
  test_support::PassBand(1, 8, 12);
  test_support::RewardEnvelopeBetween(1, 100, 20000);
  test_support::PlayLeftAmplitudeTone(440, 40);
}

// The input: `seconds` of carrier, with bursts of 10 Hz over [from, to).
struct StartSignal {
  static constexpr double kRate = 44100;
  std::vector<std::int16_t> frames;  // stereo: zeros on the left
  StartSignal(double seconds, std::vector<std::pair<double, double>> bursts) {
    const std::size_t total = static_cast<std::size_t>(seconds * kRate);
    frames.assign(2 * total, 0);
    for (std::size_t n = 0; n < total; ++n) {
      const double t = static_cast<double>(n) / kRate;
      double envelope = 8000 + 300 * std::sin(2 * std::numbers::pi * 30 * t);
      for (const auto& [from, to] : bursts)
        if (t >= from && t < to) envelope += 400 * std::sin(2 * std::numbers::pi * 10 * (t - from));
      const double carrier = std::cos(2 * std::numbers::pi * 8192 * t);
      frames[2 * n + 1] = static_cast<std::int16_t>(std::lround(envelope * carrier));
    }
  }
};

// Plays the signal while `script` runs (RUN, STOP and settings as it
// likes), with the monitor recorded. `runAt` gets the recorder's frame at
// each RUN. Returns false when nothing could be recorded.
struct StartRecording {
  std::vector<std::int16_t> left;
  std::vector<std::size_t> runs;  // frames of the recording at each RUN
  std::size_t signalAt = 0;       // frame of the recording where the signal starts
};

inline void PumpForMs(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Each step: at `atMs` after the signal began, press RUN (then STOP at
// `stopMs`) .
struct RunSpan {
  int runMs;
  int stopMs;
};

inline bool RecordRuns(const StartSignal& signal, const std::string& sink,
                       const std::string& monitor, const std::string& scratch,
                       const std::vector<RunSpan>& spans, StartRecording& out) {
  const std::string file = scratch + "/start_signal.raw";
  WriteFrames(file, signal.frames);
  MonitorRecorder recorder(monitor);
  if (!recorder.Started() || !recorder.WaitForFrames(4410, std::chrono::seconds(5))) return false;
  const pid_t player = PlayFramesInto(file, sink);
  const auto start = std::chrono::steady_clock::now();
  const auto sinceStart = [&start] {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
  };
  for (const RunSpan& span : spans) {
    PumpForMs(span.runMs - sinceStart());
    QTimer::singleShot(span.stopMs - span.runMs, [] {
      if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
    });
    out.runs.push_back(recorder.Frames());
    VareliumForm->StartBtnClick(nullptr);
  }
  if (player > 0) {
    int status = 0;
    waitpid(player, &status, 0);
  }
  recorder.Stop();
  out.left = recorder.Left();
  const std::vector<std::int16_t>& right = recorder.Right();
  for (std::size_t i = 0; i < right.size(); ++i)
    if (right[i] != 0) {
      out.signalAt = i;
      break;
    }
  return true;
}

inline double RmsOf(const std::vector<std::int16_t>& x, std::size_t from, std::size_t count) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = from; i < from + count && i < x.size(); ++i, ++n)
    sum += double(x[i]) * double(x[i]);
  return n ? std::sqrt(sum / double(n)) : 0.0;
}

inline double Dbfs(double rms) { return rms > 0 ? 20 * std::log10(rms / 32768.0) : -120.0; }

// The left channel's level in 50 ms windows from `from` for `seconds`.
inline void PrintWindows(const char* label, const std::vector<std::int16_t>& left, std::size_t from,
                         double seconds, double reward) {
  const std::size_t window = 2205;
  std::printf("%s, from RUN, 50 ms windows: level dBFS (%% of a real reward's RMS)\n", label);
  double loudest = 0;
  int sounding = 0;
  for (int w = 0; w < int(seconds * 20); ++w) {
    const double rms = RmsOf(left, from + w * window, window);
    loudest = std::max(loudest, rms);
    if (rms > 0.1 * reward) ++sounding;
    std::printf("  %4d ms %7.1f (%4.0f %%)%s", w * 50, Dbfs(rms), 100 * rms / reward,
                w % 4 == 3 ? "\n" : "");
  }
  if (int(seconds * 20) % 4 != 0) std::printf("\n");
  std::size_t first = from;
  while (first < left.size() && left[first] == 0) ++first;
  if (first < left.size())
    std::printf("  first sound %.0f ms after RUN\n", double(first - from) * 1000 / 44100);
  std::printf(
      "  loudest window %.1f dBFS = %.0f %% of a real reward; windows above 10 %%: %d "
      "(%.2f s)\n",
      Dbfs(loudest), 100 * loudest / reward, sounding, sounding * 0.05);
}

inline void MeasureRunStarts(const std::string& sink, const std::string& monitor,
                             const std::string& scratch, RecordingMessageBoxes& boxes) {
  SetUpRunStartDesign();
  const double seconds = 44100;
  // The sound layer starts with the process's first run, which is slow to
  // sound: a run of one second with no source (the design's source type
  // one that is not on the canvas) starts it and leaves the unit at rest.
  const std::int32_t unit = Settings.SourceType;
  Settings.SourceType = ToInt(BlockId::TestGen);
  QTimer::singleShot(1000, [] { VareliumForm->StopBtnClick(nullptr); });
  VareliumForm->StartBtnClick(nullptr);
  Settings.SourceType = unit;
  // 1. The program's first RUN, background only for 2.5 s, then a burst
  // whose middle gives the real reward's level.
  const StartSignal first(7.5, {{3.0, 5.5}});
  StartRecording a;
  if (!RecordRuns(first, sink, monitor, scratch, {{500, 6500}}, a)) {
    std::printf("the monitor could not be recorded\n");
    return;
  }
  const double reward =
      RmsOf(a.left, a.signalAt + std::size_t(4.2 * seconds), std::size_t(1.2 * seconds));
  std::printf("a real reward: %.1f dBFS (RMS %.0f), the tone in the middle of a burst\n",
              Dbfs(reward), reward);
  PrintWindows("first RUN of the program, background only", a.left, a.runs[0], 2.5, reward);

  // 2. STOP while the reward sounds, RUN again with background only.
  const StartSignal again(8.0, {{1.5, 3.6}});
  StartRecording b;
  RecordRuns(again, sink, monitor, scratch, {{300, 3200}, {4200, 6500}}, b);
  std::printf("before STOP (the reward sounding): %.1f dBFS\n",
              Dbfs(RmsOf(b.left, b.signalAt + std::size_t(2.7 * seconds), 2205 * 4)));
  PrintWindows("RUN after a STOP during a reward, background only", b.left, b.runs[1], 2.5, reward);

  // 3. 200 Hz typed into BP1's upper corner at 256 samples/s.
  Settings.BPInstance = 1;
  BPForm->Visible = true;
  boxes.calls.clear();
  test_support::TypeAndEnter(BPForm->BPFreqLoDisp, "200");
  std::printf(
      "typed 200 into BP1 LowPass Freq at 256 samples/s: %s; stored upper corner %.1f Hz\n",
      boxes.calls.empty() ? "accepted" : ("refused: \"" + boxes.calls[0].text + "\"").c_str(),
      double(Settings.BP[1].LowPassCutoff));
  BPForm->Visible = false;
  StartRecording c;
  RecordRuns(first, sink, monitor, scratch, {{500, 6500}}, c);
  PrintWindows("RUN with the typed corner, background only", c.left, c.runs[0], 2.5, reward);
  const double background =
      RmsOf(c.left, c.runs[0] + std::size_t(1.0 * seconds),
            c.signalAt + std::size_t(3.0 * seconds) - c.runs[0] - std::size_t(1.0 * seconds));
  const double burst =
      RmsOf(c.left, c.signalAt + std::size_t(4.2 * seconds), std::size_t(1.2 * seconds));
  std::printf(
      "  background from 1 s after RUN to the burst: %.1f dBFS; the burst: %.1f dBFS; "
      "contrast %.1f dB\n",
      Dbfs(background), Dbfs(burst), Dbfs(burst) - Dbfs(background));
  Settings.BP[1].LowPassCutoff = 12;
}

}  // namespace soundcheck
