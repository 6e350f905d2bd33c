#include "dsp/IirSection.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

bool HistoryIsFinite(const IirSectionState& s) {
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(s[k]) || !std::isfinite(s[8 + k])) return false;
  }
  return true;
}

// Two sections side by side, one in each lane. Vector lanes are plain IEEE
// doubles, so each lane sums exactly as a section alone would.
typedef double Lanes __attribute__((vector_size(16)));

// Both lanes rounded to float and widened back, as a feedback value is.
// GCC's generic two-float vector clears the upper half of the register
// between the two conversions, which lengthens every section's feedback
// chain, so with SSE2 the instructions are named directly.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__)
typedef float RoundedLanes __attribute__((vector_size(16)));  // lanes 2, 3 unused
RoundedLanes RoundToFloat(Lanes v) { return __builtin_ia32_cvtpd2ps(v); }
Lanes WidenToDouble(RoundedLanes f) { return __builtin_ia32_cvtps2pd(f); }
#else
typedef float RoundedLanes __attribute__((vector_size(8)));
RoundedLanes RoundToFloat(Lanes v) { return __builtin_convertvector(v, RoundedLanes); }
Lanes WidenToDouble(RoundedLanes f) { return __builtin_convertvector(f, Lanes); }
#endif

// One output before rounding to float, for one section (double) or two
// (Lanes): x0 is the new input, and the rings hold the four samples before
// it, the latest in slot k + 3, then k + 2, k + 1 and the oldest in slot k,
// which the new sample takes over.
template <class V>
V OutputSum(const V* a, const V* b, V x0, const V* x, const V* y, int k) {
  const int k1 = (k + 3) & 3, k2 = (k + 2) & 3, k3 = (k + 1) & 3;
  return a[0] * x0 + a[1] * x[k1] + a[2] * x[k2] + a[3] * x[k3] + a[4] * x[k] + b[1] * y[k1] +
         b[2] * y[k2] + b[3] * y[k3] + b[4] * y[k];
}

constexpr int kMaxChain = 6;
// Step i takes sample i - kSkew * p through section p, for every p whose
// sample is in the block. Section p's input is then an output section p - 1
// gave kSkew steps before, so the sections of one step are independent of
// each other: the feedback of each section is the only chain from step to
// step. `in`[n] is read before `out`[n] is written.
constexpr int kSkew = 2;

// Sections 2q and 2q + 1 of a chain in lanes 0 and 1 (a missing last one
// has zero coefficients and is never read). Their inputs and outputs (all
// floats widened to double) are kept in rings: slot i & 3 holds what each
// lane took and gave at step i.
struct SectionPair {
  Lanes a[5], b[5];
  Lanes x[4], y[4];
};

template <int P>
struct Chain {
  static constexpr int Pairs = (P + 1) / 2;
  SectionPair s[Pairs];
  const float* in;
  float* out;

  // Section p's sample n is in slot (n + kSkew * p) & 3 of its pair.
  void Start(const IirSectionCoefs* coefs, IirSectionState* states) {
    for (SectionPair& pair : s) pair = {};
    for (int p = 0; p < P; ++p) {
      IirSectionState& state = states[p];
      if (!HistoryIsFinite(state)) state.fill(0.0f);
      SectionPair& pair = s[p / 2];
      const int lane = p % 2;
      for (int k = 0; k < 5; ++k) {
        pair.a[k][lane] = coefs[p].A[k];
        pair.b[k][lane] = k == 0 ? 0.0f : coefs[p].B[k];
      }
      for (int m = 0; m < 4; ++m) {
        const int slot = (m - 4 + kSkew * p) & 3;
        pair.x[slot][lane] = state[8 + m];
        pair.y[slot][lane] = state[m];
      }
    }
  }

  // The last four samples of a block of count samples, c = count & 3; for a
  // block shorter than four they reach back into the old history.
  template <int C>
  void FinishAt(IirSectionState* states) const {
    for (int p = 0; p < P; ++p) {
      const SectionPair& pair = s[p / 2];
      for (int m = 0; m < 4; ++m) {
        const int slot = (C + m + kSkew * p) & 3;
        states[p][m] = static_cast<float>(pair.y[slot][p % 2]);
        states[p][8 + m] = static_cast<float>(pair.x[slot][p % 2]);
      }
    }
  }

  template <int... c>
  void Finish(IirSectionState* states, int32_t count, std::integer_sequence<int, c...>) const {
    ((c == (count & 3) ? FinishAt<c>(states) : void()), ...);
  }

