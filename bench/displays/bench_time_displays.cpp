// One turn of the time displays: both oscilloscopes with eight channels at
// block size 256 and time scale 1, the chart and the four bar meters. The
// budget is 2 ms per turn together; each feed's message pump finds an empty
// queue here.
#include <benchmark/benchmark.h>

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
  for (TForm* f : std::initializer_list<TForm*>{&scope1, &scope2, &chart}) f->Visible = true;
  scope1.RefreshSettings();
  scope2.RefreshSettings();
  chart.RefreshSettings();
  for (TBarsForm* b : {static_cast<TBarsForm*>(&bars1), static_cast<TBarsForm*>(&bars2),
                       static_cast<TBarsForm*>(&bars3), static_cast<TBarsForm*>(&bars4)})
    b->RefreshSettings();

  std::vector<float> samples(8 * 256);
  const float* in[8];
  for (int k = 0; k < 8; ++k) {
    for (int i = 0; i < 256; ++i)
      samples[k * 256 + i] = 40.0f * std::sin(0.05f * float(i * (k + 1)));
    in[k] = &samples[k * 256];
  }
  bench::MeasureTurns(state, [&] {
    scope1.DrawScope(in, 1, 256);
    scope2.DrawScope(in, 1, 256);
    chart.DrawChart(in, 1, 256);
    bars1.UpdateBars(in, 256);
    bars2.UpdateBars(in, 256);
    bars3.UpdateBars(in, 256);
    bars4.UpdateBars(in, 256);
  });
}
BENCHMARK(BM_TimeDisplaysTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
