#include "dsp/IirSection.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace {

bool HistoryIsFinite(const IirSectionState& s) {
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(s[k]) || !std::isfinite(s[8 + k])) return false;
  }
  return true;
}

// One section's coefficients and its last four inputs and outputs, kept in
// rings: slot n & 3 holds x[n] and y[n]. The slots start from the carried
// history (sample -4 in slot 0 .. sample -1 in slot 3), so the block seams
// are invisible, and every value in them is a float widened to double.
struct Section {
  double a0, a1, a2, a3, a4, b1, b2, b3, b4;
  double x[4], y[4];

  void Start(const IirSectionCoefs& c, IirSectionState& state) {
    if (!HistoryIsFinite(state)) state.fill(0.0f);
    a0 = c.A[0], a1 = c.A[1], a2 = c.A[2], a3 = c.A[3], a4 = c.A[4];
    b1 = c.B[1], b2 = c.B[2], b3 = c.B[3], b4 = c.B[4];
    for (int k = 0; k < 4; ++k) {
      x[k] = state[8 + k];
      y[k] = state[k];
    }
  }

  // Sample n, whose slot is k = n & 3; slot k then still holds sample n - 4.
  float Step(int k, double x0) {
    const int k1 = (k + 3) & 3, k2 = (k + 2) & 3, k3 = (k + 1) & 3;
    const float y0 = static_cast<float>(a0 * x0 + a1 * x[k1] + a2 * x[k2] + a3 * x[k3] + a4 * x[k] +
                                        b1 * y[k1] + b2 * y[k2] + b3 * y[k3] + b4 * y[k]);
    x[k] = x0;
    y[k] = y0;
    return y0;
  }

  // A block of count samples done, c = count & 3: the last four are those
  // before sample `count`, which for a block shorter than four reach back
  // into the old history.
  void Finish(IirSectionState& state, int c) const {
    for (int j = 0; j < 4; ++j) {
      const int k = (c + j) & 3;
      state[j] = static_cast<float>(y[k]);
      state[8 + j] = static_cast<float>(x[k]);
    }
  }
};

constexpr int kMaxChain = 6;
// Step i takes sample i - kSkew * p through section p, for every p whose
// sample is in the block. Section p's input is then an output section p - 1
// gave kSkew steps before, still in its ring, so the sections of one step
// are independent of each other and a step waits on a step kSkew back only
// through the inputs: the feedback of each section is the only chain from
// step to step. `in`[n] is read before `out`[n] is written.
constexpr int kSkew = 2;

template <int P>
struct Chain {
  Section s[P];
  const float* in;
  float* out;

  // Section p at sample n, whose slot is k.
  template <int p>
  void Run(int k, int32_t n) {
    const float y0 = s[p].Step(k, p == 0 ? static_cast<double>(in[n]) : s[p == 0 ? 0 : p - 1].y[k]);
    if (p == P - 1) out[n] = y0;
  }

  // Step i, with i & 3 == K; at the ends of the block (Edge) only the
  // sections that have a sample.
  template <bool Edge, int K, int... p>
  void Step(int32_t i, int32_t count, std::integer_sequence<int, p...>) {
    const auto one = [&](auto section) {
      constexpr int q = section();
      const int32_t n = i - kSkew * q;
      if (!Edge || (n >= 0 && n < count)) Run<q>((K - kSkew * q) & 3, n);
    };
    (one(std::integral_constant<int, p>{}), ...);
  }

  // Steps i..i+3, with i & 3 == 0, so every slot is known here.
  template <bool Edge>
  void FourSteps(int32_t i, int32_t count) {
    constexpr auto all = std::make_integer_sequence<int, P>{};
    Step<Edge, 0>(i, count, all);
    Step<Edge, 1>(i + 1, count, all);
    Step<Edge, 2>(i + 2, count, all);
    Step<Edge, 3>(i + 3, count, all);
  }

  template <int... j>
  void Finish(IirSectionState* states, int32_t count, std::integer_sequence<int, j...>) {
    const int last = count & 3;
    ((last == j ? FinishAt<j>(states) : void()), ...);
  }

  // The state after a block whose sample count has count & 3 == C.
  template <int C>
  void FinishAt(IirSectionState* states) {
    for (int p = 0; p < P; ++p) s[p].Finish(states[p], C);
  }
};

template <int P>
void RunChainOf(const float* in, float* out, const IirSectionCoefs* coefs, IirSectionState* states,
                int32_t count) {
  if (count < 0) count = 0;
  Chain<P> c;
  c.in = in;
  c.out = out;
  for (int p = 0; p < P; ++p) c.s[p].Start(coefs[p], states[p]);
  const int32_t steps = count + kSkew * (P - 1);
  int32_t i = 0;
  for (; i < kSkew * (P - 1) && i < steps; i += 4) c.template FourSteps<true>(i, count);
  for (; i + 4 <= count; i += 4) c.template FourSteps<false>(i, count);
  for (; i < steps; i += 4) c.template FourSteps<true>(i, count);
  c.Finish(states, count, std::make_integer_sequence<int, 4>{});
}

}  // namespace

void RunIirChain(const float* in, float* out, const IirSectionCoefs* coefs, IirSectionState* states,
                 int sections, int32_t count) {
  // Longer chains run in pieces of at most kMaxChain sections.
  while (sections > 0) {
    const int p = sections < kMaxChain ? sections : kMaxChain;
    switch (p) {
      case 1:
        RunChainOf<1>(in, out, coefs, states, count);
        break;
      case 2:
        RunChainOf<2>(in, out, coefs, states, count);
        break;
      case 3:
        RunChainOf<3>(in, out, coefs, states, count);
        break;
      case 4:
        RunChainOf<4>(in, out, coefs, states, count);
        break;
      case 5:
        RunChainOf<5>(in, out, coefs, states, count);
        break;
      default:
        RunChainOf<kMaxChain>(in, out, coefs, states, count);
        break;
    }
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
