// The refresh of the settings windows after a design load, with every
// filter design it requests (target: under 50 ms for all eleven).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "resources/FormResources.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/CompareForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"

namespace {

void BM_RefreshSettingsWindowsAfterLoad(benchmark::State& state) {
  SetStartValuesTVareliumForm();
  RegisterComponentsClasses();
  RegisterFormResources();
  Settings.SourceType = 5;  // four AM carriers designed by the source window
  Settings.Modulation = 1;
  TSourceForm source(nullptr);
  TMuxSourceForm mux(nullptr);
  TTestGenForm testGen(nullptr);
  TLPForm lp(nullptr);
  TBPForm bp(nullptr);
  TRewardForm reward(nullptr);
  TSuppressForm suppress(nullptr);
  TCompareForm compare(nullptr);
  TSoundForm sound(nullptr);
  TMidiForm midi(nullptr);
  TAvgForm avg(nullptr);
  for (auto _ : state) {
    source.RefreshSettings();
    mux.RefreshSettings();
    testGen.RefreshSettings();
    lp.RefreshSettings();
    bp.RefreshSettings();
    reward.RefreshSettings();
    suppress.RefreshSettings();
    compare.RefreshSettings();
    sound.RefreshSettings();
    midi.RefreshSettings();
    avg.RefreshSettings();
  }
}
BENCHMARK(BM_RefreshSettingsWindowsAfterLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
