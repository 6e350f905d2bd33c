/*
 * Checks cascades of second-order sections against a sample-by-sample reference, one pass alone
 * and several passes in a row. Unlike a section's internal values, which stay double, the signal
 * is narrowed to float between passes. Each pass keeps its own CascadeState from block to block,
 * and both the output and the complete states must match bit for bit. Inputs and starting states
 * include non-finite and huge values to reach the paths that replace or clear them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "dsp/PolePairCascade.h"

namespace {

// One pass over a whole buffer in place, written out directly.
void ReferencePass(std::vector<float>& v, const PolePairCascade& c, CascadeState& state) {
  for (int s = 0; s < c.Sections; ++s) {
    const SecondOrderState& m = state.Section[s];
    for (double h : {m.x1, m.x2, m.y1, m.y2}) {
      // One non-finite value in the memory of a section in use resets the memory of all sections
      // in this pass.
      if (!std::isfinite(h)) state = CascadeState{};
    }
  }
  for (float& sample : v) {
    // A non-finite input sample counts as zero, so it never enters the memory.
    double x = std::isfinite(sample) ? sample : 0.0;
    for (int s = 0; s < c.Sections; ++s) {
      const SecondOrderSection& k = c.Section[s];
      SecondOrderState& m = state.Section[s];
      const double y = k.a0 * x + k.a1 * m.x1 + k.a2 * m.x2 + k.b1 * m.y1 + k.b2 * m.y2;
      // The older value must be moved before the newer one is overwritten.
      m.x2 = m.x1;
      m.x1 = x;
      m.y2 = m.y1;
      m.y1 = y;
      x = y;
    }
    sample = static_cast<float>(x);
  }
}

// Noise with a -0, a NaN and both infinities among the samples.
std::vector<float> Samples(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = d(gen);
  const float odd[] = {-0.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // Places the odd values at samples 3, 8, 13 and 18, as far as the block reaches, so blocks of up
  // to three samples are plain noise.
  for (int k = 0; k < 4 && 5 * k + 3 < n; ++k) v[5 * k + 3] = odd[k];
  return v;
}

bool SameBits(const void* a, const void* b, size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

struct PassesCase {
  std::vector<int> kinds;   // index into the cascades of the test, one a pass
  std::vector<int> blocks;  // sample counts of the blocks run one after another
  bool inPlace;
  int poisoned;  // pass whose memory holds a NaN first, or -1
  int huge;      // pass whose last output is 1e300 (it overflows float), or -1
};

TEST(RunPolePairPasses, MatchesThePassesRunOneAfterAnotherBitForBit) {
  const PolePairCascade cascades[] = {
      DesignPolePairCascade(0.5, 0.01, 4, false, true),   // 0: low-pass, two sections
      DesignPolePairCascade(0.5, 0.002, 4, true, true),   // 1: high-pass, two sections
      DesignPolePairCascade(5.0, 0.039, 3, false, true),  // 2: one section
      DesignPolePairCascade(0.5, 0.1, 1, false, true),    // 3: no sections
  };
  // Pass kind 3 has no sections, so it just replaces non-finite samples with zero. The last case
  // puts it in the middle of a chain.
  const PassesCase cases[] = {
      {{0}, {256, 256}, false, -1, -1},
      {{2}, {1, 3, 2, 5}, true, 0, -1},
      {{0, 0}, {16, 1, 7}, true, 1, 0},
      {{0, 0, 1, 1}, {256, 64, 33}, false, -1, 2},
      {{0, 0, 1, 1}, {2, 3, 1, 9, 256}, true, 2, 1},
      {{2, 2}, {16, 255}, true, -1, 0},
      {{2, 2, 2, 2, 2, 2, 2, 2, 2}, {11, 300}, false, 8, 5},
      {{0, 1, 0, 1, 0}, {4, 17, 5}, true, 4, 1},
      {{2, 0, 3, 2, 1}, {5, 64}, false, 3, 0},
  };
  for (const PassesCase& c : cases) {
    const int passCount = static_cast<int>(c.kinds.size());
    std::vector<CascadeState> states(passCount), expectedStates(passCount);
    // Cascade 2 uses one section, so a NaN in Section[1] lies outside what its pass examines and
    // has to survive unchanged.
    if (c.poisoned >= 0)
      states[c.poisoned].Section[1].x2 = std::numeric_limits<double>::quiet_NaN();
    // The value is finite and passes the memory check, but outputs built from it become infinite
    // as floats, and the following pass must read them as zero.
    if (c.huge >= 0) states[c.huge].Section[0].y1 = 1e300;
    expectedStates = states;
    std::vector<CascadePass> passes;
    // The passes point into states, so that vector must not grow from here on.
    for (int p = 0; p < passCount; ++p) passes.push_back({&cascades[c.kinds[p]], &states[p]});
    unsigned seed = 20;
    for (int count : c.blocks) {
      const std::vector<float> in = Samples(count, seed++);
      std::vector<float> expected = in;
      for (int p = 0; p < passCount; ++p)
        ReferencePass(expected, cascades[c.kinds[p]], expectedStates[p]);
      std::vector<float> out = c.inPlace ? in : std::vector<float>(count, -9.0f);
      if (passCount == 1) {
        RunPolePairCascade(c.inPlace ? out.data() : in.data(), out.data(), *passes[0].Cascade,
                           *passes[0].State, count);
      } else {
        RunPolePairPasses(c.inPlace ? out.data() : in.data(), out.data(), passes.data(), passCount,
                          count);
      }
      EXPECT_TRUE(SameBits(out.data(), expected.data(), count * sizeof(float)))
          << passCount << " passes, block of " << count;
      // Bytes are compared because a NaN may legitimately remain in an unused section.
      EXPECT_TRUE(SameBits(states.data(), expectedStates.data(), passCount * sizeof(CascadeState)))
          << passCount << " passes, block of " << count;
    }
  }
}

}  // namespace
