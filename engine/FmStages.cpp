// The FM units: each capture channel is resampled to 65536 samples/s, every
// carrier cut out of it by fast convolution with its band-pass kernel, and
// the phase step between consecutive samples of the carrier's analytic
// signal, scaled to hertz, is decimated to 4096 samples/s and then to the
// processing rate.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dsp/FastAtan2.h"
#include "dsp/Fft.h"
#include "engine/CarrierChain.h"
#include "engine/SignalTables.h"
#include "engine/SourceBuffers.h"
#include "engine/SourceFrame.h"
#include "engine/SourceUnits.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

namespace {

constexpr int kSamplesAt65536 = 4096;
// The carrier filter runs on segments of 1024 samples, each padded to a
// 2048-point transform; the second half of a filtered segment overlaps the
// next one.
constexpr int kSegment = 1024;
constexpr int kTransform = 2 * kSegment;
constexpr int kCaptureChannels = 2;

struct FmInputState {
  StreamHistory<kResampleHistory, kCaptureFrames> Resample;
  // The spline gives one point beyond the 4096 used.
  float Resampled[kSamplesAt65536 + 1] = {};
  bool Used = false;
};

struct FmCarrierChainState {
  float OverlapTail[kSegment] = {};
  HilbertStage Hilbert;
  StreamHistory<kFirHistory, kSamplesAt65536> Decimate4096;
  OutputRateHistory OutputRate;
};

// Transform arrays of one segment (1-based, as the FFT routines use them).
struct SegmentSpectra {
  float Work[kTransform + 1] = {};
  float SignalRe[kSegment + 1] = {};
  float SignalIm[kSegment + 1] = {};
  float ProductRe[kSegment + 1] = {};
  float ProductIm[kSegment + 1] = {};
  float Filtered[kTransform + 1] = {};
};

FmInputState FmInputs[kCaptureChannels];
FmCarrierChainState FmCarrierChains[kMaxCarriers];
SegmentSpectra Spectra;

int IndexOf(CaptureChannel channel) { return channel == CaptureChannel::Left ? 0 : 1; }

// The filtered segment k of carrier c: the segment's spectrum times the
// carrier's kernel, transformed back and added to the tail of the previous
// segment.
void FilterSegment(int c, int k) {
  FmCarrierChainState& s = FmCarrierChains[c];
  const FmCarrierTables& kernel = FmCarrier[c];
  for (int j = 1; j <= kSegment; ++j) {
    const float re = Spectra.SignalRe[j];
    const float im = Spectra.SignalIm[j];
    Spectra.ProductRe[j] = re * kernel.KernelRe[j] - im * kernel.KernelIm[j];
    Spectra.ProductIm[j] = im * kernel.KernelRe[j] + re * kernel.KernelIm[j];
  }
  InverseRealFFT(Spectra.Filtered, Spectra.ProductRe, Spectra.ProductIm, kTransform);
  const float* y = Spectra.Filtered + 1;
  float* v = s.Hilbert.Signal.Fresh() + k;
  for (int i = 0; i < kSegment; ++i) {
    v[i] = y[i] + s.OverlapTail[i];
    s.OverlapTail[i] = y[kSegment + i];
  }
}

// Instantaneous frequency of carrier c times its unit's scale, from the phase
// step of each analytic sample to the next.
void MeasureFrequency(int c, float scale) {
  FmCarrierChainState& s = FmCarrierChains[c];
  RunHilbert(s.Hilbert, kSamplesAt65536);
  const float* b = s.Hilbert.Signal.Data + kHilbertCentre;
  const float* h = s.Hilbert.Quadrature + kHilbertCentre;
  float* f = s.Decimate4096.Fresh();
  // FirHilbert35 as RunFirFilter applies it gives the negated quadrature,
  // so the product's angle falls as the frequency rises; the minus sign
  // makes the output rise with the carrier's frequency.
  const double hertz = -FmHzPerRadian * scale;
  for (int i = 0; i < kSamplesAt65536; ++i) {
    const float x = b[i] * b[i + 1] + h[i] * h[i + 1];
    const float y = b[i] * h[i + 1] - b[i + 1] * h[i];
    f[i] = static_cast<float>(FastAtan2(x, y) * hertz);
  }
  s.Hilbert.Signal.Roll(kSamplesAt65536);
}

// The unit's carriers from this turn's capture to the output rate.
void RunFmChains(const CarrierUnit& unit, float* const* outputs) {
  const int n = unit.Carriers;
  for (FmInputState& in : FmInputs) in.Used = false;
  for (int c = 0; c < n; ++c) FmInputs[IndexOf(unit.Inputs[c])].Used = true;

  for (int ch = 0; ch < kCaptureChannels; ++ch) {
    FmInputState& in = FmInputs[ch];
    if (!in.Used) continue;
    const float* captured = CaptureSamples(ch == 0 ? CaptureChannel::Left : CaptureChannel::Right);
    std::copy(captured, captured + kCaptureFrames, in.Resample.Fresh());
    ZeroNonFinite(in.Resample.Fresh(), kCaptureFrames);
    ResampleStream(in.Resample, kCaptureFrames, kCaptureFrames, kSamplesAt65536, 0, in.Resampled);
  }

  // The upper half of every transform input is the zero padding.
  for (int k = 0; k < kSamplesAt65536; k += kSegment) {
    for (int ch = 0; ch < kCaptureChannels; ++ch) {
      if (!FmInputs[ch].Used) continue;
      std::memcpy(Spectra.Work + 1, &FmInputs[ch].Resampled[k], sizeof(float) * kSegment);
      std::fill(Spectra.Work + 1 + kSegment, Spectra.Work + 1 + kTransform, 0.0f);
      RealFFT(Spectra.Work, Spectra.SignalRe, Spectra.SignalIm, kTransform);
      for (int c = 0; c < n; ++c) {
        if (IndexOf(unit.Inputs[c]) == ch) FilterSegment(c, k);
      }
    }
  }

  for (int c = 0; c < n; ++c) {
    FmCarrierChainState& s = FmCarrierChains[c];
    MeasureFrequency(c, unit.FmScale);
    DecimateStream(s.Decimate4096, kSamplesAt65536, FirLP256, 16, 1.0f, s.OutputRate.Fresh());
    ToOutputRate(s.OutputRate, OutputRateTable::Carrier, Settings.SampleRate, outputs[c]);
  }
}

void RunFmUnit(const CarrierUnit& unit, const StepContext& step) {
  float* outputs[kMaxCarriers] = {};
  for (int c = 0; c < unit.Carriers; ++c)
    outputs[c] = SourceOutput(step, c, SourceChannelBuffer(c + 1));
  RunSourceUnit([&] { RunFmChains(unit, outputs); }, outputs, unit.Carriers, step.BlockSize);
}

}  // namespace

void DemodulateSingleChanFM(const StepContext& step) { RunFmUnit(kSingleChannelUnit, step); }
void DemodulateDualChanFM(const StepContext& step) { RunFmUnit(kDualChannelUnit, step); }
void DemodulateFourChanFMStereo(const StepContext& step) {
  RunFmUnit(kFourChannelStereoUnit, step);
}

template const bool EnteredInRunStartReset<FmInputs>;
template const bool EnteredInRunStartReset<FmCarrierChains>;
template const bool EnteredInStateReset<Spectra>;
