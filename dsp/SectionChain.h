// Recursive sections run as one chain over a block of samples, two sections
// to a vector. Used by the four-pole float sections (IirSection.cpp) and the
// pole pairs in double (PolePairCascade.cpp); what differs between them is
// described by a Kind:
//
//   static constexpr int Order;          // feedback taps, at most 4
//   static constexpr int Skew;           // 1 to 3 (the kinds here use 2 and 3), see Chain
//   static constexpr bool Settles(int p);
//       // whether section p's input is first rounded to float and a value
//       // that is not finite replaced by 0
//   void Load(int p, double* a, double* b, double* x, double* y);
//       // section p's coefficients a[0..Order], b[1..Order] and its last
//       // four inputs and outputs, oldest first (clearing the memory first
//       // where the kind does that)
//   void Store(int p, const double* x, const double* y);
//   static Lanes Keep(Lanes sum, RoundedLanes& rounded);
//   static double Keep(double sum, float& rounded);
//       // what a section keeps as its output from the sum, and the sum as
//       // float, which the last section writes out
//
// Each section sums exactly as it would alone: vector lanes are plain IEEE
// doubles, and dsp/ is built without contraction of multiplies and adds.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <utility>

namespace section_chain {

// Two sections side by side, one in each lane.
typedef double Lanes __attribute__((vector_size(16)));
typedef long long LaneMask __attribute__((vector_size(16)));

// Both lanes rounded to float and widened back. GCC's generic two-float
// vector clears the upper half of the register between the two conversions,
// which lengthens every feedback chain that rounds, so with SSE2 the
// instructions are named directly. The generic form serves other compilers
// and targets; the dsp tests also run the chains built in it
// (VARELIUM_GENERIC_LANES, tests/dsp/CMakeLists.txt), so both forms give the
// same bits.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(VARELIUM_GENERIC_LANES)
typedef float RoundedLanes __attribute__((vector_size(16)));  // lanes 2, 3 unused
inline RoundedLanes RoundToFloat(Lanes v) { return __builtin_ia32_cvtpd2ps(v); }
inline Lanes WidenToDouble(RoundedLanes f) { return __builtin_ia32_cvtps2pd(f); }
// Each lane of w, or +0 where it is not finite. (GCC moves the generic
// form's mask through integer registers, a lane at a time.)
inline Lanes FiniteOrZero(Lanes w) {
  const Lanes magnitudeBits = reinterpret_cast<Lanes>(LaneMask{INT64_MAX, INT64_MAX});
  const Lanes max = {DBL_MAX, DBL_MAX};
  const Lanes magnitude = __builtin_ia32_andpd(magnitudeBits, w);
  return __builtin_ia32_andpd(__builtin_ia32_cmplepd(magnitude, max), w);  // NaN: not <=
}
#else
typedef float RoundedLanes __attribute__((vector_size(8)));
inline RoundedLanes RoundToFloat(Lanes v) { return __builtin_convertvector(v, RoundedLanes); }
inline Lanes WidenToDouble(RoundedLanes f) { return __builtin_convertvector(f, Lanes); }
inline Lanes FiniteOrZero(Lanes w) {
  const Lanes max = {DBL_MAX, DBL_MAX};
  const LaneMask finite = (w >= -max) & (w <= max);  // false for NaN
  return reinterpret_cast<Lanes>(finite & reinterpret_cast<LaneMask>(w));
}
#endif
#ifdef VARELIUM_GENERIC_LANES
static_assert(sizeof(RoundedLanes) == 8, "a build that asks for the generic form gets it");
#endif

// A value passed on as a float32 sample and read back as a double, with NaN
// and infinity read as +0.
inline double Settle(double v) {
  const double w = static_cast<float>(v);
  return w >= -DBL_MAX && w <= DBL_MAX ? w : 0.0;
}
inline Lanes Settle(Lanes v) { return FiniteOrZero(WidenToDouble(RoundToFloat(v))); }

// One output before rounding, for one section (double) or two (Lanes): x0
// is the new input, and the rings hold the four samples before it, the
// latest in slot k + 3, then k + 2, k + 1 and the oldest in slot k, which
// the new sample takes over. The terms are added in the order
// a0 x0, a1 x1 .. aN xN, b1 y1 .. bN yN.
template <int N, class V>
V OutputSum(const V* a, const V* b, V x0, const V* x, const V* y, int k) {
  V sum = a[0] * x0;
  for (int j = 1; j <= N; ++j) sum = sum + a[j] * x[(k + 4 - j) & 3];
  for (int j = 1; j <= N; ++j) sum = sum + b[j] * y[(k + 4 - j) & 3];
  return sum;
}

// Sections 2q and 2q + 1 of a chain in lanes 0 and 1 (a missing last one
// has zero coefficients and is never read). Their inputs and outputs are
// kept in rings: slot i & 3 holds what each lane took and gave at step i.
template <int N>
struct SectionPair {
  Lanes a[N + 1], b[N + 1];
  Lanes x[4], y[4];
};

// Step i takes sample i - kSkew * p through section p, for every p whose
// sample is in the block. Section p's input is then an output section p - 1
// gave kSkew steps before, so the sections of one step are independent of
// each other: the feedback of each section is the only chain from step to
// step, as long as the way from one section's output into the next one's
// output takes at most kSkew times as long. `in`[n] is read before `out`[n]
// is written.
template <class Kind, int P>
struct Chain {
  static constexpr int N = Kind::Order;
  static constexpr int kSkew = Kind::Skew;
  static_assert(N <= 4 && kSkew >= 1 && kSkew <= 3, "the rings hold four samples");
  static constexpr int Pairs = (P + 1) / 2;
  SectionPair<N> s[Pairs];
  Kind& kind;
  const float* in;
  float* out;

