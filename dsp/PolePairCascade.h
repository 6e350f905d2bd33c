// A recursive filter run as a cascade of second-order sections in double:
// each designed pole pair is its own section, with its coefficients and its
// memory in double. A four-pole float32 section cannot hold poles close to
// z = 1 (corners below about 0.5 % of the rate), while each pole pair on its
// own, in double, keeps the designed corner at every rate.
#pragma once

#include <cstdint>

// y[n] = a0 x[n] + a1 x[n-1] + a2 x[n-2] + b1 y[n-1] + b2 y[n-2].
struct SecondOrderSection {
  double a0 = 0.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
};

// The last two inputs and outputs of a section; zero at program start.
struct SecondOrderState {
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

inline constexpr int kMaxCascadeSections = 2;  // four poles

struct PolePairCascade {
  int Sections = 0;
  SecondOrderSection Section[kMaxCascadeSections];
};

// The memory of one pass through a cascade, carried from block to block.
struct CascadeState {
  SecondOrderState Section[kMaxCascadeSections];
};

// The lowest and highest corner (fraction of the rate) a cascade is designed
// for; NaN and corners outside go to the nearest bound.
inline constexpr double kMinCascadeCutoff = 1.0 / 16384.0;
inline constexpr double kMaxCascadeCutoff = 0.494;
double CascadeCutoff(double fraction);

// The pole pairs 1..poles/2 of the design that DesignIirFilter makes from the
// same parameters (computed without float32 rounding), each scaled to unit
// gain at zero frequency (low-pass) or half the rate (high-pass), so the
// cascade has the normalisation of the whole design. `poles` is at most
// 2 x kMaxCascadeSections; extra pairs are left out.
PolePairCascade DesignPolePairCascade(double ripple, double cutoff, int32_t poles, bool highPass,
                                      bool chebyshev);

// One pass of `count` samples through the cascade; every output is stored as
// float32. `in` and `out` may be the same buffer. A sample that is not finite
// enters as 0, and a memory that holds a NaN or an infinity is cleared first,
// so one bad sample cannot silence a block for the rest of the program.
void RunPolePairCascade(const float* in, float* out, const PolePairCascade& cascade,
                        CascadeState& state, int32_t count);

// One pass of a cascade with its memory.
struct CascadePass {
  const PolePairCascade* Cascade;
  CascadeState* State;
};

// `passCount` passes one after another: pass 0 reads `in`, pass k reads the
// float32 outputs of pass k - 1, and `out` receives the last pass's outputs.
// Bit for bit the same as RunPolePairCascade run pass after pass over the
// whole block (into `out`, then in place), but each sample goes through all
// the passes in one step, so their sections overlap in time. `in` and `out`
// may be the same buffer.
void RunPolePairPasses(const float* in, float* out, const CascadePass* passes, int passCount,
                       int32_t count);
