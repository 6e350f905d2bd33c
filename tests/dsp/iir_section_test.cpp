/*
 * Checks the four-pole recursive filter, first as a single section and then as a chain of
 * sections, on blocks that carry history in an IirSectionState. State entries 0 to 3 hold the last
 * outputs and 8 to 11 the last inputs, oldest first. Blocks must be run in order with the same
 * state, and any split of the signal must then give the same bits as one long run.
 * ReferenceSection spells out this arithmetic and serves as the expected result for RunIirChain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "dsp/IirDesign.h"
#include "dsp/IirSection.h"

namespace {

struct Section {
  float A[25];
  float B[25];
  Section(float cutoff, int highPass) { DesignIirFilter(A, B, 0.5f, cutoff, 4, highPass, 1); }
};

std::vector<float> Noise(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = d(gen);
  return v;
}

// Comparing bytes tells -0 from 0 and accepts a NaN that has the same bits, neither of which ==
// does.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(RunIirSection, SplittingIntoBlocksGivesBitIdenticalOutput) {
  const Section s(0.05f, 0);
  const std::vector<float> in = Noise(2756, 1);
  std::vector<float> whole(in.size());
  IirSectionState wholeState{};
  RunIirSection(in.data(), whole.data(), s.A, s.B, wholeState, static_cast<int32_t>(in.size()));

  for (int blockSize : {4, 5, 7, 16, 256, 689}) {
    std::vector<float> pieces(in.size());
    IirSectionState state{};
    size_t at = 0;
    while (at < in.size()) {
      size_t n = std::min<size_t>(blockSize, in.size() - at);
      // A remainder of one to three samples is merged into the current block. With blocks of 5,
      // 2756 samples would leave 1 over, so the block starting at 2750 takes 6.
      if (in.size() - at - n < 4 && in.size() - at - n > 0) n = in.size() - at;  // keep >= 4
      RunIirSection(in.data() + at, pieces.data() + at, s.A, s.B, state, static_cast<int32_t>(n));
      at += n;
    }
    EXPECT_TRUE(SameBits(whole, pieces)) << "blocks of " << blockSize;
    EXPECT_EQ(state, wholeState) << "blocks of " << blockSize;
  }
}

TEST(RunIirSection, FreshStateStartsFromRest) {
  const Section s(0.1f, 0);
  std::vector<float> in(8, 0.0f), out(8);
  in[0] = 1.0f;
  IirSectionState state{};
  RunIirSection(in.data(), out.data(), s.A, s.B, state, 8);
  // The impulse response: y0 = A0, y1 = A1 + B1 y0, ...
  double y[8];
  for (int n = 0; n < 8; ++n) {
    // The input is 1 at sample 0 and 0 afterwards, so at step n the feed-forward sum reduces to
    // A[n], and to nothing beyond A[4].
    double acc = n <= 4 ? s.A[n] : 0.0;
    for (int k = 1; k <= 4 && k <= n; ++k) acc += double(s.B[k]) * y[n - k];
    // Each output is rounded to float before it is fed back, as in the section itself. Keeping the
    // double would let the two recursions drift apart.
    y[n] = static_cast<float>(acc);
    EXPECT_FLOAT_EQ(out[n], static_cast<float>(y[n])) << n;
  }
}

TEST(RunIirSection, StateCarriesTheLastFourInputsAndOutputs) {
  const Section s(0.2f, 1);
  const std::vector<float> in = Noise(32, 2);
  std::vector<float> out(32);
  IirSectionState state{};
  RunIirSection(in.data(), out.data(), s.A, s.B, state, 32);
  for (int k = 0; k < 4; ++k) {
    // Entry 0 is the oldest: state[0] is output 28 and state[3] is output 31.
    EXPECT_EQ(state[k], out[28 + k]);
    EXPECT_EQ(state[8 + k], in[28 + k]);
  }
}

// The outputs fed back are float32, so at low corners the output settles
// within a small dead band around the exact value.
TEST(RunIirSection, ConstantInputSettlesNearUnitGainForALowPass) {
  // The lowest cutoff settles slowest, which is why the run is 20000 samples long.
  for (float cutoff : {kMinStableCutoff, 0.01f, 0.125f, 0.4f}) {
    const Section s(cutoff, 0);
    std::vector<float> in(20000, 0.75f), out(20000);
    IirSectionState state{};
    RunIirSection(in.data(), out.data(), s.A, s.B, state, 20000);
    EXPECT_NEAR(out.back(), 0.75f, 0.75f * 0.01f) << cutoff;
  }
}

TEST(RunIirSection, StateThatHoldsNanOrInfinityIsCleared) {
  const Section s(0.1f, 0);
  std::vector<float> bad(16, 0.0f), out(16);
  for (float poison :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    IirSectionState state{};
    bad[3] = poison;
    RunIirSection(bad.data(), out.data(), s.A, s.B, state, 16);
    // Feedback keeps the damage alive. Input 3 has left the input history by the end of the 16
    // samples, but the last four outputs still carry a non-finite value into the state.
    EXPECT_FALSE(std::isfinite(out[3]));

    // The next block starts from rest, exactly like a fresh section.
    const std::vector<float> in = Noise(64, 3);
    std::vector<float> recovered(64), fresh(64);
    RunIirSection(in.data(), recovered.data(), s.A, s.B, state, 64);
    IirSectionState freshState{};
    RunIirSection(in.data(), fresh.data(), s.A, s.B, freshState, 64);
    EXPECT_TRUE(SameBits(recovered, fresh));
  }
}

// One section over a whole buffer in place, written out directly: x and y
// are the block behind its four carried samples.
void ReferenceSection(std::vector<float>& v, const Section& s, IirSectionState& state) {
  // Just the eight entries that hold history are examined, and one bad value among them clears the
  // whole state, inputs and outputs alike.
  for (int k : {0, 1, 2, 3, 8, 9, 10, 11}) {
    if (!std::isfinite(state[k])) state.fill(0.0f);
  }
  const size_t count = v.size();
  std::vector<double> x(count + 4), y(count + 4);
  for (int k = 0; k < 4; ++k) {
    x[k] = state[8 + k];
    y[k] = state[k];
  }
  for (size_t n = 0; n < count; ++n) x[n + 4] = v[n];
  // The offset of 4 lets the first output reach back into the carried samples without a special
  // case.
  for (size_t n = 4; n < count + 4; ++n) {
    double acc = 0.0;
    for (int k = 0; k <= 4; ++k) acc += double(s.A[k]) * x[n - k];
    for (int k = 1; k <= 4; ++k) acc += double(s.B[k]) * y[n - k];
    y[n] = static_cast<float>(acc);
    v[n - 4] = static_cast<float>(y[n]);
  }
  // This also works for blocks shorter than the history. After a single sample, entries 0 to 2
  // take the former entries 1 to 3 and entry 3 takes the new value.
  for (int k = 0; k < 4; ++k) {
    state[k] = static_cast<float>(y[count + k]);
    state[8 + k] = static_cast<float>(x[count + k]);
  }
}

struct ChainCase {
  int sections;
  std::vector<int> blocks;  // sample counts of the blocks run one after another
  bool inPlace;
  int poisoned;  // section whose carried history holds a NaN first, or -1
};

TEST(RunIirChain, MatchesTheSectionsRunOneAfterAnotherBitForBit) {
  const Section low(0.19f, 0), high(0.17f, 1), narrow(0.02f, 0);
  // A case with n sections uses the first n of these, so low-pass and high-pass sections with
  // different corners are mixed in the longer chains.
  const Section* kinds[] = {&low, &low, &high, &high, &low, &high, &narrow, &high};
  const ChainCase cases[] = {
      {1, {2756, 2756}, false, -1}, {1, {1, 3, 2, 5}, true, -1},     {2, {4, 17, 2756}, false, 1},
      {6, {2756, 2756}, true, -1},  {6, {3, 1, 9, 2, 64}, false, 4}, {6, {7, 2756}, true, 0},
      {5, {11, 33}, true, 2},       {8, {2, 301, 5}, false, 7},
  };
  for (const ChainCase& c : cases) {
    std::vector<IirSectionCoefs> coefs;
    // These entries point into the Section objects above, which must outlive the chain calls.
    for (int p = 0; p < c.sections; ++p) coefs.push_back({kinds[p]->A, kinds[p]->B});
    std::vector<IirSectionState> states(c.sections), expectedStates(c.sections);
    if (c.poisoned >= 0) {
      // Entry 9 is part of the input history. The poisoned section has to start from rest while
      // the other sections keep their own states.
      states[c.poisoned][9] = std::numeric_limits<float>::quiet_NaN();
      expectedStates[c.poisoned] = states[c.poisoned];
    }
    unsigned seed = 10;
    for (int count : c.blocks) {
      const std::vector<float> in = Noise(count, seed++);
      std::vector<float> expected = in;
      // Runs each section over the whole block before the next one starts. The chain may
      // interleave its work as long as the bits agree.
      for (int p = 0; p < c.sections; ++p) ReferenceSection(expected, *kinds[p], expectedStates[p]);
      std::vector<float> out = c.inPlace ? in : std::vector<float>(count, -9.0f);
      RunIirChain(c.inPlace ? out.data() : in.data(), out.data(), coefs.data(), states.data(),
                  c.sections, count);
      EXPECT_TRUE(SameBits(out, expected)) << c.sections << " sections, block of " << count;
      // Comparing with == also shows that the poison is gone, since a NaN left in either state
      // would make them unequal.
      EXPECT_EQ(states, expectedStates) << c.sections << " sections, block of " << count;
    }
  }
}

}  // namespace
