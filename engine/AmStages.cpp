// The plain AM units: every carrier is band-passed out of its capture
// channel, its envelope taken from the analytic signal, and brought from
// 44100 samples/s through 11025 and 16384 to 4096 samples/s and then to the
// processing rate. The carriers of a unit run each step in turn and never
// mix.
#include "engine/CarrierChain.h"
#include "engine/SourceBuffers.h"
#include "engine/SourceFrame.h"
#include "engine/SourceUnits.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

namespace {

// Points of one block at 11025 samples/s, and of its resampling to 16384.
constexpr int kSamplesAt11025 = kCaptureFrames / 4;  // 689
constexpr int kSamplesAt16384 = 1024;

struct AmCarrierChainState {
  BandPassState Band;
  HilbertStage Hilbert;
  StreamHistory<kFirHistory, kCaptureFrames> Decimate11025;
  StreamHistory<kResampleHistory, kSamplesAt11025> Resample;
  // The spline gives one point beyond the 1024 used; it lands past them.
  StreamHistory<kFirHistory, kSamplesAt16384 + 1> Decimate4096;
  OutputRateHistory OutputRate;
};

// One chain per carrier, shared by the three units (a new unit continues
// from what the last one left, as every source memory does).
AmCarrierChainState AmCarrierChains[kMaxCarriers];

// The unit's carriers from this turn's capture to the output rate.
void RunAmChains(const CarrierUnit& unit, float* const* outputs) {
  const int n = unit.Carriers;
  for (int c = 0; c < n; ++c) {
    AmCarrierChainState& s = AmCarrierChains[c];
    RunBandPass(BandPassPlan::CarrierSixPass, CaptureSamples(unit.Inputs[c]),
                s.Hilbert.Signal.Fresh(), 4 * c, s.Band);
  }
  for (int c = 0; c < n; ++c) {
    AmCarrierChainState& s = AmCarrierChains[c];
    EnvelopeOf(s.Hilbert, kCaptureFrames, s.Decimate11025.Fresh());
  }
  for (int c = 0; c < n; ++c) {
    AmCarrierChainState& s = AmCarrierChains[c];
    DecimateStream(s.Decimate11025, kCaptureFrames, FirLP1024, 4, 1.0f, s.Resample.Fresh());
  }
  for (int c = 0; c < n; ++c) {
    AmCarrierChainState& s = AmCarrierChains[c];
    ResampleStream(s.Resample, kSamplesAt11025, kSamplesAt11025, kSamplesAt16384, 0,
                   s.Decimate4096.Fresh());
  }
  for (int c = 0; c < n; ++c) {
    AmCarrierChainState& s = AmCarrierChains[c];
    DecimateStream(s.Decimate4096, kSamplesAt16384, FirLP1024, 4, 1.0f, s.OutputRate.Fresh());
  }
  for (int c = 0; c < n; ++c)
    ToOutputRate(AmCarrierChains[c].OutputRate, OutputRateTable::Carrier, Settings.SampleRate,
                 outputs[c]);
}

void RunAmUnit(const CarrierUnit& unit, const StepContext& step) {
  float* outputs[kMaxCarriers] = {};
  for (int c = 0; c < unit.Carriers; ++c)
    outputs[c] = SourceOutput(step, c, SourceChannelBuffer(c + 1));
  RunSourceUnit([&] { RunAmChains(unit, outputs); }, outputs, unit.Carriers, step.BlockSize);
}

}  // namespace

void DemodulateSingleChanAM(const StepContext& step) { RunAmUnit(kSingleChannelUnit, step); }
void DemodulateDualChanAM(const StepContext& step) { RunAmUnit(kDualChannelUnit, step); }
void DemodulateFourChanAMStereo(const StepContext& step) {
  RunAmUnit(kFourChannelStereoUnit, step);
}

template const bool EnteredInRunStartReset<AmCarrierChains>;
