/*
 * Sets up a source type, modulation and carriers in the global settings, runs
 * ConfigureSourceFilters, and compares the coefficients and kernels with ones designed directly in
 * the test. The fixture first fills every coefficient set with 0.25 and the carriers with values
 * that are no defaults, so both a missing write and an unwanted one can be seen. Comparisons are
 * exact, because the same design routine with the same inputs must give the same floats. The cases
 * cover AM sources with and without bands of their own, FM sources, and a source whose filters
 * must stay as they are.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dsp/BandPassKernel.h"
#include "dsp/IirDesign.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "tests/model/filters_support.h"

namespace {

using filters_test::ExpectDesign;
using filters_test::FmArrays;

// A corner in Hz of the 44100 samples/s capture as a design fraction.
float CaptureFraction(double hz) { return static_cast<float>(hz / 44100.0); }

class SourceFiltersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartValuesTVareliumForm();
    // Values as a loaded design may hold them, none of them a default.
    const float carriers[4] = {5000, 6000, 7000, 9000};
    std::memcpy(Settings.CarrierFreq, carriers, sizeof carriers);
    Derived.CarrierBandwidth = 300;
    Settings.Modulation = 1;
    // Recognisable contents, to see what is left alone.
    for (auto& set : Settings.SourceFilterCoefs)
      for (float& v : set) v = 0.25f;
  }

  // Targets() hands out pointers into fm, so the kernels land in the fixture's own arrays, where
  // the tests read them afterwards.
  void Configure() { ConfigureSourceFilters(fm.Targets()); }

  // Takes n from 0. Each carrier owns four consecutive sets: a low-pass pair at carrier plus
  // bandwidth, then a high-pass pair at carrier minus bandwidth. Carrier 1 at 5000 Hz with
  // bandwidth 300 has its corners at 5300 and 4700 Hz in sets 0 to 3; carrier 2 starts at set 4.
  void ExpectCarrierDesigned(int n) {
    SCOPED_TRACE(::testing::Message() << "carrier " << n + 1);
    const double f = Settings.CarrierFreq[n], bw = Derived.CarrierBandwidth;
    const auto& sets = Settings.SourceFilterCoefs;
    ExpectDesign(sets[4 * n], sets[4 * n + 1], CaptureFraction(f + bw), 0);
    ExpectDesign(sets[4 * n + 2], sets[4 * n + 3], CaptureFraction(f - bw), 1);
  }

  FmArrays fm;
};

// The two keep values go into CarrierKeep before the call; carriers 3 and 4 have no column because
// no source changes them.
struct DefaultsCase {
  BlockId source;
  std::uint8_t keep1, keep2;
  float carrier1, carrier2, bandwidth;  // expected afterwards
};

TEST_F(SourceFiltersTest, EachSourceTypeGetsItsCarrierDefaultsAndAllFourCarriersDesigned) {
  // 5000, 6000 and 300 are the fixture's values, so in a row they mean "left alone". SingleChanAM
  // with keep1 = 0 moves carrier 1 to 8192 and the bandwidth to 500, while keep1 = 1 leaves both.
  // DualChanAM sets the bandwidth to 500 even when both carriers are kept.
  const DefaultsCase cases[] = {
      {BlockId::SingleChanAM, 0, 0, 8192, 6000, 500},
      {BlockId::SingleChanAM, 1, 0, 5000, 6000, 300},  // kept carrier keeps the bandwidth too
      {BlockId::SingleChanAM, 0, 1, 8192, 6000, 500},
      {BlockId::DualChanAM, 0, 0, 8192, 4096, 500},
      {BlockId::DualChanAM, 1, 0, 5000, 4096, 500},
      {BlockId::DualChanAM, 0, 1, 8192, 6000, 500},
      {BlockId::DualChanAM, 1, 1, 5000, 6000, 500},
      {BlockId::FourChanAMStereo, 0, 0, 5000, 6000, 500},
      {BlockId::EightChanAMStereo, 1, 1, 16384, 16384, 2000},  // no carrier is kept here
      {BlockId::EightChanAMMix, 1, 0, 8192, 6000, 1000},
      {BlockId::FourChanAMMono, 0, 0, 5000, 6000, 300},
      {BlockId::TestGen, 0, 0, 5000, 6000, 300},
      {BlockId::TCPInput, 0, 0, 5000, 6000, 300},
      {BlockId::UDPInput, 0, 0, 5000, 6000, 300},
      {BlockId::None, 0, 0, 5000, 6000, 300},
  };
  for (const DefaultsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "source " << static_cast<int>(c.source) << ", keep "
                                      << int(c.keep1) << int(c.keep2));
    // The test framework calls SetUp once per test, not once per row. Without this call, the
    // carriers and bandwidth set by one row would leak into the next.
    SetUp();
    Settings.SourceType = static_cast<std::int32_t>(c.source);
    Settings.CarrierKeep[0] = c.keep1;
    Settings.CarrierKeep[1] = c.keep2;

    Configure();

    EXPECT_EQ(Settings.CarrierFreq[0], c.carrier1);
    EXPECT_EQ(Settings.CarrierFreq[1], c.carrier2);
    EXPECT_EQ(Settings.CarrierFreq[2], 7000.0f);
    EXPECT_EQ(Settings.CarrierFreq[3], 9000.0f);
    EXPECT_EQ(Derived.CarrierBandwidth, c.bandwidth);
    // The multiplexed units get the bands their Insert command designs
    // (sets 0-7, and 16-19 for the eight-channel ones); the other sets hold
    // carrier bands.
    const bool multiplexed = c.source == BlockId::FourChanAMMono ||
                             c.source == BlockId::EightChanAMStereo ||
                             c.source == BlockId::EightChanAMMix;
    // Copied out because the SetUp below overwrites the global sets before the comparison.
    float configured[20][25];
    std::memcpy(configured, Settings.SourceFilterCoefs, sizeof configured);
    // In a multiplexed unit, sets 0 to 7 hold the unit's own bands, so only carriers 3 and 4 (n =
    // 2 and 3) can be checked against their carrier bands.
    for (int n = multiplexed ? 2 : 0; n < 4; ++n) ExpectCarrierDesigned(n);
    if (multiplexed) {
      SetUp();
      // Starts again from the same contents and designs the unit bands alone, which gives the
      // expected sets. For FourChanAMMono, sets 16 to 19 hold 0.25 on both sides and so still
      // match.
      DesignUnitBands(static_cast<std::int32_t>(c.source));
      for (int set : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19})
        for (int i = 0; i < 25; ++i)
          ASSERT_EQ(configured[set][i], Settings.SourceFilterCoefs[set][i]) << set << " " << i;
    }
    if (c.source != BlockId::EightChanAMStereo && c.source != BlockId::EightChanAMMix) {
      // The extra pair of the eight-channel units is theirs alone.
      for (int set = 16; set < 20; ++set)
        for (float v : configured[set]) ASSERT_EQ(v, 0.25f);
    }
  }
}

// The eight-channel stereo unit takes its carrier defaults, and then its own
// bands replace the carrier bands of carriers 1 and 2, as its Insert command
// designs them.
TEST_F(SourceFiltersTest, EightChannelStereoUnitKeepsItsOwnBands) {
  Settings.SourceType = static_cast<std::int32_t>(BlockId::EightChanAMStereo);
  Configure();

  EXPECT_EQ(Settings.CarrierFreq[0], 16384.0f);
  EXPECT_EQ(Derived.CarrierBandwidth, 2000.0f);
  const auto& sets = Settings.SourceFilterCoefs;
  // These corners tell the unit's bands from carrier bands: 16384 with bandwidth 2000 would give
  // 18384 and 14384 Hz instead of 18500 and 14300.
  ExpectDesign(sets[0], sets[1], 18500.0f / 44100.0f, 0);
  ExpectDesign(sets[2], sets[3], 14300.0f / 44100.0f, 1);
  ExpectDesign(sets[4], sets[5], 16700.0f / 44100.0f, 0);
  ExpectDesign(sets[6], sets[7], 15800.0f / 44100.0f, 1);
  ExpectDesign(sets[16], sets[17], 18500.0f / 44100.0f, 0);
  ExpectDesign(sets[18], sets[19], 14300.0f / 44100.0f, 1);
}

TEST_F(SourceFiltersTest, FmDesignsEachCarriersKernelAndLeavesTheRecursiveSetsAlone) {
  Settings.SourceType = static_cast<std::int32_t>(BlockId::FourChanFMStereo);
  Settings.Modulation = 2;
  // Stands in for the fixture's 5000 so that carrier 1 has the band written out as numbers below:
  // 8192 - 2200 = 5992 and 8192 + 2200 = 10392.
  Settings.CarrierFreq[0] = 8192;
  float coefsBefore[20][25];
  std::memcpy(coefsBefore, Settings.SourceFilterCoefs, sizeof coefsBefore);

  Configure();

  EXPECT_EQ(std::memcmp(coefsBefore, Settings.SourceFilterCoefs, sizeof coefsBefore), 0);
  EXPECT_EQ(Settings.CarrierFreq[0], 8192.0f);  // FM units bring no carrier defaults
  EXPECT_EQ(Derived.CarrierBandwidth, 300.0f);

  auto targets = fm.Targets();
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(::testing::Message() << "carrier " << n + 1);
    const float f = Settings.CarrierFreq[n];
    // Zero-filled like the fixture's arrays, so entries that the design does not write compare
    // equal as well.
    std::vector<float> taps(4097, 0.0f), re(4097, 0.0f), im(4097, 0.0f);
    // FM band edges lie 2200 Hz either side of the carrier, as a fraction of 65536 and not of the
    // 44100 used for the AM corners. Carrier 2 at 6000 Hz runs from 3800 to 8200.
    const float fLow = n == 0 ? 5992.0f / 65536 : (f - 2200) / 65536;
    const float fHigh = n == 0 ? 10392.0f / 65536 : (f + 2200) / 65536;
    DesignBandPassKernel(1024, taps.data(), fLow, fHigh, re.data(), im.data());
    for (int i = 0; i < 4097; ++i) {
      ASSERT_EQ(targets[n].Taps[i], taps[i]) << "tap " << i;
      ASSERT_EQ(targets[n].KernelRe[i], re[i]) << "re " << i;
      ASSERT_EQ(targets[n].KernelIm[i], im[i]) << "im " << i;
    }
  }
}

TEST_F(SourceFiltersTest, EmgSourceKeepsTheInputFiltersOfItsInsertCommand) {
  Settings.SourceType = static_cast<std::int32_t>(BlockId::EMG);
  Settings.Modulation = 1;
  auto& sets = Settings.SourceFilterCoefs;
  // These fill sets 0 to 3, the place of carrier 1's band, with a 600 Hz low-pass and a 160 Hz
  // high-pass. Had the call designed carriers here, the byte comparison below would fail.
  DesignIirFilter(sets[0], sets[1], 0.5f, 600.0f / 44100.0f, 4, 0, 1);
  DesignIirFilter(sets[2], sets[3], 0.5f, 160.0f / 44100.0f, 4, 1, 1);
  float coefsBefore[20][25];
  std::memcpy(coefsBefore, Settings.SourceFilterCoefs, sizeof coefsBefore);
  // std::to_array makes a copy that can be compared by value; the built-in array could not be.
  const auto carriersBefore = std::to_array(Settings.CarrierFreq);

  Configure();

  EXPECT_EQ(std::memcmp(coefsBefore, sets, sizeof coefsBefore), 0);
  EXPECT_EQ(std::to_array(Settings.CarrierFreq), carriersBefore);
  EXPECT_EQ(Derived.CarrierBandwidth, 300.0f);
  // The taps start at zero, so zeros here show that no FM kernel was designed either.
  for (float v : fm.taps) ASSERT_EQ(v, 0.0f);
}

}  // namespace
