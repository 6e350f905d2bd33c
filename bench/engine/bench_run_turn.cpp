// The cost of one turn of the run by itself: the capture buffer is complete
// before the turn waits for it, so no time is spent waiting. The design is
// the busiest one possible: a four-carrier stereo AM source at 4096
// samples/s, all 52 processing blocks on
// the canvas with every input wired and run at level 1, every display and
// cursor window fed. Allocations made by the turn (outside the scripted
// sound card's own bookkeeping) are counted, and the time is reported beside
// the turn's budget of 1/16 s.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/support/allocation_count.h"
#include "bench/support/run_devices.h"
#include "engine/EvaluationLevels.h"
#include "engine/ProgramWindows.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SoundDevices.h"
#include "engine/Stages.h"
#include "model/BlockTypeTable.h"
#include "model/CaptureFormat.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/mm/scripted_wave_device.h"
#include "tests/support/display_feeds.h"
#include "tests/support/installed_windows.h"

namespace {

// A main window whose every answer is "shown", which feeds the program's
// windows, and whose time-out timer, when armed for a wait, makes the
// scripted card complete that buffer first.
class BenchHost : public QuietProgramWindows {
 public:
  explicit BenchHost(platform::ScriptedWaveDevice& device)
      : device_(device), samples_(2 * 2756, 100) {}
  void SetTimeOutTimerEnabled(bool enabled) override {
    if (!enabled) return;
    bench::CountingAllocations = false;
    device_.completePlayback(2);
    device_.clearPlayed();
    device_.completeCapture(samples_);
    bench::CountingAllocations = true;
  }
  bool BlockOnCanvas(BlockId) override { return true; }
  bool BlockWindowVisible(BlockId) override { return true; }
  bool UdpPortActive() override { return true; }
  std::span<const FeedRow> FeedRows() override { return test_support::kDisplayFeeds; }

 private:
  platform::ScriptedWaveDevice& device_;
  std::vector<std::int16_t> samples_;
};

void BusiestDesign() {
  SetStartValuesTVareliumForm();
  SetStartValuesTTimeLineForm1();
  SetStartValuesTTimeLineForm2();
  InitTerminalTable();
  Settings.SourceType = 5;
  Settings.StereoInput = 1;
  StoreCaptureFormat(Settings,
                     CaptureFormatFor(2, Derived.WaveInSampleRate, Settings.InputBufferFrames));
  Settings.BlockSize = 256;
  Settings.SampleRate = 4096.0f;
  Settings.FFT[1].Run = Settings.FFT[2].Run = Settings.FFT[3].Run = Settings.FFT[4].Run = 1;
  Settings.Waterfall[1].Run = Settings.Waterfall[2].Run = Settings.Waterfall[3].Run = 1;
  Settings.Waterfall[4].Run = Settings.ChartRun = Settings.EyeCursorRun = 1;
  TerminalTable[7].OutLevel = 1;
  for (int i = 0; i < 256; ++i)
    TerminalTable[7].OutBuffer[i] = 40.0f * std::sin(2.0f * 3.14159265f * 10.0f * i / 4096.0f);
  for (const RunOrderEntry& entry : BlockRunOrder()) {
    for (const PinSlot& pin : BlockTypeOf(entry.Block).Pins) {
      if (!pin.IsInput) continue;
      TerminalRecord& in = TerminalTable[ToInt(pin.Terminal)];
      in.Connected = 1;
      in.OutLink = 7;
      in.InBuffer = TerminalTable[7].OutBuffer;
    }
  }
  Settings.Compare[2].Mode = 1;
  TcpServerClientConnected = 1;
  NeuroServerSending = 1;
}

void BM_RunTurn(benchmark::State& state) {
  BusiestDesign();
  AllocateWaveInBuffers();
  platform::ScriptedWaveDevice device;
  BenchHost host(device);
  const test_support::InstalledWindowsGuard installed(host);
  bench_support::ArmDevicesForTurns();

  // The first turn sizes the card's own queues; it must run to its end (the
  // run counts it) and through the last processing block (Compare2).
  float* lastOutput = TerminalTable[ToInt(TerminalId::Compare2_Out1)].OutBuffer;
  lastOutput[0] = -1.0f;
  const std::int64_t turnsBefore = RunState.TurnsCompleted;
  RunTurn();
  if (lastOutput[0] == -1.0f || RunState.TurnsCompleted != turnsBefore + 1) {
    state.SkipWithError("the turn did not run all its steps");
    return;
  }
  bench::Allocations = 0;
  bench::CountingAllocations = true;
  const std::int64_t measuredFrom = RunState.TurnsCompleted;
  for (auto _ : state) RunTurn();
  bench::CountingAllocations = false;
  if (RunState.TurnsCompleted - measuredFrom != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("a measured turn did not run to its end");
  state.counters["allocations_per_turn"] = benchmark::Counter(
      static_cast<double>(bench::Allocations.load()) / static_cast<double>(state.iterations()));
  // The budget of one turn: a block of 1/16 s.
  state.counters["turn_budget_us"] = 62500.0;

  RunState.StopRequested = 1;
  RunState.EngineRunning = 0;
  CloseSoundDevices();
}
BENCHMARK(BM_RunTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