  // Section p's sample n is in slot (n + kSkew * p) & 3 of its pair.
  void Start() {
    for (int q = 0; q < Pairs; ++q) {
      double a[2][N + 1] = {}, b[2][N + 1] = {}, x[2][4] = {}, y[2][4] = {};
      for (int lane = 0; lane < 2; ++lane) {
        if (2 * q + lane < P) kind.Load(2 * q + lane, a[lane], b[lane], x[lane], y[lane]);
        b[lane][0] = 0.0;
      }
      SectionPair<N>& pair = s[q];
      for (int j = 0; j <= N; ++j) {
        pair.a[j] = Lanes{a[0][j], a[1][j]};
        pair.b[j] = Lanes{b[0][j], b[1][j]};
      }
      for (int slot = 0; slot < 4; ++slot) {
        const int m0 = (slot - kSkew * 2 * q) & 3, m1 = (slot - kSkew * (2 * q + 1)) & 3;
        pair.x[slot] = Lanes{x[0][m0], x[1][m1]};
        pair.y[slot] = Lanes{y[0][m0], y[1][m1]};
      }
    }
  }

  // The last four samples of a block of count samples, c = count & 3; for a
  // block shorter than four they reach back into the old history.
  template <int C>
  void FinishAt() const {
    for (int p = 0; p < P; ++p) {
      const SectionPair<N>& pair = s[p / 2];
      double x[4], y[4];
      for (int m = 0; m < 4; ++m) {
        const int slot = (C + m + kSkew * p) & 3;
        x[m] = pair.x[slot][p % 2];
        y[m] = pair.y[slot][p % 2];
      }
      kind.Store(p, x, y);
    }
  }

  template <int... c>
  void Finish(int32_t count, std::integer_sequence<int, c...>) const {
    ((c == (count & 3) ? FinishAt<c>() : void()), ...);
  }

