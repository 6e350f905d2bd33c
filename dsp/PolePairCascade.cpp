#include "dsp/PolePairCascade.h"

#include <cmath>
#include <utility>

#include "dsp/IirDesign.h"
#include "dsp/SectionChain.h"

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

using section_chain::Lanes;
using section_chain::RoundedLanes;

// The sections of consecutive passes of S sections each, in one chain:
// section p is section p % S of pass p / S. Within a pass a section reads
// the double output of the one before; each pass starts from its input as
// float32 samples, with 0 for those that are not finite, and each pass's
// memory is cleared first if it holds a NaN or an infinity.
template <int S>
struct PassSections {
  static constexpr int Order = 2;
  // A section whose input is settled (in every pair when S = 1) needs three
  // steps from the output before it to its own; otherwise two.
  static constexpr int Skew = S == 1 ? 3 : 2;
  static constexpr bool Settles(int p) { return p % S == 0; }
  const CascadePass* passes;

  void Load(int p, double* a, double* b, double* x, double* y) const {
    CascadeState& state = *passes[p / S].State;
    if (p % S == 0 && !StateIsFinite(state, S)) state = CascadeState{};
    const SecondOrderSection& c = passes[p / S].Cascade->Section[p % S];
    a[0] = c.a0;
    a[1] = c.a1;
    a[2] = c.a2;
    b[1] = c.b1;
    b[2] = c.b2;
    const SecondOrderState& m = state.Section[p % S];
    x[2] = m.x2;
    x[3] = m.x1;
    y[2] = m.y2;
    y[3] = m.y1;
  }
  void Store(int p, const double* x, const double* y) const {
    SecondOrderState& m = passes[p / S].State->Section[p % S];
    m.x2 = x[2];
    m.x1 = x[3];
    m.y2 = y[2];
    m.y1 = y[3];
  }
  static Lanes Keep(Lanes sum, RoundedLanes& rounded) {
    rounded = section_chain::RoundToFloat(sum);
    return sum;
  }
  static double Keep(double sum, float& rounded) {
    rounded = static_cast<float>(sum);
    return sum;
  }
};

// The longest chain, in sections: the four passes of a band-pass.
constexpr int kMaxChain = 8;
// kOneSectionRunners[n - 1] runs n passes of one section, kTwoSectionRunners[n - 1]
// n passes of two.
constexpr auto kOneSectionRunners =
    section_chain::Runners<PassSections<1>, 1>(std::make_integer_sequence<int, kMaxChain>{});
constexpr auto kTwoSectionRunners =
    section_chain::Runners<PassSections<2>, 2>(std::make_integer_sequence<int, kMaxChain / 2>{});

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

void RunPolePairPasses(const float* in, float* out, const CascadePass* passes, int passCount,
                       int32_t count) {
  while (passCount > 0) {
    // Passes with the same number of sections run as one chain, at most
    // kMaxChain sections long.
    const int sections = passes[0].Cascade->Sections;
    int n = 1;
    while (n < passCount && (n + 1) * sections <= kMaxChain &&
           passes[n].Cascade->Sections == sections)
      ++n;
    if (sections == 1) {
      PassSections<1> kind{passes};
      kOneSectionRunners[n - 1](in, out, kind, count);
    } else if (sections == 2) {
      PassSections<2> kind{passes};
      kTwoSectionRunners[n - 1](in, out, kind, count);
    } else {
      // A pass without sections only stores the samples as float32, with 0
      // for those that are not finite.
      n = 1;
      for (int32_t i = 0; i < count; ++i) out[i] = static_cast<float>(section_chain::Settle(in[i]));
    }
    in = out;
    passes += n;
    passCount -= n;
  }
}

void RunPolePairCascade(const float* in, float* out, const PolePairCascade& cascade,
                        CascadeState& state, int32_t count) {
  const CascadePass pass{&cascade, &state};
  RunPolePairPasses(in, out, &pass, 1, count);
}
