/*
 * Fills the global tables that signal stages read: flat and Hamming windows, four band-pass
 * kernels with their spectra, and one smoothing filter. Each Build function writes its own tables
 * and uses none of the others, so their order is free, but a table holds no usable values until
 * its function has run.
 */
#include "engine/SignalTables.h"

#include "dsp/BandPassKernel.h"
#include "dsp/IirDesign.h"
#include "dsp/SampleWindows.h"
#include "model/StartValue.h"

float RectWindow[kRectWindowLength + 1];
HammingWindowSet HammingWindows;
FmCarrierTables FmCarrier[kFmCarrierCount];
CoefficientPair GateSmoothingCoeffs;

float* HammingWindowSet::Of(int n) {
  switch (n) {
    case 4:
      return W4;
    case 8:
      return W8;
    case 16:
      return W16;
    case 32:
      return W32;
    case 64:
      return W64;
    case 128:
      return W128;
    case 256:
      return W256;
    case 512:
      return W512;
    case 1024:
      return W1024;
    case 2048:
      return W2048;
    case 4096:
      return W4096;
    // BuildStartupWindows passes this result straight to MakeHammingWindow, so a size added to
    // kHammingWindowSizes also needs a case here.
    default:
      return nullptr;
  }
}

void BuildStartupWindows() {
  MakeRectWindow(RectWindow, kRectWindowLength);
  for (int n : kHammingWindowSizes) MakeHammingWindow(HammingWindows.Of(n), n);
}

void BuildFmCarrierKernels() {
  // Pass bands at 65536 samples per second: 11500..15500 Hz for carriers 1
  // and 3, 16500..21500 Hz for carriers 2 and 4.
  constexpr float kLow[2] = {0.17547607f, 0.25177002f};
  constexpr float kHigh[2] = {0.23651123f, 0.32806396f};
  for (int c = 0; c < kFmCarrierCount; ++c) {
    FmCarrierTables& t = FmCarrier[c];
    // The band alternates with c % 2: c = 2, the third carrier, takes index 0 again.
    DesignBandPassKernel(kFmKernelOrder, t.Taps, kLow[c % 2], kHigh[c % 2], t.KernelRe, t.KernelIm);
  }
}

void BuildGateSmoothingFilter() {
  DesignIirFilter(GateSmoothingCoeffs.A, GateSmoothingCoeffs.B, 5.0f, 0.0390625f, 3, 0, 1);
}

std::array<FmCarrierKernelArrays, kFmCarrierCount> FmCarrierKernelTargets() {
  std::array<FmCarrierKernelArrays, kFmCarrierCount> targets{};
  // The entries refer to the global arrays, so a design made through them replaces what
  // BuildFmCarrierKernels stored.
  for (int c = 0; c < kFmCarrierCount; ++c)
    targets[c] = {FmCarrier[c].Taps, FmCarrier[c].KernelRe, FmCarrier[c].KernelIm};
  return targets;
}

template const bool EnteredInStateReset<RectWindow>;
template const bool EnteredInStateReset<HammingWindows>;
template const bool EnteredInStateReset<FmCarrier>;
template const bool EnteredInStateReset<GateSmoothingCoeffs>;
