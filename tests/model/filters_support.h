// Shared pieces of the filter design tests: a designed coefficient pair, the
// FM carrier arrays the source filter set-up writes, and the response check
// that shows a design is stable.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/IirDesign.h"
#include "dsp/IirSection.h"
#include "model/SourceFilters.h"

namespace filters_test {

struct Pair {
  std::array<float, 25> a{}, b{};
};

// A four-pole 0.5 % Chebyshev made directly, for comparison.
inline Pair Direct(float cutoff, std::int32_t highPass) {
  Pair p;
  DesignIirFilter(p.a.data(), p.b.data(), 0.5f, cutoff, 4, highPass, 1);
  return p;
}

// Expects the stored arrays a and b to hold exactly the direct design in
// entries 0-22 (a design never writes 23 and 24).
inline void ExpectDesign(const float* a, const float* b, float cutoff, std::int32_t highPass) {
  const Pair want = Direct(cutoff, highPass);
  for (int i = 0; i < 23; ++i) {
    ASSERT_EQ(a[i], want.a[i]) << "A[" << i << "], cutoff " << cutoff << ", high-pass " << highPass;
    ASSERT_EQ(b[i], want.b[i]) << "B[" << i << "], cutoff " << cutoff << ", high-pass " << highPass;
  }
}

// Four carriers' FM arrays, sized as the run's tables.
struct FmArrays {
  static constexpr int kLength = 4097;
  std::vector<float> taps = std::vector<float>(4 * kLength, 0.0f);
  std::vector<float> re = std::vector<float>(4 * kLength, 0.0f);
  std::vector<float> im = std::vector<float>(4 * kLength, 0.0f);
  std::array<FmCarrierKernelArrays, 4> Targets() {
    std::array<FmCarrierKernelArrays, 4> t{};
    for (int c = 0; c < 4; ++c)
      t[c] = {taps.data() + c * kLength, re.data() + c * kLength, im.data() + c * kLength};
    return t;
  }
};

// Runs an impulse and a step, block by block, through RunIirSection: a
// stable design keeps every output finite and moderate, and its impulse
// response has died away after 4096 samples.
inline ::testing::AssertionResult RespondsStably(const float* a, const float* b) {
  constexpr int kBlock = 256, kBlocks = 16;
  IirSectionState impulseState{}, stepState{};
  std::vector<float> impulse(kBlock, 0.0f), step(kBlock, 1.0f), out(kBlock);
  impulse[0] = 1.0f;
  double peak = 0.0, tail = 0.0;
  for (int k = 0; k < kBlocks; ++k) {
    RunIirSection(impulse.data(), out.data(), a, b, impulseState, kBlock);
    impulse[0] = 0.0f;
    for (float y : out) {
      if (!std::isfinite(y)) return ::testing::AssertionFailure() << "impulse response not finite";
      peak = std::max(peak, double(std::fabs(y)));
      if (k == kBlocks - 1) tail = std::max(tail, double(std::fabs(y)));
    }
    RunIirSection(step.data(), out.data(), a, b, stepState, kBlock);
    for (float y : out) {
      if (!(std::fabs(y) < 2.0f)) return ::testing::AssertionFailure() << "step response " << y;
    }
  }
  if (peak > 2.0) return ::testing::AssertionFailure() << "impulse response peak " << peak;
  if (tail > 1e-6) return ::testing::AssertionFailure() << "impulse response still " << tail;
  return ::testing::AssertionSuccess();
}

}  // namespace filters_test
