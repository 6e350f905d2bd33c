/*
 * Filters float32 blocks through four-pole sections by plugging FloatSections into the
 * section_chain templates. RunIirChain picks the runner built for the chain's length; that runner
 * loads each section's coefficients and history, steps the samples through, then stores the
 * history for the next block. RunIirSection takes the same path with a chain of one.
 */
#include "dsp/IirSection.h"

#include <array>
#include <cmath>
#include <utility>

#include "dsp/SectionChain.h"

namespace {

bool HistoryIsFinite(const IirSectionState& s) {
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(s[k]) || !std::isfinite(s[8 + k])) return false;
  }
  return true;
}

using section_chain::Lanes;
using section_chain::RoundedLanes;

constexpr int kMaxChain = 6;

// Four-pole sections whose outputs are float32: each section's feedback is
// its output rounded to float, and section p + 1 reads that float.
struct FloatSections {
  static constexpr int Order = 4;
  static constexpr int Skew = 2;
  // A NaN or infinity in the input therefore enters the sums as it is; Load clears what it leaves
  // in the history at the next block.
  static constexpr bool Settles(int) { return false; }
  const IirSectionCoefs* coefs;
  IirSectionState* states;

  void Load(int p, double* a, double* b, double* x, double* y) const {
    IirSectionState& state = states[p];
    if (!HistoryIsFinite(state)) state.fill(0.0f);
    for (int j = 0; j <= Order; ++j) {
      a[j] = coefs[p].A[j];
      // B[0] is never read; the feedback sum starts at B[1].
      b[j] = j == 0 ? 0.0f : coefs[p].B[j];
    }
    for (int m = 0; m < 4; ++m) {
      x[m] = state[8 + m];
      y[m] = state[m];
    }
  }
  void Store(int p, const double* x, const double* y) const {
    for (int m = 0; m < 4; ++m) {
      // Both casts are exact: Keep already rounded y to float, and x came from float samples.
      states[p][m] = static_cast<float>(y[m]);
      states[p][8 + m] = static_cast<float>(x[m]);
    }
  }
  static Lanes Keep(Lanes sum, RoundedLanes& rounded) {
    rounded = section_chain::RoundToFloat(sum);
    return section_chain::WidenToDouble(rounded);
  }
  static double Keep(double sum, float& rounded) {
    rounded = static_cast<float>(sum);
    return rounded;
  }
};

// kChainRunners[p - 1] runs a chain of p sections.
constexpr auto kChainRunners =
    section_chain::Runners<FloatSections, 1>(std::make_integer_sequence<int, kMaxChain>{});

}  // namespace

void RunIirChain(const float* in, float* out, const IirSectionCoefs* coefs, IirSectionState* states,
                 int sections, int32_t count) {
  // Longer chains run in pieces of at most kMaxChain sections.
  while (sections > 0) {
    // Eight sections run as 6 and then 2, the second piece working in place on out.
    const int p = sections < kMaxChain ? sections : kMaxChain;
    FloatSections kind{coefs, states};
    kChainRunners[p - 1](in, out, kind, count);
    in = out;
    coefs += p;
    states += p;
    sections -= p;
  }
}

void RunIirSection(const float* in, float* out, const float* A, const float* B,
                   IirSectionState& state, int32_t count) {
  const IirSectionCoefs coefs{A, B};
  RunIirChain(in, out, &coefs, &state, 1, count);
}
