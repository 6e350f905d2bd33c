/*
 * Checks the window generators and the peak finder, which use arrays whose first meaningful entry
 * is 1. Bin i of a spectrum therefore stands for (i - 1) * rate / N, which is i - 1 Hz in these
 * cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/PeakFrequency.h"
#include "dsp/SampleWindows.h"

namespace {

TEST(MakeHammingWindow, ShiftedPeriodicHamming) {
  std::vector<float> w(129, -1.0f);
  MakeHammingWindow(w.data(), 128);
  EXPECT_EQ(w[0], -1.0f);
  // Entry i is 0.54 - 0.46 cos(2 pi i / 128), so the peak falls at 64 and the minimum, 0.08, at
  // 128.
  EXPECT_NEAR(w[1], 0.080554f, 1e-6);
  EXPECT_EQ(w[64], 1.0f);
  EXPECT_FLOAT_EQ(w[128], 0.08f);
  for (int i = 1; i < 64; ++i) EXPECT_FLOAT_EQ(w[i], w[128 - i]) << i;
}

TEST(MakeRectWindow, AllOnesFromEntryZero) {
  std::vector<float> w(10, 0.0f);
  MakeRectWindow(w.data(), 8);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(w[i], 1.0f);
  EXPECT_EQ(w[9], 0.0f);
}

struct PeakCase {
  const char* name;
  std::vector<std::pair<int, float>> bins;  // index, value; the rest 0
  float expectedHz;
};

void PrintTo(const PeakCase& c, std::ostream* os) { *os << c.name; }

class CalcPeakFrequencyCases : public ::testing::TestWithParam<PeakCase> {};

TEST_P(CalcPeakFrequencyCases, N256AtRate256) {
  // Long enough to hold bin 129, one past the last bin that may count.
  std::vector<float> v(130, 0.0f);
  for (auto [i, x] : GetParam().bins) v[i] = x;
  EXPECT_FLOAT_EQ(CalcPeakFrequency(v.data(), 256, 256.0f), GetParam().expectedHz);
}

// The correction is 1.018602 * (right - left) / (left + peak + right). For 50, 100, 25 that is
// 1.018602 * -25 / 175 = -0.145515, which moves bin 11 from 10 Hz to 9.854485.
INSTANTIATE_TEST_SUITE_P(
    Spectra, CalcPeakFrequencyCases,
    ::testing::Values(
        PeakCase{"ThreeBinCorrection", {{10, 50.0f}, {11, 100.0f}, {12, 25.0f}}, 9.854485f},
        PeakCase{"ZeroSpectrum", {}, 0.0f}, PeakCase{"SingleBin", {{40, 3.0f}}, 39.0f},
        PeakCase{"EqualMaximaLowerBinWins", {{20, 5.0f}, {30, 5.0f}}, 19.0f},
        // Bin 1 (zero frequency and half rate) is no neighbour of bin 2.
        PeakCase{"BinOneIsNoNeighbour", {{1, 1000.0f}, {2, 10.0f}}, 1.0f},
        // Nor is bin N/2+1 a neighbour of bin N/2.
        PeakCase{"NothingBeyondTheLastBin", {{128, 10.0f}, {129, 1000.0f}}, 127.0f},
        PeakCase{"RightNeighbourOfBinTwo", {{2, 10.0f}, {3, 10.0f}}, 1.0f + 1.018602f * 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
