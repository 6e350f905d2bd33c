// The FM units: the output follows the carrier's frequency, G per hertz.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Stages.h"
#include "source_support.h"

namespace {

using namespace sourcetest;

struct FmUnit {
  const char* name;
  BlockId unit;
  StepFunction stage;
  int channels;
  double scale;
};

void PrintTo(const FmUnit& u, std::ostream* os) { *os << u.name; }

class FmStageTest : public SourceStageTest, public ::testing::WithParamInterface<FmUnit> {};

// Sample i of block b of a carrier whose frequency swings by `deviation` Hz
// around `carrierHz` at `modHz` (on the output's clock).
float FmCarrier(int b, int i, double carrierHz, double deviation, double modHz) {
  const double t = CaptureTime(b, i);
  const double u = OutputTime(b, i);
  // Phase of the carrier plus the integral of the deviation (in the
  // capture's seconds: an output second is 44096 / 44100 of one).
  const double phase =
      2 * std::numbers::pi * carrierHz * t -
      deviation / modHz * std::cos(2 * std::numbers::pi * modHz * u) * (44096.0 / 44100.0);
  return static_cast<float>(1000 * std::sin(phase));
}

// A carrier deviated by 1 Hz reads G (1, 4, 10 by unit), rising with the
// carrier's frequency, on every channel of the unit.
TEST_P(FmStageTest, OutputRisesWithTheCarriersFrequency) {
  const FmUnit& u = GetParam();
  constexpr int kRate = 512;
  constexpr double kModHz = 5;
  // Carriers whose double frequency lies far from a multiple of 4096 Hz: the
  // quadrature from FirHilbert35 is not exact, so the measured frequency
  // ripples at twice the carrier, and what of that ripple passes the
  // decimation by 16 would fold to near 0 Hz for carriers at multiples of
  // 2048 Hz.
  const double carriers[4] = {7000, 3000, 7000, 3000};
  for (int c = 0; c < 4; ++c) Settings.CarrierFreq[c] = static_cast<float>(carriers[c]);
  UseUnit(u.unit, 2, kRate);
  const auto out = Run(u.stage, u.channels, 128, [&](int b, int i, float& l, float& r) {
    l = FmCarrier(b, i, carriers[0], 1, kModHz) + FmCarrier(b, i, carriers[1], 1, kModHz);
    r = FmCarrier(b, i, carriers[2], 1, kModHz) + FmCarrier(b, i, carriers[3], 1, kModHz);
    if (u.channels == 1) l = r = FmCarrier(b, i, carriers[0], 1, kModHz);
  });
  for (int c = 0; c < u.channels; ++c) {
    SCOPED_TRACE(c + 1);
    const std::vector<float>& x = out[c];
    // The running mean has taken the carrier's frequency (G times it) after
    // 6 s, to well below the deviation.
    const std::size_t from = 6 * kRate;
    // The in-phase part: the chain's delay shifts the phase by well under a
    // quarter period, so a reading of the right sign projects positively.
    double inPhase = 0;
    std::size_t n = 0;
    for (std::size_t k = from; k + kRate <= x.size(); k += kRate) {
      for (int i = 0; i < kRate; ++i, ++n)
        inPhase += x[k + i] * std::sin(2 * std::numbers::pi * kModHz * double(i) / kRate);
    }
    inPhase = 2 * inPhase / double(n);
    const double amplitude = ToneAmplitude(x, kModHz, kRate, from);
    // FirLP256's gain of 0.957 in the decimation from 65536 samples/s.
    EXPECT_NEAR(amplitude, 0.957 * u.scale, 0.05 * u.scale);
    EXPECT_GT(inPhase, 0.5 * amplitude);
    EXPECT_GT(SineCorrelation(x, kModHz, kRate, from), 0.99);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Units, FmStageTest,
    ::testing::Values(FmUnit{"SingleChanFM", BlockId::SingleChanFM, DemodulateSingleChanFM, 1, 1},
                      FmUnit{"DualChanFM", BlockId::DualChanFM, DemodulateDualChanFM, 2, 4},
                      FmUnit{"FourChanFMStereo", BlockId::FourChanFMStereo,
                             DemodulateFourChanFMStereo, 4, 10}),
    [](const ::testing::TestParamInfo<FmUnit>& info) { return info.param.name; });

// Silence gives no phase step at all.
TEST_F(SourceStageTest, SilenceGivesZero) {
  UseUnit(BlockId::SingleChanFM, 2, 256);
  const auto out =
      Run(DemodulateSingleChanFM, 1, 4, [](int, int, float& l, float& r) { l = r = 0; });
  for (float v : out[0]) EXPECT_EQ(v, 0.0f);
}

}  // namespace
