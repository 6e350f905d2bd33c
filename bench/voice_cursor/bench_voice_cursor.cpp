// The voice cursor's feed at block size 256 with the vocabulary window shown,
// in each of its three modes; the budget is 0.2 ms per feed, and a feed
// allocates nothing. The pointer moves and keys go to a virtual pointer.
//  - Feed/<mode>: an input that keeps starting captures (Facial, Voice) or
//    keys Morse marks and spaces (Code), averaged over its blocks.
//  - Recognition/<mode>: the block that completes a capture every time:
//    the recognition, the action step and the envelope plot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/allocation_count.h"
#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "resources/FormResources.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

namespace {

constexpr int kBlock = 256;

struct VoiceCursorBench {
  std::unique_ptr<TVocabularyForm> vocabulary;
  std::unique_ptr<TVoiceCursorForm> voice;

  VoiceCursorBench(int type, bool plotShown) {
    RegisterComponentsClasses();
    RegisterFormResources();
    SetStartValuesTVareliumForm();
    Settings.BlockSize = kBlock;
    Settings.SampleRate = 4096;
    Settings.VoiceCursorEmgType = type;
    vocabulary = std::make_unique<TVocabularyForm>(nullptr);
    VocabularyForm = vocabulary.get();
    voice = std::make_unique<TVoiceCursorForm>(nullptr);
    VoiceCursorForm = voice.get();
    for (int c = 0; c < 7; ++c)
      for (int i = 0; i < 1024; ++i) Settings.VocabularyTemplates[c][i] = float((c * 37 + i) % 225);
    voice->Visible = true;
    vocabulary->Visible = plotShown;
    voice->StartCursorBtnClick(voice.get());
    voice->Enable1Click(voice.get());
  }
  ~VoiceCursorBench() {
    VoiceCursorForm = nullptr;
    VocabularyForm = nullptr;
  }
};

// Bursts of a 60 Hz tone: 0.4 s on, 0.3 s off.
std::vector<float> Bursts(int samples) {
  std::vector<float> v(samples);
  for (int i = 0; i < samples; ++i)
    v[i] = (i % 2867) < 1638 ? 80.0f * float(std::sin(0.092 * i)) : 0.0f;
  return v;
}

void Report(benchmark::State& state) {
  bench::CountingAllocations = false;
  state.counters["allocations_per_feed"] =
      benchmark::Counter(double(bench::Allocations.load()) /
                         double(std::max<benchmark::IterationCount>(1, state.iterations())));
  state.counters["budget_us"] = 200.0;
}

void BM_VoiceCursorFeed(benchmark::State& state) {
  VoiceCursorBench b(int(state.range(0)), state.range(1) != 0);
  const std::vector<float> in1 = Bursts(64 * kBlock);
  std::vector<float> in2(in1.rbegin(), in1.rend());
  int block = 0;
  bench::Allocations = 0;
  bench::CountingAllocations = true;
  for (auto _ : state) {
    b.voice->ProcessBlock(&in1[block * kBlock], &in2[block * kBlock], kBlock);
    block = (block + 1) % 64;
  }
  Report(state);
}
BENCHMARK(BM_VoiceCursorFeed)
    ->ArgNames({"type", "plot"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_VoiceCursorRecognition(benchmark::State& state) {
  VoiceCursorBench b(int(state.range(0)), state.range(1) != 0);
  std::vector<float> s1(kBlock, 120.0f), s2(kBlock, 60.0f);
  bench::Allocations = 0;
  bench::CountingAllocations = true;
  for (auto _ : state) {
    // A full capture waits for its next sample.
    b.voice->Capturing = 1;
    b.voice->CaptureCount = 1024;
    for (int i = 0; i < 1024; ++i) b.voice->CaptureBuffer[0][i] = float(i % 300);
    b.voice->ProcessLevels(s1.data(), s2.data(), kBlock);
  }
  Report(state);
}
BENCHMARK(BM_VoiceCursorRecognition)
    ->ArgNames({"type", "plot"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
