#include "dsp/PolePairCascade.h"

#include <cmath>

#include "dsp/IirDesign.h"

namespace {

bool StateIsFinite(const CascadeState& state, int sections) {
  for (int s = 0; s < sections; ++s) {
    const SecondOrderState& m = state.Section[s];
    if (!std::isfinite(m.x1) || !std::isfinite(m.x2) || !std::isfinite(m.y1) ||
        !std::isfinite(m.y2))
      return false;
  }
  return true;
}

}  // namespace

double CascadeCutoff(double fraction) {
  if (!(fraction >= kMinCascadeCutoff)) return kMinCascadeCutoff;
  if (fraction > kMaxCascadeCutoff) return kMaxCascadeCutoff;
  return fraction;
}

PolePairCascade DesignPolePairCascade(double ripple, double cutoff, int32_t poles, bool highPass,
                                      bool chebyshev) {
  PolePairCascade cascade;
  const int pairs = poles / 2 < kMaxCascadeSections ? poles / 2 : kMaxCascadeSections;
  for (int p = 1; p <= pairs; ++p) {
    const PolePairTerms t = ExactIirPolePair(p, chebyshev ? 1 : 0, ripple, cutoff, highPass, poles);
    // Gain at z = 1 (low-pass) or z = -1 (high-pass; the high-pass terms
    // already carry the sign flip of a1 and b1 at odd powers).
    const double sign = highPass ? -1.0 : 1.0;
    const double gain = (t.a0 + sign * t.a1 + t.a2) / (1.0 - sign * t.b1 - t.b2);
    SecondOrderSection& s = cascade.Section[cascade.Sections++];
    s.a0 = t.a0 / gain;
    s.a1 = t.a1 / gain;
    s.a2 = t.a2 / gain;
    s.b1 = t.b1;
    s.b2 = t.b2;
  }
  return cascade;
}

void RunPolePairCascade(const float* in, float* out, const PolePairCascade& cascade,
                        CascadeState& state, int32_t count) {
  const int sections = cascade.Sections;
  if (!StateIsFinite(state, sections)) state = CascadeState{};
  for (int32_t n = 0; n < count; ++n) {
    double v = in[n];
    if (!std::isfinite(v)) v = 0.0;
    for (int s = 0; s < sections; ++s) {
      const SecondOrderSection& c = cascade.Section[s];
      SecondOrderState& m = state.Section[s];
      const double y = c.a0 * v + c.a1 * m.x1 + c.a2 * m.x2 + c.b1 * m.y1 + c.b2 * m.y2;
      m.x2 = m.x1;
      m.x1 = v;
      m.y2 = m.y1;
      m.y1 = y;
      v = y;
    }
    out[n] = static_cast<float>(v);
  }
}
