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

// Every source type: its unit, the modulation its carriers use, its stage
// and its number of outputs.
struct SourceCase {
  BlockId Unit;
  int Modulation;
  StepFunction Stage;
  int Outputs;
};

constexpr SourceCase kSources[] = {
    {BlockId::SingleChanAM, 1, DemodulateSingleChanAM, 1},
    {BlockId::SingleChanFM, 2, DemodulateSingleChanFM, 1},
    {BlockId::DualChanAM, 1, DemodulateDualChanAM, 2},
    {BlockId::DualChanFM, 2, DemodulateDualChanFM, 2},
    {BlockId::FourChanAMStereo, 1, DemodulateFourChanAMStereo, 4},
    {BlockId::FourChanFMStereo, 2, DemodulateFourChanFMStereo, 4},
    {BlockId::FourChanAMMono, 1, DemodulateFourChanAMMono, 4},
    {BlockId::EightChanAMStereo, 1, DemodulateEightChanAMStereo, 8},
    {BlockId::EightChanAMMix, 1, DemodulateEightChanAMMix, 8},
    {BlockId::TestGen, 1, GenerateTestSignals, 1},
    {BlockId::TCPInput, 1, ReadTCPInputBlock, 8},
    {BlockId::UDPInput, 1, ReadUDPInputBlock, 8},
    {BlockId::EMG, 1, FilterEMGInput, 1},
};

void BM_SourceStage(benchmark::State& state) {
  const SourceCase& source = kSources[state.range(0)];
  state.SetLabel(BlockTypeOf(source.Unit).Name);
  RunStage(state, source.Unit, source.Modulation, source.Stage, source.Outputs);
}
BENCHMARK(BM_SourceStage)
    ->DenseRange(0, static_cast<int>(std::size(kSources)) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
