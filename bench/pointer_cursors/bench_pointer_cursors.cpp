// One feed of the EEG cursor (each move mode, Auto balance, a click delay
// and the training ball shown) and of the eye cursor (immediate and delayed
// click) at block size 256, on a virtual pointer. The budget is 0.2 ms per
// feed with no allocation of the feed's own; the platform's repaint
// bookkeeping allocates when an indicator, panel or the ball changes and is
// counted too. The eye's 100 ms click press is slept on a clock that does
// not wait.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/support/allocation_count.h"
#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "platform/shell/clock.h"
#include "platform/shell/fake_clock.h"
#include "platform/shell/synthetic_input.h"
#include "platform/vcl/Timer.h"
#include "resources/FormResources.h"
#include "settings/BallForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/EyeCursorForm.h"

namespace {

constexpr int kBlock = 256;
constexpr int kBlocks = 32;

// kBlocks blocks of one input: a slow swing that crosses the thresholds, so
// the pointer starts, stops and turns.
std::vector<float> Swing(float amplitude, float phase) {
  std::vector<float> samples(kBlock * kBlocks);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(phase + 6.2831853f * float(i) / float(samples.size()));
  return samples;
}

void Prepare() {
  RegisterComponentsClasses();
  RegisterFormResources();
  SetStartValuesTVareliumForm();
  Settings.BlockSize = kBlock;
}

template <class Feed>
void Measure(benchmark::State& state, Feed feed) {
  int block = 0;
  bench::Allocations = 0;
  bench::CountingAllocations = true;
  for (auto _ : state) {
    feed(block * kBlock);
    block = (block + 1) % kBlocks;
  }
  bench::CountingAllocations = false;
  state.counters["allocations_per_feed"] = benchmark::Counter(
      static_cast<double>(bench::Allocations.load()) / static_cast<double>(state.iterations()));
}

// state.range(0): move mode 1 Continuous, 2 Jerk, 3 No Cursor Move.
void BM_EEGCursorFeed(benchmark::State& state) {
  Prepare();
  platform::VirtualInput pointer;
  platform::ScopedSyntheticInput usePointer(pointer);
  TBallForm ball(nullptr);
  BallForm = &ball;
  TEEGCursorForm form(nullptr);
  Settings.EEGCursorMoveMode = static_cast<std::int32_t>(state.range(0));
  Settings.EEGCursorBalanceMode = 2;
  Settings.EEGCursorClickDelay = 1;
  form.Visible = true;
  ball.Visible = true;
  form.StartCursorBtnClick(&form);
  const auto in1 = Swing(150, 0), in2 = Swing(150, 1), in3 = Swing(150, 2), in4 = Swing(150, 3);
  Measure(state,
          [&](int at) { form.ProcessBlock(&in1[at], &in2[at], &in3[at], &in4[at], 1, kBlock); });
  BallForm = nullptr;
}
BENCHMARK(BM_EEGCursorFeed)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// state.range(0): click mode 1 immediate, 2 after a delay.
void BM_EyeCursorFeed(benchmark::State& state) {
  Prepare();
  platform::VirtualInput pointer;
  platform::ScopedSyntheticInput usePointer(pointer);
  platform::FakeClock clock;
  platform::ScopedClockService useClock(clock);
  TEyeCursorForm form(nullptr);
  Settings.EyeCursorClickMode = static_cast<std::int32_t>(state.range(0));
  form.Visible = true;
  form.StartCursorBtnClick(&form);
  form.UpDnTimer->Enabled = false;
  form.LR_Timer->Enabled = false;
  // Blink pulses and gaze swings together.
  auto in1 = Swing(80, 0), in2 = Swing(80, 0.5f);
  for (size_t i = 0; i < in1.size(); i += 97)
    for (size_t k = i; k < i + 20 && k < in1.size(); ++k) in1[k] = in2[k] = -150;
  Measure(state, [&](int at) { form.ProcessBlock(&in1[at], &in2[at], 1, kBlock); });
}
BENCHMARK(BM_EyeCursorFeed)->ArgName("click")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
