// Built with -fno-math-errno (varelium_no_math_errno in engine/CMakeLists.txt,
// which names this file): its square roots never see a negative value, so
// the loops around them run in vector lanes. A rename must follow there; the
// configure stops until it does.
#include "engine/GateEnvelope.h"

#include <cmath>
#include <cstring>

#include "dsp/FirFilter.h"

namespace {

constexpr int kHilbertHalf = 7;  // centre tap of the 15-tap kernel

// Shared scratch; every call writes what it reads.
float Quadrature[kMaxProcessingBlock + 15];
float Magnitude[kMaxProcessingBlock];

}  // namespace

const PolePairCascade& GateSmoothingCascade() {
  static const PolePairCascade cascade = DesignPolePairCascade(5.0, 0.0390625, 3, false, true);
  return cascade;
}

void ComputeGateEnvelope(const float* x, GateDetectorState& detector, float band,
                         std::optional<float> gain, float* result, int blockSize) {
  const int B = blockSize;
  float* H = detector.History;
  for (int i = 0; i < B; ++i) H[kGateCarry + i] = FiniteSample(x[i]);

  RunFirFilter(H, Quadrature, B + 15, FirHilbert15);
  for (int i = 0; i < B; ++i) {
    const double h = H[i + kHilbertHalf];
    const double q = Quadrature[i + kHilbertHalf];
    Magnitude[i] = static_cast<float>(std::sqrt(h * h + q * q));
  }
  // The block's last 16 samples carry over to the next block.
  std::memmove(H, H + B, kGateCarry * sizeof(float));

  switch (ModeOf(band)) {
    case 1:
      for (int i = 0; i < B; ++i) result[i] = (gain ? *gain * Magnitude[i] : Magnitude[i]) * 0.5f;
      break;
    case 2:
      for (int i = 0; i < B; ++i) {
        const float r = std::fabs(FiniteSample(x[i]));
        result[i] = gain ? r * *gain : r;
      }
      break;
    default:
      // No envelope for an unknown mode: the gate stays closed and an
      // averager decays to 0.
      std::memset(result, 0, B * sizeof(float));
      break;
  }

  const PolePairCascade& smoothing = GateSmoothingCascade();
  const CascadePass passes[] = {{&smoothing, &detector.Smoothing[0]},
                                {&smoothing, &detector.Smoothing[1]}};
  RunPolePairPasses(result, result, passes, 2, B);
}