  // Pair q at step i, i & 3 == K, every section with a sample.
  template <int K, int q>
  void PairStep(int32_t i) {
    constexpr int k = K & 3, before = (K - kSkew) & 3;
    SectionPair<N>& pair = s[q];
    constexpr int left = q == 0 ? 0 : q - 1;
    // Lane 0 takes lane 1 of the pair before (or the input), lane 1 takes
    // lane 0 of this pair; each is settled in the vector it comes from, so
    // that this pair's own feedback never waits for the other lane.
    constexpr int leftLane = q == 0 ? 0 : 1;
    Lanes fromLeft = q == 0 ? Lanes{static_cast<double>(in[i]), 0.0} : s[left].y[before];
    Lanes fromOwn = pair.y[before];
    if constexpr (Kind::Settles(2 * q)) fromLeft = Settle(fromLeft);
    if constexpr (Kind::Settles(2 * q + 1)) fromOwn = Settle(fromOwn);
    const Lanes x0 = {fromLeft[leftLane], fromOwn[0]};
    RoundedLanes rounded;
    const Lanes sum = OutputSum<N>(pair.a, pair.b, x0, pair.x, pair.y, k);
    pair.x[k] = x0;
    pair.y[k] = Kind::Keep(sum, rounded);
    if (q == Pairs - 1) out[i - kSkew * (P - 1)] = rounded[(P - 1) % 2];
  }

  // Section p alone at step i, i & 3 == K, at either end of the block.
  template <int K, int p>
  void SectionStep(int32_t i, int32_t count) {
    const int32_t n = i - kSkew * p;
    if (n < 0 || n >= count) return;
    constexpr int k = K & 3, before = (K - kSkew) & 3, lane = p % 2;
    SectionPair<N>& pair = s[p / 2];
    double a[N + 1], b[N + 1], x[4], y[4];
    for (int j = 0; j <= N; ++j) {
      a[j] = pair.a[j][lane];
      b[j] = pair.b[j][lane];
    }
    for (int j = 0; j < 4; ++j) {
      x[j] = pair.x[j][lane];
      y[j] = pair.y[j][lane];
    }
    constexpr int from = p == 0 ? 0 : p - 1;
    double x0 = p == 0 ? static_cast<double>(in[n]) : s[from / 2].y[before][from % 2];
    if constexpr (Kind::Settles(p)) x0 = Settle(x0);
    float rounded;
    const double sum = OutputSum<N>(a, b, x0, x, y, k);
    const double kept = Kind::Keep(sum, rounded);
    if constexpr (p == P - 1 && lane == 0) {
      // The pair's other lane is the missing section.
      pair.x[k] = Lanes{x0, 0.0};
      pair.y[k] = Lanes{kept, 0.0};
    } else {
      pair.x[k][lane] = x0;
      pair.y[k][lane] = kept;
    }
    if (p == P - 1) out[n] = rounded;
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

// P sections of `kind` over `count` samples from `in` to `out` (which may
// be the same buffer); count < 0 behaves as 0.
template <class Kind, int P>
void RunChainOf(const float* in, float* out, Kind& kind, int32_t count) {
  constexpr int kSkew = Kind::Skew;
  if (count < 0) count = 0;
  Chain<Kind, P> c{{}, kind, in, out};
  c.Start();
  // Full steps need every section busy, the last one included.
  const int32_t steps = count + kSkew * (P - 1);
  int32_t i = 0;
  for (; i < kSkew * (P - 1) && i < steps; i += 4) c.template FourSteps<true>(i, count);
  for (; i + 4 <= count; i += 4) c.template FourSteps<false>(i, count);
  for (; i < steps; i += 4) c.template FourSteps<true>(i, count);
  c.Finish(count, std::make_integer_sequence<int, 4>{});
}

template <class Kind>
using ChainRunner = void (*)(const float*, float*, Kind&, int32_t);

// Runners()[j] runs a chain of (j + 1) * Step sections.
template <class Kind, int Step, int... j>
constexpr std::array<ChainRunner<Kind>, sizeof...(j)> Runners(std::integer_sequence<int, j...>) {
  return {&RunChainOf<Kind, (j + 1) * Step>...};
}

}  // namespace section_chain
