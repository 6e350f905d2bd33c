// One turn of the time displays, all shown: both oscilloscopes with eight
// channels at block size 256 and time scale 1, the chart and the four bar
// meters, fed a signal that changes from block to block as a run's does.
// The budget is 2 ms per turn together.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <vector>

#include "bench/support/allocation_count.h"
#include "displays/BarsForm.h"
#include "displays/GraphForm.h"
#include "displays/TimeLineForm.h"
#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "resources/FormResources.h"

namespace {

void BM_TimeDisplaysTurn(benchmark::State& state) {
  RegisterComponentsClasses();
  RegisterFormResources();
  SetStartValuesTVareliumForm();
  Settings.BlockSize = 256;
  TTimeLineForm1 scope1(nullptr);
  TTimeLineForm2 scope2(nullptr);
  TGraphForm chart(nullptr);
  TBarsForm1 bars1(nullptr);
  TBarsForm2 bars2(nullptr);
  TBarsForm3 bars3(nullptr);
  TBarsForm4 bars4(nullptr);
  for (int k = 0; k < 8; ++k) {
    Settings.Scope[1].Enable[k] = Settings.Scope[2].Enable[k] = Settings.ChartEnable[k] = 1;
    Settings.Scope[1].Offset[k] = Settings.Scope[2].Offset[k] = 5 * k + 1;
  }
  Settings.Scope[1].TimeScale = Settings.Scope[2].TimeScale = Settings.ChartTimeScale = 1;
  for (TForm* f :
       std::initializer_list<TForm*>{&scope1, &scope2, &chart, &bars1, &bars2, &bars3, &bars4})
    f->Visible = true;
  scope1.RefreshSettings();
  scope2.RefreshSettings();
  chart.RefreshSettings();
  for (TBarsForm* b : {static_cast<TBarsForm*>(&bars1), static_cast<TBarsForm*>(&bars2),
                       static_cast<TBarsForm*>(&bars3), static_cast<TBarsForm*>(&bars4)})
    b->RefreshSettings();

  // 64 blocks of a signal per channel, fed in turn.
  constexpr int kBlocks = 64;
  std::vector<float> samples(8 * kBlocks * 256);
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < kBlocks * 256; ++i)
      samples[(k * kBlocks * 256) + i] = 40.0f * std::sin(0.05f * float(i * (k + 1)) / 7.0f);
  const float* in[8];
  int block = 0;
  const auto nextBlock = [&] {
    for (int k = 0; k < 8; ++k) in[k] = &samples[(k * kBlocks + block) * 256];
    block = (block + 1) % kBlocks;
  };
  const auto turn = [&] {
    nextBlock();
    scope1.DrawScope(in, 1, 256);
    scope2.DrawScope(in, 1, 256);
    chart.DrawChart(in, 1, 256);
    bars1.UpdateBars(in, 256);
    bars2.UpdateBars(in, 256);
    bars3.UpdateBars(in, 256);
    bars4.UpdateBars(in, 256);
    // The run's wait pumps the events in which the windows repaint.
    QCoreApplication::processEvents();
  };
  // One round of blocks first, so every window has been drawn whole and
  // every text has been shown once.
  for (int i = 0; i < kBlocks; ++i) turn();
  bench::MeasureTurns(state, turn);
}
BENCHMARK(BM_TimeDisplaysTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
