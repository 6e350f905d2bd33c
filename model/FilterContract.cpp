/*
 * Passes corner clamping and filter design on to the shared routines, giving both design calls the
 * same ripple, pole count and Chebyshev setting so that the stored and run forms stay one filter.
 */
#include "model/FilterContract.h"

#include <cmath>

#include "dsp/IirDesign.h"
#include "model/CaptureFormat.h"

float StoredCutoff(float cornerHz, float sampleRate) { return CornerCutoff(cornerHz, sampleRate); }

float CaptureCornerCutoff(float cornerHz) { return ExtendedCornerCutoff(cornerHz, kCaptureRate); }

void DesignStoredSection(IirDesignFunction design, float* a, float* b, float cutoff,
                         std::int32_t highPass) {
  design(a, b, kFilterRipple, cutoff, kFilterPoles, highPass, kFilterChebyshev);
}

double RunCutoff(float cornerHz, float sampleRate) {
  return CascadeCutoff(double(cornerHz) / double(sampleRate));
}

PolePairCascade DesignRunCascade(double cutoff, bool highPass) {
  return DesignPolePairCascade(kFilterRipple, cutoff, kFilterPoles, highPass,
                               kFilterChebyshev == 1);
}

float ClampedCorner(float sampleRate) {
  // Floor, because rounding to nearest could pass the clamp: 49.97 becomes 49.9, not 50.0.
  return static_cast<float>(std::floor(kMaxCascadeCutoff * sampleRate * 10.0) / 10.0);
}
