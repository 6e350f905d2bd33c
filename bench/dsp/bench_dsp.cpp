// Speed of the numeric routines on the sizes the run uses. Beside each
// RealFFT row: FFTW's real-to-complex transform of the same size ("fftw_ns")
// and how many times slower RealFFT is ("x_fftw").
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "dsp/Fft.h"
#include "dsp/FirDecimate.h"
#include "dsp/FirFilter.h"
#include "dsp/IirDesign.h"
#include "dsp/IirSection.h"
#include "dsp/PolePairCascade.h"
#include "dsp/SampleWindows.h"
#include "dsp/SplineResample.h"

namespace {

std::vector<float> Noise(size_t n) {
  std::mt19937 gen(42);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = d(gen);
  return v;
}

// Best time per call over a few rounds: the machine may be shared, and the
// fastest round is the least disturbed one.
template <typename F>
double BestNanoseconds(F&& f) {
  using Clock = std::chrono::steady_clock;
  double best = 1e300;
  for (int round = 0; round < 20; ++round) {
    const int reps = 500;
    const auto t0 = Clock::now();
    for (int r = 0; r < reps; ++r) f();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / reps;
    if (ns < best) best = ns;
  }
  return best;
}

// Nanoseconds per FFTW real-to-complex transform of n points (measured plan).
double FftwNanoseconds(int n) {
  float* in = fftwf_alloc_real(n);
  fftwf_complex* out = fftwf_alloc_complex(n / 2 + 1);
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
  const std::vector<float> x = Noise(n);
  for (int i = 0; i < n; ++i) in[i] = x[i];
  const double ns = BestNanoseconds([&] {
    fftwf_execute(plan);
    benchmark::DoNotOptimize(out[1][0]);
  });
  fftwf_destroy_plan(plan);
  fftwf_free(out);
  fftwf_free(in);
  return ns;
}

void BM_RealFFT(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> x = Noise(n + 1), re(n / 2 + 1), im(n / 2 + 1);
  auto transform = [&] {
    RealFFT(x.data(), re.data(), im.data(), n);
    benchmark::DoNotOptimize(re.data());
    benchmark::ClobberMemory();
  };
  for (auto _ : state) transform();
  // The comparison takes the best round of each, measured the same way.
  const double fftw = FftwNanoseconds(n);
  state.counters["fftw_ns"] = fftw;
  state.counters["x_fftw"] = BestNanoseconds(transform) / fftw;
}
BENCHMARK(BM_RealFFT)->RangeMultiplier(2)->Range(256, 4096);

void BM_PowerSpectrum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<float> history = Noise(n);
  std::vector<float> window(n + 1), out(n + 1), re(n / 2 + 1), im(n / 2 + 1);
  MakeHammingWindow(window.data(), n);
  for (auto _ : state) {
    PowerSpectrum(history.data(), out.data(), re.data(), im.data(), n, window.data(), 0);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PowerSpectrum)->RangeMultiplier(2)->Range(256, 4096);

void BM_RunIirSection(benchmark::State& state) {
  float A[25], B[25];
  DesignIirFilter(A, B, 0.5f, 8692.0f / 44100.0f, 4, 0, 1);
  const std::vector<float> in = Noise(2756);
  std::vector<float> out(2756);
  IirSectionState s{};
  for (auto _ : state) {
    RunIirSection(in.data(), out.data(), A, B, s, 2756);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunIirSection);

// The six sections of a carrier's band-pass as one chain.
void BM_RunIirChain(benchmark::State& state) {
  float low[2][25], high[2][25];
  DesignIirFilter(low[0], low[1], 0.5f, 8692.0f / 44100.0f, 4, 0, 1);
  DesignIirFilter(high[0], high[1], 0.5f, 7692.0f / 44100.0f, 4, 1, 1);
  const IirSectionCoefs lp{low[0], low[1]}, hp{high[0], high[1]};
  const IirSectionCoefs coefs[6] = {lp, lp, hp, hp, lp, hp};
  const std::vector<float> in = Noise(2756);
  std::vector<float> out(2756);
  IirSectionState s[6] = {};
  for (auto _ : state) {
    RunIirChain(in.data(), out.data(), coefs, s, 6, 2756);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunIirChain);

// A processing block's pole-pair passes over a block of 256 samples: a BP
// block's band-pass (four passes of two sections) and a gate detector's
// smoothing (two passes of one section).
void BM_RunPolePairPasses(benchmark::State& state) {
  const bool bandPass = state.range(0) == 1;
  const PolePairCascade lp = DesignPolePairCascade(0.5, 12.0 / 4096.0, 4, false, true);
  const PolePairCascade hp = DesignPolePairCascade(0.5, 8.0 / 4096.0, 4, true, true);
  const PolePairCascade smoothing = DesignPolePairCascade(5.0, 0.0390625, 3, false, true);
  CascadeState s[4] = {};
  const CascadePass bp[4] = {{&lp, &s[0]}, {&lp, &s[1]}, {&hp, &s[2]}, {&hp, &s[3]}};
  const CascadePass gate[2] = {{&smoothing, &s[0]}, {&smoothing, &s[1]}};
  const std::vector<float> in = Noise(256);
  std::vector<float> out(256);
  for (auto _ : state) {
    RunPolePairPasses(in.data(), out.data(), bandPass ? bp : gate, bandPass ? 4 : 2, 256);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunPolePairPasses)->Arg(1)->Arg(0);

void BM_RunFirFilter(benchmark::State& state) {
  const std::vector<float> in = Noise(2857);
  std::vector<float> out(2857);
  for (auto _ : state) {
    RunFirFilter(in.data(), out.data(), 2857, FirLP1024);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunFirFilter);

// Every fourth output of a block after its 101-sample history, as the
// decimation from 11025 samples/s keeps them.
void BM_RunFirFilterEvery(benchmark::State& state) {
  const std::vector<float> in = Noise(2857);
  std::vector<float> out(689);
  for (auto _ : state) {
    RunFirFilterEvery(in.data(), 2857, FirLP1024, 51, 4, 689, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunFirFilterEvery);

void BM_SplineResample(benchmark::State& state) {
  const std::vector<float> in = Noise(2756 + 2);
  std::vector<float> out(4097 + 8);
  for (auto _ : state) {
    int32_t count = 2756, written = 0;
    SplineResample(in.data(), count, out.data(), written, 2756.0, 4096.0);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SplineResample);

}  // namespace

BENCHMARK_MAIN();
