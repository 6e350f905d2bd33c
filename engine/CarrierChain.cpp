// Built with -fno-math-errno (varelium_no_math_errno in engine/CMakeLists.txt,
// which names this file): its square roots never see a negative value, so
// the loops around them run in vector lanes. A rename must follow there; the
// configure stops until it does.
#include "engine/CarrierChain.h"

#include <cmath>

#include "dsp/FirDecimate.h"
#include "dsp/NumericConvert.h"
#include "dsp/SplineResample.h"
#include "engine/SourceFrame.h"
#include "model/SettingsStore.h"

namespace {

enum Pass : std::uint8_t { Low, High };

struct PassList {
  int Count;
  Pass Passes[kMaxBandPasses];
};

constexpr PassList PassesOf(BandPassPlan plan) {
  switch (plan) {
    case BandPassPlan::CarrierSixPass:
      return {6, {Low, Low, High, High, Low, High}};
    case BandPassPlan::DataTwoPass:
      return {2, {Low, High}};
    case BandPassPlan::LowPassTwice:
      return {2, {Low, Low}};
  }
  return {0, {}};
}

struct OutputRateRow {
  int Rate;
  const FirKernel* Kernel;  // nullptr: thinned without a filter
  int Keep;
};

// Keep is 4096 divided by the rate, so 256 keeps one value in 16 and 2048 one in 2.
constexpr OutputRateRow kCarrierRates[] = {
    {256, &FirLP256, 16}, {512, &FirLP512, 8}, {1024, &FirLP1024, 4}, {2048, &FirLP2048, 2}};
constexpr OutputRateRow kEmgRates[] = {
    {256, &FirLP256, 16}, {512, &FirLP512, 8}, {1024, nullptr, 4}, {2048, &FirLP2048, 2}};

// A rate missing from the table gets Keep 1 and no kernel, so all 256 values pass through
// unchanged.
OutputRateRow RateRowOf(OutputRateTable table, int rate) {
  const auto& rows = table == OutputRateTable::Emg ? kEmgRates : kCarrierRates;
  for (const OutputRateRow& row : rows) {
    if (row.Rate == rate) return row;
  }
  return {rate, nullptr, 1};
}

}  // namespace

void RunBandPass(BandPassPlan plan, const float* in, float* out, int setBase,
                 BandPassState& state) {
  const PassList list = PassesOf(plan);
  const auto& sets = Settings.SourceFilterCoefs;
  IirSectionCoefs coefs[kMaxBandPasses];
  for (int p = 0; p < list.Count; ++p) {
    // Four consecutive sets serve one call: with setBase 8, low passes take 8 and 9, high passes
    // 10 and 11.
    const int a = setBase + (list.Passes[p] == Low ? 0 : 2);
    coefs[p] = {sets[a], sets[a + 1]};
  }
  // Passes that share coefficients still have their own entry in state.Pass, so repeated low
  // passes do not mix their memories.
  RunIirChain(in, out, coefs, state.Pass, list.Count, kCaptureFrames);
  ZeroNonFinite(out, kCaptureFrames);
}

void RunHilbert(HilbertStage& stage, int count) {
  RunFirFilter(stage.Signal.Data, stage.Quadrature, kHilbertHistory + count, FirHilbert35);
}

void EnvelopeOf(HilbertStage& stage, int count, float* e) {
  RunHilbert(stage, count);
  // Both pointers skip 31 positions, so each point has 31 neighbours on either side: the last one,
  // 30 + count, reaches index 61 + count, the end of the filled span. The envelope therefore
  // trails the newest sample by 31.
  const float* b = stage.Signal.Data + kHilbertCentre;
  const float* h = stage.Quadrature + kHilbertCentre;
  for (int i = 0; i < count; ++i) {
    // Squaring in double keeps large float samples from overflowing before the root.
    const double re = b[i];
    const double im = h[i];
    e[i] = static_cast<float>(std::sqrt(re * re + im * im));
  }
  // Rolls only after the loop, which still reads the old history through b.
  stage.Signal.Roll(count);
}

int DecimateSamples(const float* buffer, int count, const FirKernel& kernel, int factor, float gain,
                    float* out) {
  const int n = count / factor;
  RunFirFilterEvery(buffer, kFirHistory + count, kernel, kFirFirstFull, factor, n, out);
  if (gain != 1.0f) {
    for (int k = 0; k < n; ++k) out[k] *= gain;
  }
  return n;
}

int ResampleSamples(const float* buffer, int count, double inLength, double outLength,
                    int minPoints, float* out) {
  // Starting 64 values early leaves real samples for the knot after the span: with inLength 689
  // the spline reads up to index 64 + 690 = 754 of the 817 held.
  const float* values = buffer + kResampleHistory - kResampleLead;
  std::int32_t total = count;
  std::int32_t written = 0;
  SplineResample(values, total, out, written, inLength, outLength);
  // The spline passes every knot exactly, so a point at the end of the span
  // is the knot value there.
  const int last = static_cast<int>(inLength);
  while (written < minPoints) out[written++] = values[last];
  return written;
}

int ToOutputRate(OutputRateHistory& history, OutputRateTable table, float sampleRate, float* out) {
  const OutputRateRow row = RateRowOf(table, TruncToInt(sampleRate));
  int n = kSamplesAt4096 / row.Keep;
  if (row.Kernel != nullptr) {
    n = DecimateSamples(history.Data, kSamplesAt4096, *row.Kernel, row.Keep, 1.0f, out);
  } else {
    const float* v = history.Fresh();
    for (int k = 0; k < n; ++k) out[k] = v[k * row.Keep];
  }
  // Rolled once here for both paths, which is why the filtered one calls DecimateSamples and not
  // DecimateStream.
  history.Roll(kSamplesAt4096);
  return n;
}