  // Pair q at step i, i & 3 == K, every section with a sample.
  template <int K, int q>
  void PairStep(int32_t i) {
    constexpr int k = K & 3, before = (K - kSkew) & 3;
    SectionPair& pair = s[q];
    constexpr int left = q == 0 ? 0 : q - 1;
    Lanes x0;
    x0[0] = q == 0 ? static_cast<double>(in[i]) : s[left].y[before][1];
    x0[1] = pair.y[before][0];
    const RoundedLanes rounded = RoundToFloat(OutputSum(pair.a, pair.b, x0, pair.x, pair.y, k));
    pair.x[k] = x0;
    pair.y[k] = WidenToDouble(rounded);
    if (q == Pairs - 1) out[i - kSkew * (P - 1)] = rounded[(P - 1) % 2];
  }

  // Section p alone at step i, i & 3 == K, at either end of the block.
  template <int K, int p>
  void SectionStep(int32_t i, int32_t count) {
    const int32_t n = i - kSkew * p;
    if (n < 0 || n >= count) return;
    constexpr int k = K & 3, before = (K - kSkew) & 3, lane = p % 2;
    SectionPair& pair = s[p / 2];
    double a[5], b[5], x[4], y[4];
    for (int j = 0; j < 5; ++j) {
      a[j] = pair.a[j][lane];
      b[j] = pair.b[j][lane];
    }
    for (int j = 0; j < 4; ++j) {
      x[j] = pair.x[j][lane];
      y[j] = pair.y[j][lane];
    }
    constexpr int from = p == 0 ? 0 : p - 1;
    const double x0 = p == 0 ? static_cast<double>(in[n]) : s[from / 2].y[before][from % 2];
    const float y0 = static_cast<float>(OutputSum(a, b, x0, x, y, k));
    pair.x[k][lane] = x0;
    pair.y[k][lane] = y0;
    if (p == P - 1) out[n] = y0;
  }

  template <int K, int... q>
  void FullStep(int32_t i, std::integer_sequence<int, q...>) {
    (PairStep<K, q>(i), ...);
  }
  template <int K, int... p>
  void EdgeStep(int32_t i, int32_t count, std::integer_sequence<int, p...>) {
    (SectionStep<K, p>(i, count), ...);
  }

  // Steps i..i+3, with i & 3 == 0, so every slot is known here.
  template <bool Edge>
  void FourSteps(int32_t i, int32_t count) {
    if constexpr (Edge) {
      constexpr auto all = std::make_integer_sequence<int, P>{};
      EdgeStep<0>(i, count, all);
      EdgeStep<1>(i + 1, count, all);
      EdgeStep<2>(i + 2, count, all);
      EdgeStep<3>(i + 3, count, all);
    } else {
      constexpr auto all = std::make_integer_sequence<int, Pairs>{};
      FullStep<0>(i, all);
      FullStep<1>(i + 1, all);
      FullStep<2>(i + 2, all);
      FullStep<3>(i + 3, all);
    }
  }
};

template <int P>
void RunChainOf(const float* in, float* out, const IirSectionCoefs* coefs, IirSectionState* states,
                int32_t count) {
  if (count < 0) count = 0;
  Chain<P> c;
  c.in = in;
  c.out = out;
  c.Start(coefs, states);
  // Full steps need every section busy, the last one included.
  const int32_t steps = count + kSkew * (P - 1);
  int32_t i = 0;
  for (; i < kSkew * (P - 1) && i < steps; i += 4) c.template FourSteps<true>(i, count);
  for (; i + 4 <= count; i += 4) c.template FourSteps<false>(i, count);
  for (; i < steps; i += 4) c.template FourSteps<true>(i, count);
  c.Finish(states, count, std::make_integer_sequence<int, 4>{});
}

using ChainRunner = void (*)(const float*, float*, const IirSectionCoefs*, IirSectionState*,
                             int32_t);
template <int... p>
constexpr std::array<ChainRunner, sizeof...(p)> ChainRunners(std::integer_sequence<int, p...>) {
  return {&RunChainOf<p + 1>...};
}
// kChainRunners[p - 1] runs a chain of p sections.
constexpr auto kChainRunners = ChainRunners(std::make_integer_sequence<int, kMaxChain>{});

}  // namespace

void RunIirChain(const float* in, float* out, const IirSectionCoefs* coefs, IirSectionState* states,
                 int sections, int32_t count) {
  // Longer chains run in pieces of at most kMaxChain sections.
  while (sections > 0) {
    const int p = sections < kMaxChain ? sections : kMaxChain;
    kChainRunners[p - 1](in, out, coefs, states, count);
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
