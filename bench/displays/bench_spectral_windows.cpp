// Speed of one turn of the spectral displays: four spectrum and four
// waterfall windows, both channels enabled, at the largest block size
// (4096 samples/s). Real time leaves 62.5 ms per turn; the aim is under 3 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/allocation_count.h"
#include "displays/SpectrumForm.h"
#include "displays/WaterfallForm.h"
#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "resources/FormResources.h"

namespace {

void EightWindowsBothChannels(benchmark::State& state) {
  RegisterFormResources();
  RegisterComponentsClasses();
  SetStartValuesTVareliumForm();
  Settings.BlockSize = 256;
  std::vector<std::unique_ptr<TSpectrumForm>> spectra;
  std::vector<std::unique_ptr<TWaterfallForm>> waterfalls;
  for (int n = 1; n <= 4; ++n) {
    SpectralEntries s = SpectrumEntries(n), w = WaterfallEntries(n);
    s.Enable[0] = s.Enable[1] = w.Enable[0] = w.Enable[1] = 1;
    *s.VerticalPts = *w.VerticalPts = 8;
    spectra.push_back(std::make_unique<TSpectrumForm>(nullptr, n));
    waterfalls.push_back(std::make_unique<TWaterfallForm>(nullptr, n));
    spectra.back()->RefreshSettings();
    waterfalls.back()->RefreshSettings();
  }
  float in1[256], in2[256];
  int block = 0;
  bench::MeasureTurns(state, [&] {
    for (int i = 0; i < 256; ++i) {
      const double t = (block * 256 + i) / 4096.0;
      in1[i] = static_cast<float>(50 * std::sin(2 * M_PI * 10 * t));
      in2[i] = static_cast<float>(30 * std::sin(2 * M_PI * 440 * t));
    }
    ++block;
    for (auto& f : spectra) f->DrawSpectrum(in1, in2, 0, 256);
    for (auto& f : waterfalls) f->DrawWaterfall(in1, in2, 0, 256);
  });
}
BENCHMARK(EightWindowsBothChannels)->Unit(benchmark::kMillisecond);

}  // namespace
