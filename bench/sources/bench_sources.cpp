// The cost of every source stage at 4096 samples/s, on a capture of
// modulated carriers, as a share of the 62.5 ms turn it runs in; the
// allocations a stage makes per turn are counted (there should be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "bench/support/allocation_count.h"
#include "dsp/FastAtan2.h"
#include "engine/InputUnpack.h"
#include "engine/RunLoop.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "model/BlockIds.h"
#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"

namespace {

constexpr double kTurnSeconds = 0.0625;

void FillCapture() {
  for (int i = 0; i < 2756; ++i) {
    const double t = i / 44100.0;
    Input.InputSamplesLeft[i] =
        static_cast<float>(4000 * std::sin(2 * std::numbers::pi * 8192 * t) +
                           3000 * std::sin(2 * std::numbers::pi * 16384 * t));
    Input.InputSamplesRight[i] =
        static_cast<float>(4000 * std::sin(2 * std::numbers::pi * 4096 * t) +
                           3000 * std::sin(2 * std::numbers::pi * 16384 * t));
  }
}

void RunStage(benchmark::State& state, BlockId unit, int modulation, StepFunction stage,
              int outputs) {
  SetStartValuesTVareliumForm();
  BuildAtanTable();
  Settings.SourceType = ToInt(unit);
  Settings.Modulation = modulation;
  Settings.SampleRate = 4096.0f;
  Settings.BlockSize = 256;
  ConfigureSourceFilters(FmCarrierKernelTargets());
  DesignUnitBands(ToInt(unit));
  FillCapture();
  static float buffers[8][4226];
  StepContext step;
  step.Instance = ToInt(unit);
  step.BlockSize = 256;
  step.OutputCount = outputs;
  for (int c = 0; c < outputs; ++c) step.Outputs[c] = buffers[c];
  stage(step);

  bench::StartCounting();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    stage(step);
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  bench::StopCounting();
  bench::ReportAllocations(state);
  state.counters["percent_of_turn"] =
      100.0 * elapsed.count() / (static_cast<double>(state.iterations()) * kTurnSeconds);
}

// Every source type that has a stage, with its unit's outputs; carriers of a
// unit whose Insert leaves the modulation are read as AM.
void BM_SourceStage(benchmark::State& state) {
  const SourceTypeRow& source = kSourceTypes[state.range(0)];
  state.SetLabel(BlockTypeOf(source.Block).Name);
  RunStage(state, source.Block, source.Modulation != 0 ? source.Modulation : 1,
           SourceStageFunction(source.Stage), source.Channels);
}
BENCHMARK(BM_SourceStage)
    ->DenseRange(1, static_cast<int>(kSourceTypes.size()) - 1)  // row 0: no source
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
