// What the run's waits cost, measured on the whole program: its windows are
// created as at start and the run is started and stopped through the main
// window, with an empty design.
// - BM_EmptyDesignOnNullDevice: ten seconds of a run paced by the virtual
//   sound card; the processor time and the context switches (voluntary and
//   involuntary, every thread of the process) per second of real time.
// - BM_CaptureToTurnLatency: on the scripted sound card, completed by another
//   thread every 1/16 s as a card does, the time from a capture buffer being
//   marked done to the turn that waited for it going on.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "engine/ProgramWindows.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "model/SettingsStore.h"
#include "platform/mm/scripted_wave_device.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The program once per process, on a drive C of its own, its message boxes
// recorded; pumped until the start-up load has run.
void StartProgramOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path drive =
      std::filesystem::temp_directory_path() / ("varelium-bench-" + std::to_string(getpid()));
  setenv("VARELIUM_DRIVE_C", drive.c_str(), 1);
  static RecordingMessageBoxes boxes;
  Service<MessageBoxService>::Replace(&boxes);
  InitializeProgram();
  CreateProgramWindows();
  const auto until = SteadyClock::now() + std::chrono::seconds(1);
  while (SteadyClock::now() < until) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Settings.SourceType = 0;
}

struct Usage {
  double cpuSeconds;
  long contextSwitches;
};

Usage ProcessUsage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_nvcsw + u.ru_nivcsw};
}

void BM_EmptyDesignOnNullDevice(benchmark::State& state) {
  setenv("VARELIUM_AUDIO", "null", 1);
  StartProgramOnce();
  for (auto _ : state) {
    const std::int64_t turnsBefore = RunState.TurnsCompleted;
    QTimer::singleShot(std::chrono::seconds(10), [] { VareliumForm->StopBtnClick(nullptr); });
    const Usage before = ProcessUsage();
    const auto start = SteadyClock::now();
    VareliumForm->StartBtnClick(nullptr);
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    const Usage after = ProcessUsage();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent"] = 100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds;
    state.counters["context_switches_per_s"] =
        static_cast<double>(after.contextSwitches - before.contextSwitches) / seconds;
    state.counters["turns_per_s"] =
        static_cast<double>(RunState.TurnsCompleted - turnsBefore) / seconds;
  }
  state.counters["budget_cpu_percent"] = 1.0;
  state.counters["budget_context_switches_per_s"] = 300.0;
}
BENCHMARK(BM_EmptyDesignOnNullDevice)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The main window as the program's windows, noting when each capture wait
// ends (the time-out timer is switched off right after it). After `turns`
// waits it stops the card and then the run, which ends with that turn.
class TimingHost : public ProgramWindows {
 public:
  TimingHost(std::size_t turns, std::function<void()> stopCard)
      : turns_(turns), stopCard_(std::move(stopCard)) {
    WaitEnds.reserve(turns);
  }
  std::vector<SteadyClock::time_point> WaitEnds;

  void AddStatusLine(const char* text) override { VareliumForm->AddStatusLine(text); }
  void SetTimeOutTimerEnabled(bool enabled) override {
    VareliumForm->SetTimeOutTimerEnabled(enabled);
    if (enabled || RunState.StopRequested != 0) return;
    WaitEnds.push_back(SteadyClock::now());
    if (WaitEnds.size() < turns_) return;
    stopCard_();  // before the run closes the card's devices
    StopRun();
  }
  void SetTcpUdpLed(bool on) override { VareliumForm->SetTcpUdpLed(on); }
  void ProcessMessages() override { VareliumForm->ProcessMessages(); }
  void WaitForMessages(TimePoint deadline, std::chrono::milliseconds pollPause) override {
    VareliumForm->WaitForMessages(deadline, pollPause);
  }
  void ShowMessageBox(const char* text, const char* caption) override {
    VareliumForm->ShowMessageBox(text, caption);
  }
  bool BlockOnCanvas(BlockId block) override { return VareliumForm->BlockOnCanvas(block); }
  bool BlockWindowVisible(BlockId block) override {
    return VareliumForm->BlockWindowVisible(block);
  }
  bool UdpPortActive() override { return VareliumForm->UdpPortActive(); }
  bool GateWindowVisible(GateWindow window) override {
    return VareliumForm->GateWindowVisible(window);
  }
  void ShowGateMeter(GateMeter meter, const MeterReading& reading) override {
    VareliumForm->ShowGateMeter(meter, reading);
  }
  void ShowDataFileMode(DataFileMode mode) override { VareliumForm->ShowDataFileMode(mode); }
  void SetDataFileCounting(bool counting) override { VareliumForm->SetDataFileCounting(counting); }
  void ZeroDataFileCounter() override { VareliumForm->ZeroDataFileCounter(); }
  void SetSyncLed(bool on) override { VareliumForm->SetSyncLed(on); }
  std::span<const FeedRow> FeedRows() override { return VareliumForm->FeedRows(); }

 private:
  std::size_t turns_;
  std::function<void()> stopCard_;
};

void BM_CaptureToTurnLatency(benchmark::State& state) {
  StartProgramOnce();
  constexpr std::size_t kTurns = 160;  // ten seconds
  for (auto _ : state) {
    platform::ScriptedWaveDevice device;
    std::vector<SteadyClock::time_point> done;
    done.reserve(kTurns + 8);
    std::atomic<bool> feeding{true};
    // The card: one buffer of 2756 frames every 1/16 s (62.49 ms).
    std::thread card([&] {
      const std::vector<std::int16_t> samples(2756, 0);
      const auto period = std::chrono::microseconds(62494);
      auto next = SteadyClock::now() + period;
      while (feeding.load()) {
        std::this_thread::sleep_until(next);
        next += period;
        const auto now = SteadyClock::now();
        if (feeding.load() && device.completeCapture(samples)) done.push_back(now);
      }
    });
    const auto stopCard = [&] {
      feeding = false;
      if (card.joinable()) card.join();
    };
    TimingHost host(kTurns, stopCard);
    InstallProgramWindows(&host);
    StartRun();
    InstallProgramWindows(VareliumForm);
    stopCard();

    std::vector<double> latencies;
    const std::size_t n = std::min(done.size(), host.WaitEnds.size());
    for (std::size_t i = 0; i < n; ++i)
      latencies.push_back(
          std::chrono::duration<double, std::micro>(host.WaitEnds[i] - done[i]).count());
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
      state.SkipWithError("no capture buffer came back");
      return;
    }
    const auto at = [&](double q) {
      return latencies[std::min(latencies.size() - 1,
                                static_cast<std::size_t>(q * latencies.size()))];
    };
    state.counters["turns"] = static_cast<double>(latencies.size());
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = latencies.back();
  }
  state.counters["budget_p99_us"] = 2000.0;
}
BENCHMARK(BM_CaptureToTurnLatency)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
