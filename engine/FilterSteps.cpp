// LP and BP steps. The settings windows store each filter as a float32
// four-pole coefficient pair, which the design file keeps; that form cannot
// place the poles of a low corner (below about 0.5 % of the rate), so the
// steps run the same filter (model/FilterContract.h) as pole pairs in
// double, redesigned whenever the corner or the rate changes.
#include "engine/FilterSteps.h"

#include <limits>

#include "engine/ProcessingStep.h"
#include "engine/ProgramWindows.h"
#include "engine/Stages.h"
#include "model/FilterContract.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/StartValue.h"

LPBlockState LPSectionState[kLPBlockCount + 1];
BPBlockState BPSectionState[kBPBlockCount + 1];

namespace {

// A design kept until its corner fraction changes.
struct CachedDesign {
  double Cutoff = std::numeric_limits<double>::quiet_NaN();
  PolePairCascade Cascade;

  const PolePairCascade& For(float cornerHz, float sampleRate, bool highPass) {
    const double cutoff = RunCutoff(cornerHz, sampleRate);
    if (cutoff != Cutoff) {
      Cascade = DesignRunCascade(cutoff, highPass);
      Cutoff = cutoff;
    }
    return Cascade;
  }
};

CachedDesign LPDesign[kLPBlockCount + 1];
CachedDesign BPLowPassDesign[kBPBlockCount + 1];
CachedDesign BPHighPassDesign[kBPBlockCount + 1];

// The high-passed branch of a band-reject; written before it is read.
float RejectScratch[kMaxProcessingBlock];

}  // namespace

PolePairCascade DesignBlockCascade(float cornerHz, float sampleRate, bool highPass) {
  return DesignRunCascade(RunCutoff(cornerHz, sampleRate), highPass);
}

void DesignBlockFiltersAtRate() {
  for (const std::string& line : ClampBlockCornersToRate())
    InstalledWindows().AddStatusLine(line.c_str());
  DesignBlockFilters();
}

void RunLPBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kLPBlockCount || !StepFits(step, 1, 1)) return;
  const int count = step.BlockSize;
  const PolePairCascade& lp = LPDesign[n].For(Settings.LP[n].Cutoff, Settings.SampleRate, false);
  LPBlockState& state = LPSectionState[n];
  const CascadePass passes[] = {{&lp, &state.Pass[0]}, {&lp, &state.Pass[1]}};
  RunPolePairPasses(step.Inputs[0], step.Outputs[0], passes, 2, count);
}

void RunBPBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kBPBlockCount || !StepFits(step, 1, 1)) return;
  const int count = step.BlockSize;
  const float rate = Settings.SampleRate;
  const PolePairCascade& lp = BPLowPassDesign[n].For(Settings.BP[n].LowPassCutoff, rate, false);
  const PolePairCascade& hp = BPHighPassDesign[n].For(Settings.BP[n].HighPassCutoff, rate, true);
  BPBlockState& state = BPSectionState[n];
  const float* in = step.Inputs[0];
  float* out = step.Outputs[0];

  const CascadePass passes[] = {{&lp, &state.LowPass[0]},
                                {&lp, &state.LowPass[1]},
                                {&hp, &state.HighPass[0]},
                                {&hp, &state.HighPass[1]}};
  if (Settings.BP[n].Reject == 0) {
    // Band-pass: the input low-passed twice, then high-passed twice.
    RunPolePairPasses(in, out, passes, 4, count);
    return;
  }
  // Band-reject: the high-pass branch starts again from the input, and the
  // two branches are added.
  RunPolePairPasses(in, out, passes, 2, count);
  RunPolePairPasses(in, RejectScratch, passes + 2, 2, count);
  for (int i = 0; i < count; ++i) out[i] = out[i] + RejectScratch[i];
}

template const bool EnteredInRunStartReset<LPSectionState>;
template const bool EnteredInRunStartReset<BPSectionState>;
template const bool EnteredInStateReset<LPDesign>;
template const bool EnteredInStateReset<BPLowPassDesign>;
template const bool EnteredInStateReset<BPHighPassDesign>;
