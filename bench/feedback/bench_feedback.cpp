// The cost of the sound feedback of one turn: synthesis of both channels
// with two tone voices each, then packing into the playback buffer. It must
// stay well under a millisecond (the turn has 62.5) and allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_count.h"
#include "engine/WaveSound.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

namespace {

// state.range(0): 1 amplitude tones, 2 frequency tones.
void BM_TwoToneChannels(benchmark::State& state) {
  SetStartValuesTVareliumForm();
  const bool amplitude = state.range(0) == 1;
  for (int c = 0; c < 2; ++c) {
    Settings.WaveOutTone[c] = 1;
    Settings.WaveOutAmplMode[c] = amplitude;
    Settings.WaveOutFreqMode[c] = !amplitude;
    Settings.WaveOutGain[c] = 1.0f;
  }
  for (int v = 0; v < kWaveSoundVoices; ++v) Settings.WaveOutInputEnable[v] = 1;
  std::vector<float> in1(kIdleInputBufferLength, 100.0f), in2(kIdleInputBufferLength, 50.0f);

  bench::Allocations = 0;
  bench::CountingAllocations = true;
  for (auto _ : state) {
    SynthesizeWaveSound(in1.data(), in2.data());
    PackWaveOutput();
    benchmark::ClobberMemory();
  }
  bench::CountingAllocations = false;
  state.counters["allocations_per_turn"] = benchmark::Counter(
      static_cast<double>(bench::Allocations.load()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TwoToneChannels)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
