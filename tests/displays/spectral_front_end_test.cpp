// The spectral front end: Hamming window, gain, span selection, levels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "displays/SpectralFrontEnd.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Feeds 16 blocks of a 10 Hz sine of the amplitude into channel 0 at block
// size 16 with a 516-pixel panel and scale 5.
void FeedSine(SpectralFrontEnd& f, double amplitude, float gainDb) {
  // The position written back by Prepare is of no interest here, but the call needs somewhere to
  // store it.
  std::int32_t position = 0;
  f.Prepare(16, 5, &position);  // span 32
  f.WidthRatio = 516.0f / 635.0f;
  f.ChannelGain[0] = SpectralFrontEnd::GainOf(gainDb);
  float block[16];
  // The sample index runs on across the blocks, so the 256 samples hold exactly ten cycles and the
  // tone sits in the middle of bin 10.
  for (int b = 0; b < 16; ++b) {
    for (int i = 0; i < 16; ++i)
      block[i] = static_cast<float>(amplitude * std::sin(2 * kPi * 10 * (b * 16 + i) / 256));
    f.Analyse(0, block, 16, 5.0f, 516, 256);
  }
}

TEST(SpectralFrontEnd, LevelsOfASineAreWholeNumbersCappedByThePanel) {
  struct Case {
    double amplitude;
    float gainDb;
    float peak, side;
  };
  for (const Case c : {Case{20, 0, 56, 23}, Case{100, 0, 280, 119}, Case{100, 50, 511, 511}}) {
    // Each case gets a new object, so no samples carry over from the case before.
    auto f = std::make_unique<SpectralFrontEnd>();
    FeedSine(*f, c.amplitude, c.gainDb);
    EXPECT_EQ(f->BinLevels[10], c.peak) << c.amplitude << " " << c.gainDb;
    // A Hamming window leaks 0.23 / 0.54 of a centred tone into each neighbour: 280 * 0.426 is
    // 119.3, cut to 119. At 50 dB, a factor of about 316, all three bins hit the cap.
    EXPECT_EQ(f->BinLevels[9], c.side) << c.amplitude << " " << c.gainDb;
    EXPECT_EQ(f->BinLevels[11], c.side) << c.amplitude << " " << c.gainDb;
    if (c.gainDb != 0) continue;
    for (int j = 0; j < 128; ++j) {
      if (j < 9 || j > 11) {
        EXPECT_EQ(f->BinLevels[j], 0) << "bin " << j;
      }
    }
  }
}

TEST(SpectralFrontEnd, HammingWindowAndUnitGain) {
  float w[258] = {};
  w[257] = -1;
  SpectralFrontEnd::MakeHammingWindow(w, 256);
  EXPECT_FLOAT_EQ(w[0], 0.08f);
  // A quarter of the way in, the cosine of 0.54 - 0.46 cos(2 pi i / 256) is zero.
  EXPECT_FLOAT_EQ(w[64], 0.54f);
  EXPECT_FLOAT_EQ(w[128], 1.0f);
  EXPECT_FLOAT_EQ(w[256], 0.08f);
  EXPECT_EQ(w[257], -1);  // n + 1 values only
  EXPECT_EQ(SpectralFrontEnd::GainOf(0), 1.0f);
  // Gain is an amplitude ratio, 10^(dB / 20), so 20 dB is 10 and not 100.
  EXPECT_NEAR(SpectralFrontEnd::GainOf(20), 10.0f, 1e-5);
  EXPECT_NEAR(SpectralFrontEnd::GainOf(-20), 0.1f, 1e-7);
}

TEST(SpectralFrontEnd, SpanSelectionFollowsBlockSizeAndKeepsBadPositions) {
  struct Case {
    int blockSize, position, span;
  };
  // The same position means a different span at each block size: position 1 gives 8 at 16 and 128
  // at 256.
  for (const Case c : {Case{16, 5, 32}, Case{64, 4, 96}, Case{128, 2, 96}, Case{256, 8, 2048},
                       Case{16, 1, 8}, Case{256, 1, 128}}) {
    SpectralFrontEnd f;
    std::int32_t stored = 0;
    EXPECT_TRUE(f.SelectSpan(c.position, c.blockSize, &stored));
    EXPECT_EQ(f.DisplaySpan, c.span) << c.blockSize << " " << c.position;
    EXPECT_EQ(stored, c.position);
  }
  SpectralFrontEnd f;
  std::int32_t stored = 0;
  // 77 is a marker no case above selects, so any write to the span shows. The rejected position is
  // stored all the same.
  f.DisplaySpan = 77;
  for (int position : {9, 0, -3}) {
    EXPECT_FALSE(f.SelectSpan(position, 64, &stored));
    EXPECT_EQ(stored, position);
    EXPECT_EQ(f.DisplaySpan, 77);
  }
  // A block size the analysis never runs at leaves the span.
  EXPECT_FALSE(f.SelectSpan(8, 100, &stored));
  EXPECT_EQ(f.DisplaySpan, 77);
}

TEST(SpectralFrontEnd, PrepareRebuildsOnlyAfterABlockSizeChange) {
  SpectralFrontEnd f;
  std::int32_t stored = 0;
  EXPECT_TRUE(f.Prepare(32, 3, &stored));
  EXPECT_EQ(f.DisplaySpan, 32);
  EXPECT_FLOAT_EQ(f.HammingWindow[256], 1.0f);  // window for N = 512
  // Spoiling the span by hand reveals a rebuild: it would put 32 back.
  f.DisplaySpan = 5;
  EXPECT_FALSE(f.Prepare(32, 3, &stored));
  EXPECT_EQ(f.DisplaySpan, 5);
  EXPECT_FALSE(f.Prepare(100, 3, &stored));
  // A refused block size must not be remembered as the last one prepared.
  EXPECT_EQ(f.LastBlockSize, 32);
}

}  // namespace
