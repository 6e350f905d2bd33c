// The refresh of the settings windows after a design load, with every
// filter design it requests (target: under 50 ms for all eleven), and one
// envelope meter update on a shown gate window (target: under 50 us).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "model/SettingsStore.h"
#include "platform/components/ComponentClasses.h"
#include "resources/FormResources.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/CompareForm.h"
#include "settings/GateMeterView.h"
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
  // Two designs that differ in every carrier, the rate and the filter
  // corners, loaded in turn: every refresh moves its bars and redesigns the
  // sections and block filters they drive.
  const auto load = [](int k) {
    for (int n = 0; n < 4; ++n) Settings.CarrierFreq[n] = 4000.0f + 1000.0f * n + k;
    Settings.SampleRateIndex = 3 + k;
    Settings.LP[Settings.LPInstance].Cutoff = 20.0f + k;
    Settings.BP[Settings.BPInstance].LowPassCutoff = 30.0f + k;
    Settings.BP[Settings.BPInstance].HighPassCutoff = 10.0f + k;
  };
  int k = 0;
  for (auto _ : state) {
    load(k);
    k = 1 - k;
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

void BM_GateMeterUpdate(benchmark::State& state) {
  SetStartValuesTVareliumForm();
  RegisterComponentsClasses();
  RegisterFormResources();
  TRewardForm reward(nullptr);
  reward.Visible = true;
  // Readings alternate, so every update changes the gauge and its text.
  MeterReading readings[2];
  readings[0] = {50, MeterColor::Green, "50"};
  readings[1] = {120, MeterColor::Red, "120"};
  int turn = 0;
  for (auto _ : state) {
    ShowGateMeterReading(reward.RewardGauge, reward.SignalMemo, readings[turn]);
    turn = 1 - turn;
  }
}
BENCHMARK(BM_GateMeterUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
