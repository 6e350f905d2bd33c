#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <vector>

#include "model/BlockTypeTable.h"
#include "model/SourceTypes.h"

namespace {

using K = SourceKind;
using S = SourceStage;
using B = SourceOutputBuffers;
using C = SourceCapture;
using F = SourceFilterStep;
using W = BlockWindow;

// Every value a SourceType field can be tested with: the types, the codes
// between and around them, and the ends of the range.
std::vector<std::int32_t> ProbedValues() {
  std::vector<std::int32_t> values = {INT_MIN, -92, -1, INT_MAX, 255, 256, 1000};
  for (std::int32_t v = 0; v <= 100; ++v) values.push_back(v);
  return values;
}

// The ways the program has always told one source type from another, each
// written out as a range test, against the rows that now answer them.
TEST(SourceTypes, ReadingsKeepTheirRangesForEveryValue) {
  for (std::int32_t v : ProbedValues()) {
    SCOPED_TRACE(v);
    const bool known = (v >= 0 && v <= 12) || v == 92;
    const SourceTypeRow* row = FindSourceType(v);
    ASSERT_EQ(row != nullptr, known);
    if (row == nullptr) continue;
    EXPECT_EQ(row->Type, v);
    EXPECT_EQ(row->CaptureFollowsStereoInput(), (v >= 1 && v <= 9) || v == 92);
    EXPECT_EQ(row->MayRecordDataFile, v >= 1 && v <= 9);
    EXPECT_EQ(row->ExchangesDataFile, (v >= 1 && v <= 9) || v == 11 || v == 12 || v == 92);
    const W refreshed = v >= 1 && v <= 6   ? W::SourceForm
                        : v >= 7 && v <= 9 ? W::MuxSourceForm
                        : v == 10          ? W::TestGenForm
                                           : W::None;
    EXPECT_EQ(row->RefreshedWindow, refreshed);
  }
}

TEST(SourceTypes, EachRowKeepsItsFacts) {
  constexpr SourceFilterSteps kCarrier{F::ConfigureSourceFilters};
  constexpr SourceFilterSteps kFm{F::DesignBlockFilters, F::ConfigureSourceFilters};
  constexpr SourceFilterSteps kMux{F::DesignBlockFilters, F::UnitBands};
  constexpr SourceFilterSteps kEmg{F::DesignBlockFilters, F::UnitBands, F::ConfigureSourceFilters};
  constexpr SourceFilterSteps kNone{};
  const struct {
    std::int32_t type;
    BlockId block;
    int channels;
    K kind;
    S stage;
    B outputs;
    std::int32_t modulation;
    C capture;
    SourceRate rate;
    SourceResampler resampler;
    SourceFilterSteps filters;
    bool disconnectsTcpInput;
    int dataFileRows;
    const char* loadDataText;
  } cases[] = {
      {0, BlockId::None, 0, K::None, S::None, B::Own, 0, C::Keep, {}, {}, kNone, false, 0, nullptr},
      {1,
       BlockId::SingleChanAM,
       1,
       K::SoundCard,
       S::DemodulateSingleChanAM,
       B::SourceChannel,
       1,
       C::Mono,
       {},
       {689, 1024},
       kCarrier,
       false,
       1,
       "Source type must be Single Channel AM Unit"},
      {2,
       BlockId::SingleChanFM,
       1,
       K::SoundCard,
       S::DemodulateSingleChanFM,
       B::SourceChannel,
       2,
       C::Mono,
       {256.0f, 1, 16},
       {2756, 4096},
       kFm,
       false,
       1,
       "Source type must be Single Channel FM Unit"},
      {3,
       BlockId::DualChanAM,
       2,
       K::SoundCard,
       S::DemodulateDualChanAM,
       B::SourceChannel,
       1,
       C::Mono,
       {},
       {689, 1024},
       kCarrier,
       false,
       2,
       "Source type must be Dual Channel AM Unit"},
      {4,
       BlockId::DualChanFM,
       2,
       K::SoundCard,
       S::DemodulateDualChanFM,
       B::SourceChannel,
       2,
       C::Mono,
       {256.0f, 1, 16},
       {2756, 4096},
       kFm,
       false,
       2,
       "Source type must be Dual Channel FM Unit"},
      {5,
       BlockId::FourChanAMStereo,
       4,
       K::SoundCard,
       S::DemodulateFourChanAMStereo,
       B::SourceChannel,
       1,
       C::Stereo,
       {},
       {689, 1024},
       kCarrier,
       false,
       4,
       "Source type must be Four Channel Stereo AM Unit"},
      {6,
       BlockId::FourChanFMStereo,
       4,
       K::SoundCard,
       S::DemodulateFourChanFMStereo,
       B::SourceChannel,
       2,
       C::Stereo,
       {256.0f, 1, 16},
       {2756, 4096},
       kFm,
       false,
       4,
       "Source type must be Four Channel Stereo FM Unit"},
      {7,
       BlockId::FourChanAMMono,
       4,
       K::SoundCard,
       S::DemodulateFourChanAMMono,
       B::MuxChannel,
       1,
       C::Mono,
       {256.0f, 1, 16},
       {2756, 4096},
       kMux,
       false,
       4,
       "Source type must be Four Channel Mono AM Unit"},
      {8,
       BlockId::EightChanAMStereo,
       8,
       K::SoundCard,
       S::DemodulateEightChanAMStereo,
       B::MuxChannel,
       1,
       C::Stereo,
       {256.0f, 1, 16},
       {2756, 4096},
       kMux,
       false,
       8,
       "Source type must be Eight Channel AM Stereo Unit"},
      {9,
       BlockId::EightChanAMMix,
       8,
       K::SoundCard,
       S::DemodulateEightChanAMMix,
       B::MuxChannel,
       1,
       C::Stereo,
       {256.0f, 1, 16},
       {2756, 4095},
       kMux,
       false,
       8,
       "Source type must be Eight Channel Mix Unit"},
      {10,
       BlockId::TestGen,
       4,
       K::Generator,
       S::GenerateTestSignals,
       B::SourceChannel,
       1,
       C::MonoOnly,
       {},
       {},
       kNone,
       false,
       0,
       nullptr},
      {11,
       BlockId::TCPInput,
       8,
       K::Network,
       S::ReadTCPInputBlock,
       B::Own,
       0,
       C::Keep,
       {},
       {},
       kNone,
       false,
       8,
       nullptr},
      {12,
       BlockId::UDPInput,
       8,
       K::Network,
       S::ReadUDPInputBlock,
       B::Own,
       0,
       C::Keep,
       {},
       {},
       kNone,
       true,
       8,
       nullptr},
      {92,
       BlockId::EMG,
       1,
       K::SoundCard,
       S::FilterEMGInput,
       B::SourceChannel,
       1,
       C::StereoLeft,
       {1024.0f, 3, 64},
       {689, 1024},
       kEmg,
       false,
       1,
       "Source type must be Single Channel EMG Unit"},
  };
  ASSERT_EQ(kSourceTypes.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const SourceTypeRow* row = FindSourceType(c.type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Block, c.block);
    EXPECT_EQ(row->Channels, c.channels);
    EXPECT_EQ(row->Kind, c.kind);
    EXPECT_EQ(row->Stage, c.stage);
    EXPECT_EQ(row->Outputs, c.outputs);
    EXPECT_EQ(row->Modulation, c.modulation);
    EXPECT_EQ(row->Capture, c.capture);
    EXPECT_EQ(row->Rate.SampleRate, c.rate.SampleRate);
    EXPECT_EQ(row->Rate.Index, c.rate.Index);
    EXPECT_EQ(row->Rate.BlockSize, c.rate.BlockSize);
    EXPECT_EQ(row->Resampler.In, c.resampler.In);
    EXPECT_EQ(row->Resampler.Out, c.resampler.Out);
    EXPECT_EQ(row->Filters, c.filters);
    EXPECT_EQ(row->DisconnectsTcpInput, c.disconnectsTcpInput);
    EXPECT_EQ(row->DataFileRows(), c.dataFileRows);
    if (c.loadDataText == nullptr) {
      EXPECT_EQ(row->LoadDataMismatch, nullptr);
    } else {
      ASSERT_NE(row->LoadDataMismatch, nullptr);
      EXPECT_STREQ(row->LoadDataMismatch, c.loadDataText);
    }
    // A source block has one output pin per channel.
    if (c.block == BlockId::None) continue;
    int outputs = 0;
    for (const PinSlot& pin : BlockTypeOf(c.block).Pins) outputs += pin.IsInput ? 0 : 1;
    EXPECT_EQ(outputs, c.channels);
    EXPECT_EQ(BlockTypeOf(c.block).Family, BlockFamily::Source);
  }
}

// A refreshed window takes its types as one range; windows no source names
// (the EMG unit's own window among them) are refreshed for none.
TEST(SourceTypes, RefreshRangesOfTheSourceWindows) {
  const struct {
    W window;
    std::int32_t first, last;
  } cases[] = {
      {W::SourceForm, 1, 6},
      {W::MuxSourceForm, 7, 9},
      {W::TestGenForm, 10, 10},
  };
  for (const auto& c : cases) {
    const SourceTypeSpan span = SourceTypesRefreshing(c.window);
    EXPECT_EQ(span.First, c.first);
    EXPECT_EQ(span.Last, c.last);
  }
  for (W window : {W::None, W::EMGSourceForm, W::LPForm}) {
    const SourceTypeSpan span = SourceTypesRefreshing(window);
    EXPECT_GT(span.First, span.Last);
  }
}

}  // namespace
