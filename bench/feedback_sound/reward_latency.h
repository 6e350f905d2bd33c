// How long after a change of the brain's signal the reward is heard, on one
// clock: the EEG unit's AM signal is played into the right channel of the
// null sink, the capture is a source that takes only the right channel of the
// sink's monitor, the program's tone comes out on the left, and the monitor
// is recorded, so input and output are the same frames. The design is
// Single Chan AM (8192 Hz carrier, 256 samples/s) -> Reward1 (envelope
// output, window 100-20000) -> Wave Sound (440 Hz amplitude tone, left);
// the carrier's 40 Hz modulation is switched on ten times, each time at
// another point of a 1/16 s capture block, and each latency is from the
// modulation's onset to the first tone sample after it. The same is
// measured for the built-in synthesizer's note in place of the tone.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/VareliumForm.h"
#include "bench/feedback_sound/sound_breakdown.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/mm/midi_out.h"
#include "platform/mm/sound_trace.h"
#include "tests/support/reward_design_settings.h"
#include "tests/support/sound_under_load.h"
#include "tests/support/terminal_wiring.h"
#include "tests/support/wave_sound_settings.h"

extern char** environ;

namespace soundcheck {

// The capture: the right channel of `sink`'s monitor as a mono source, made
// the server's default source. False when pactl fails.
inline bool CaptureRightChannelOf(const std::string& sink) {
  const std::string load =
      "pactl load-module module-remap-source source_name=eeg_in master=" + sink +
      ".monitor channels=1 master_channel_map=front-right channel_map=mono >/dev/null";
  return std::system(load.c_str()) == 0 &&
         std::system("pactl set-default-source eeg_in >/dev/null") == 0;
}

// The reward: the Wave Sound block's tone, or with `midi` the built-in
// synthesizer's note (voice 1A, amplitude mode, the Recorder on note 72),
// its channel on the left alone so that the note stays out of the capture.
inline void SetUpRewardLatencyDesign(bool midi = false) {
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
  VareliumForm->InsertBlock(BlockId::Reward1, nullptr);
  VareliumForm->InsertBlock(midi ? BlockId::MIDIOut : BlockId::WaveOut, nullptr);
  test_support::ProcessAt256();
  test_support::WireTerminals(ToInt(TerminalId::SingleChanAM_Out1), ToInt(TerminalId::Reward1_In1));
  test_support::WireTerminals(ToInt(TerminalId::Reward1_Out1),
                              ToInt(midi ? TerminalId::MIDIOut_In1 : TerminalId::WaveOut_In1));
  if (midi) {
    VareliumForm->MidiSound1Click(nullptr);
    Settings.MIDIOutEnable[0] = 1;
    Settings.MIDIOutMode[0] = 2;
    Settings.MIDIOutNote[0] = 72;
    // The gate's envelope (about 1000-3000) as a velocity of about 60-100.
    Derived.MidiGainFactor[0] = 0.03f;
    // Panned hard left, with no reverb or chorus, whose returns are heard
    // on both sides.
    HMIDIOUT out = nullptr;
    if (midiOutOpen(&out, 0, 0, 0, 0) == MMSYSERR_NOERROR) {
      const auto channel = static_cast<std::uint32_t>(Settings.MIDIOutChannel[0] - 1);
      for (const std::uint32_t controller : {10u, 91u, 93u})
        midiOutShortMsg(out, (0xB0 | channel) | (controller << 8));
      midiOutClose(out);
    }
  }
  test_support::RewardEnvelopeBetween(1, 100, 20000);
  if (!midi) test_support::PlayLeftAmplitudeTone(440, 10);
}

// Writes 16-bit stereo frames to a raw file.
inline void WriteFrames(const std::string& file, const std::vector<std::int16_t>& frames) {
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(frames.data(), sizeof(std::int16_t), frames.size(), f);
    std::fclose(f);
  }
}

// Starts pacat playing the raw frames of `file` into `sink`; returns its
// process id, or -1.
inline pid_t PlayFramesInto(const std::string& file, const std::string& sink) {
  std::vector<std::string> args = {
      "pacat", "--raw", "--format=s16le", "--rate=44100", "--channels=2", "-d", sink};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t player = -1;
  if (posix_spawnp(&player, "pacat", &files, nullptr, argv.data(), environ) != 0) player = -1;
  posix_spawn_file_actions_destroy(&files);
  return player;
}

struct RewardSignal {
  static constexpr double kRate = 44100;
  static constexpr double kCarrierHz = 8192;
  static constexpr double kModulationHz = 40;
  static constexpr double kLeadSeconds = 5;  // unmodulated: the unit's running mean settles
  static constexpr double kOnSeconds = 0.8;
  static constexpr double kOffSeconds = 1.2;
  static constexpr int kOnsets = 10;

  std::vector<std::int16_t> frames;  // stereo: zeros on the left
  std::vector<std::size_t> onsets;   // frame of each modulation onset

