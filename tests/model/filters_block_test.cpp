#include <gtest/gtest.h>

#include <cstdint>

#include "dsp/IirDesign.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "tests/model/filters_support.h"

namespace {

using filters_test::ExpectDesign;

// Distinct corners for every block, so a design landing in the wrong row
// shows up; all inside the stable range at 1024 and 4096 samples/s.
void SetCorners() {
  for (int n = 1; n <= 4; ++n) Settings.LP[n].Cutoff = 30.0f * n + 0.5f;
  for (int n = 1; n <= 16; ++n) {
    Settings.BP[n].LowPassCutoff = 100.0f + 7 * n;
    Settings.BP[n].HighPassCutoff = 25.5f + 3 * n;
  }
}

void ExpectBlockDesigns(float rate) {
  SCOPED_TRACE(::testing::Message() << "rate " << rate);
  const SettingsStore& s = Settings;
  for (int n = 1; n <= 4; ++n) ExpectDesign(s.LP[n].CoefA, s.LP[n].CoefB, s.LP[n].Cutoff / rate, 0);
  for (int n = 1; n <= 16; ++n) {
    ExpectDesign(s.BP[n].LowPassCoefA, s.BP[n].LowPassCoefB, s.BP[n].LowPassCutoff / rate, 0);
    ExpectDesign(s.BP[n].HighPassCoefA, s.BP[n].HighPassCoefB, s.BP[n].HighPassCutoff / rate, 1);
  }
}

TEST(DesignBlockFiltersTest, RedesignsEveryLpAndBpRowFromItsCornerAtTheCurrentRate) {
  SetCorners();
  Settings.SampleRate = 1024.0f;
  DesignBlockFilters();
  ExpectBlockDesigns(1024.0f);
  // Element 0 belongs to no block.
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(Settings.LP[0].CoefA[i], 0.0f);
    EXPECT_EQ(Settings.BP[0].HighPassCoefB[i], 0.0f);
  }

  // A new rate moves every corner fraction.
  Settings.SampleRate = 4096.0f;
  DesignBlockFilters();
  ExpectBlockDesigns(4096.0f);
}

TEST(DesignBlockFiltersTest, CornersBeyondTheStableRangeGetTheNearestStableDesign) {
  struct Case {
    float cornerHz, rate, fraction;
  };
  const Case cases[] = {
      {2048, 256, kMaxStableCutoff},  // far above half the rate
      {128, 256, kMaxStableCutoff},   // exactly half the rate
      {1, 4096, kMinStableCutoff},    // four poles crowded at z = 1
      {0, 1024, kMinStableCutoff},    // a zero corner from a damaged file
      {32, 0, kMaxStableCutoff},      // no rate at all
      {100, 1024, 100.0f / 1024.0f},  // inside the range: as asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cornerHz << " Hz at " << c.rate);
    Settings.SampleRate = c.rate;
    Settings.LP[2].Cutoff = c.cornerHz;
    Settings.BP[7].LowPassCutoff = c.cornerHz;
    Settings.BP[7].HighPassCutoff = c.cornerHz;
    DesignBlockFilters();
    ExpectDesign(Settings.LP[2].CoefA, Settings.LP[2].CoefB, c.fraction, 0);
    ExpectDesign(Settings.BP[7].LowPassCoefA, Settings.BP[7].LowPassCoefB, c.fraction, 0);
    ExpectDesign(Settings.BP[7].HighPassCoefA, Settings.BP[7].HighPassCoefB, c.fraction, 1);
  }
}

// A pair keeps what the store holds while its corner and the rate are those
// it was read with or last designed at; any change of either designs it.
TEST(DesignBlockFiltersTest, APairKeepsItsStoredCoefficientsWhileItsCornerAndRateStay) {
  SetCorners();
  Settings.SampleRate = 1024.0f;
  constexpr float kAsRead = 0.25f;  // no design gives this first coefficient
  auto read = [] {
    for (int n = 1; n <= 4; ++n) Settings.LP[n].CoefA[0] = kAsRead;
    for (int n = 1; n <= 16; ++n)
      Settings.BP[n].LowPassCoefA[0] = Settings.BP[n].HighPassCoefA[0] = kAsRead;
    RecordBlockFilterCorners();
  };
  const SettingsStore& s = Settings;
  auto kept = [&s] {
    int count = 0;
    for (int n = 1; n <= 4; ++n) count += s.LP[n].CoefA[0] == kAsRead;
    for (int n = 1; n <= 16; ++n)
      count += (s.BP[n].LowPassCoefA[0] == kAsRead) + (s.BP[n].HighPassCoefA[0] == kAsRead);
    return count;
  };

  read();
  DesignBlockFilters();
  EXPECT_EQ(kept(), 36);

  // One corner moved: that pair alone, at the new corner.
  Settings.BP[5].HighPassCutoff = 2.0f;
  DesignBlockFilters();
  EXPECT_EQ(kept(), 35);
  ExpectDesign(s.BP[5].HighPassCoefA, s.BP[5].HighPassCoefB, kMinStableCutoff, 1);

  // A new rate designs every pair, also one whose corner fraction is the
  // one it was read with (its corner moved with the rate).
  SetCorners();
  read();
  Settings.SampleRate = 2048.0f;
  Settings.LP[1].Cutoff *= 2.0f;
  DesignBlockFilters();
  EXPECT_EQ(kept(), 0);
  ExpectBlockDesigns(2048.0f);

  // Before any read or design nothing is known to be kept.
  Derived.BlockFiltersDesignedAt = {};
  read();
  Derived.BlockFiltersDesignedAt.Known = false;
  DesignBlockFilters();
  EXPECT_EQ(kept(), 0);
}

}  // namespace