  RewardSignal() {
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * kRate); };
    const double period = kOnSeconds + kOffSeconds;
    const std::size_t total = at(kLeadSeconds + kOnsets * period + 0.5);
    // Each change falls at another point of its capture block.
    for (int k = 0; k < kOnsets; ++k)
      onsets.push_back(at(kLeadSeconds + k * period + std::fmod(0.3 * k, 1.0) / 16));
    frames.assign(2 * total, 0);
    std::size_t next = 0;
    for (std::size_t n = 0; n < total; ++n) {
      while (next < onsets.size() && n >= onsets[next] + at(kOnSeconds)) ++next;
      double envelope = 8000;
      if (next < onsets.size() && n >= onsets[next]) {
        const double t = static_cast<double>(n - onsets[next]) / kRate;
        envelope += 4000 * std::sin(2 * std::numbers::pi * kModulationHz * t);
      }
      // A cosine carrier: the signal's first frame is not zero, so it can
      // be found in the recording.
      const double carrier = std::cos(2 * std::numbers::pi * kCarrierHz * n / kRate);
      frames[2 * n + 1] = static_cast<std::int16_t>(std::lround(envelope * carrier));
    }
  }
  double Seconds() const { return static_cast<double>(frames.size() / 2) / kRate; }
};

struct RewardLatencyRun {
  bool recorded = false;
  bool signalFound = false;
  std::size_t busyLoops = 0;
  std::vector<double> latenciesMs;  // one per onset the tone followed
  int toneAlreadyOn = 0;            // onsets with the tone sounding just before
  int missed = 0;                   // onsets with no tone within a second
  SoundBreakdown breakdown;
  std::optional<double> Median() const {
    if (latenciesMs.empty()) return std::nullopt;
    std::vector<double> v = latenciesMs;
    std::sort(v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  }
  std::optional<double> Max() const {
    if (latenciesMs.empty()) return std::nullopt;
    return *std::max_element(latenciesMs.begin(), latenciesMs.end());
  }
};

// Plays the signal into `sink` (pacat, a process of its own) while the
// design runs, with the monitor `monitor` recorded; every core busy when
// `busy`. The signal is found in the recording as it was played, give or
// take `leak` (the synthesizer's reverb and chorus reach the right channel
// too).
inline RewardLatencyRun RunRewardLatency(const RewardSignal& signal, const std::string& sink,
                                         const std::string& monitor, const std::string& scratch,
                                         bool busy, int leak = 0) {
  RewardLatencyRun result;
  const std::string file = scratch + "/reward_signal.raw";
  WriteFrames(file, signal.frames);
  MonitorRecorder recorder(monitor);
  if (!recorder.Started() || !recorder.WaitForFrames(4410, std::chrono::seconds(5))) return result;
  result.recorded = true;
  std::optional<BusyCores> load;
  if (busy) {
    load.emplace();
    result.busyLoops = load->Count();
    recorder.WaitForFrames(recorder.Frames() + 22050, std::chrono::seconds(5));
  }
  const pid_t player = PlayFramesInto(file, sink);
  QTimer::singleShot(static_cast<int>(signal.Seconds() * 1000 + 1500), [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });
  platform::wave::startSoundTrace();
  VareliumForm->StartBtnClick(nullptr);
  const std::vector<platform::wave::TraceNote> notes = platform::wave::takeSoundTrace();
  result.breakdown = SoundBreakdown::Of(notes);
  if (const char* dump = std::getenv("VARELIUM_SOUND_TRACE")) {
    if (FILE* f = std::fopen(dump, "a")) {
      for (const auto& n : notes)
        std::fprintf(f, "%lld %d %lld %lld\n", static_cast<long long>(n.ns),
                     static_cast<int>(n.event), static_cast<long long>(n.a),
                     static_cast<long long>(n.b));
      std::fclose(f);
    }
  }
  load.reset();
  if (player > 0) {
    int status = 0;
    waitpid(player, &status, 0);
  }
  recorder.Stop();

  const std::vector<std::int16_t>& left = recorder.Left();
  const std::vector<std::int16_t>& right = recorder.Right();
  // Where the signal begins in the recording: its first non-zero frame, and
  // every frame after it the same.
  const auto firstSounding = [leak](auto begin, auto end, std::size_t step) {
    std::size_t i = 0;
    for (auto it = begin; it < end; it += static_cast<std::ptrdiff_t>(step), ++i)
      if (std::abs(*it) > leak) return i;
    return static_cast<std::size_t>(-1);
  };
  const std::size_t inSignal = firstSounding(signal.frames.begin() + 1, signal.frames.end(), 2);
  const std::size_t inRecording = firstSounding(right.begin(), right.end(), 1);
  if (inSignal == static_cast<std::size_t>(-1) || inRecording == static_cast<std::size_t>(-1) ||
      inRecording < inSignal)
    return result;
  const std::size_t offset = inRecording - inSignal;
  const std::size_t frames = signal.frames.size() / 2;
  if (offset + frames > right.size()) return result;
  for (std::size_t n = 0; n < frames; ++n) {
    if (std::abs(right[offset + n] - signal.frames[2 * n + 1]) > leak) return result;
  }
  result.signalFound = true;

  const std::size_t before = static_cast<std::size_t>(0.1 * RewardSignal::kRate);
  const std::size_t within = static_cast<std::size_t>(RewardSignal::kRate);
  for (std::size_t onset : signal.onsets) {
    const std::size_t at = offset + onset;
    if (std::any_of(left.begin() + static_cast<std::ptrdiff_t>(at - before),
                    left.begin() + static_cast<std::ptrdiff_t>(at),
                    [leak](std::int16_t v) { return std::abs(v) > leak; })) {
      ++result.toneAlreadyOn;
      continue;
    }
    const std::size_t end = std::min(left.size(), at + within);
    std::size_t n = at;
    while (n < end && std::abs(left[n]) <= leak) ++n;
    if (n == end) {
      ++result.missed;
      continue;
    }
    result.latenciesMs.push_back(static_cast<double>(n - at) * 1000 / RewardSignal::kRate);
  }
  return result;
}

}  // namespace soundcheck
