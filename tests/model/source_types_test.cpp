#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/SourceBuffers.h"
#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "tests/support/fingerprint.h"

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

// What each row's cells must agree with: its block, the buffers its stage
// writes, the rate it sets and the capture it reads. A fault in one cell
// breaks one of these.
TEST(SourceTypes, EachRowAgreesWithItsBlockBuffersAndRate) {
  constexpr int kCaptureFrames = 44100 / 16;  // one block of capture at 44100 samples/s
  std::set<SourceStage> stages;
  std::set<std::string> mismatchTexts;
  int disconnecting = 0;
  for (const SourceTypeRow& row : kSourceTypes) {
    SCOPED_TRACE(row.Type);
    if (row.Block == BlockId::None) {
      EXPECT_EQ(row.Type, 0);
      EXPECT_EQ(row.Kind, K::None);
      EXPECT_EQ(row.Stage, S::None);
      EXPECT_EQ(row.Channels, 0);
      continue;
    }
    const BlockType& block = BlockTypeOf(row.Block);
    EXPECT_EQ(block.Family, BlockFamily::Source);
    // One output pin per channel, and every stage its own.
    int outputs = 0;
    for (const PinSlot& pin : block.Pins) outputs += pin.IsInput ? 0 : 1;
    EXPECT_EQ(outputs, row.Channels);
    EXPECT_NE(row.Stage, S::None);
    EXPECT_TRUE(stages.insert(row.Stage).second) << "a stage serves two types";

    // The buffers the outputs point at hold every channel and every block
    // the row's rate (or, where it keeps the rate, any rate) can make.
    const bool keepsRate = row.Rate.SampleRate == 0.0f;
    const int longestBlock = keepsRate ? kBlockSizes[4] : row.Rate.BlockSize;
    switch (row.Outputs) {
      case B::SourceChannel:
        EXPECT_LE(row.Channels, kSourceChannelBufCount - 1);  // the last is scratch
        EXPECT_LE(row.Resampler.Out, kSourceChannelBufLength);
        EXPECT_LE(longestBlock, kSourceChannelBufLength);
        break;
      case B::MuxChannel:
        EXPECT_LE(row.Channels, kMuxChannelBufCount);
        EXPECT_LE(longestBlock, kMuxChannelBufLength);
        break;
      case B::Own:
        // The network receivers collect a block in the mux buffers first.
        EXPECT_EQ(row.Kind, K::Network);
        EXPECT_LE(row.Channels, kMuxChannelBufCount);
        EXPECT_LE(longestBlock, kMuxChannelBufLength);
        break;
    }
    EXPECT_EQ(row.Kind == K::Network, row.Outputs == B::Own);

    // A rate that Insert sets is one of the selector's: a sixteenth of a
    // second of samples per block, at its own selector position.
    if (!keepsRate) {
      ASSERT_TRUE(row.Rate.Index >= 1 && row.Rate.Index <= 5);
      EXPECT_EQ(row.Rate.BlockSize, kBlockSizes[row.Rate.Index - 1]);
      EXPECT_EQ(row.Rate.SampleRate, 16.0f * static_cast<float>(row.Rate.BlockSize));
    }
    // Changing the rate redesigns the block filters, before any unit band or
    // carrier filter the row sets; no step twice.
    EXPECT_EQ(row.Filters[0] == F::DesignBlockFilters, !keepsRate);
    EXPECT_TRUE(std::is_sorted(row.Filters.begin(),
                               std::find(row.Filters.begin(), row.Filters.end(), F::None)));
    EXPECT_EQ(std::adjacent_find(row.Filters.begin(), row.Filters.end(),
                                 [](F a, F b) { return a == b && a != F::None; }),
              row.Filters.end());

    // Modulation and capture follow from the unit the block is.
    const bool fm = block.Name.find("FM") != std::string::npos;
    const bool stereo = block.Name.find("Stereo") != std::string::npos ||
                        block.Name.find("Mix") != std::string::npos;
    const bool soundCard = row.Kind == K::SoundCard;
    EXPECT_EQ(row.Modulation, row.Kind == K::Network ? 0 : fm ? 2 : 1);
    if (soundCard) {
      EXPECT_EQ(row.Capture == C::Stereo || row.Capture == C::StereoLeft,
                stereo || row.Block == BlockId::EMG);
      // The resampler reads one capture block, or a quarter of it after the
      // decimation by 4 of the AM and EMG chains, and never shortens it.
      EXPECT_TRUE(row.Resampler.In == kCaptureFrames || row.Resampler.In == kCaptureFrames / 4);
      EXPECT_GE(row.Resampler.Out, row.Resampler.In);
      // Every sound-card unit but the multiplexed ones filters its carriers.
      const bool carrier = row.Outputs == B::SourceChannel;
      EXPECT_EQ(std::count(row.Filters.begin(), row.Filters.end(), F::ConfigureSourceFilters),
                carrier ? 1 : 0);
      EXPECT_EQ(std::count(row.Filters.begin(), row.Filters.end(), F::UnitBands),
                row.Outputs == B::MuxChannel || row.Block == BlockId::EMG ? 1 : 0);
    } else {
      EXPECT_EQ(row.Capture, row.Kind == K::Generator ? C::MonoOnly : C::Keep);
      EXPECT_EQ(row.Resampler.In, 0);
      EXPECT_EQ(row.Filters, SourceFilterSteps{});
    }
    // A unit's own text when Load Data meets a file of another type.
    EXPECT_EQ(row.LoadDataMismatch != nullptr, soundCard);
    if (row.LoadDataMismatch != nullptr) {
      const std::string text = row.LoadDataMismatch;
      EXPECT_TRUE(text.starts_with("Source type must be ") && text.ends_with(" Unit")) << text;
      EXPECT_TRUE(mismatchTexts.insert(text).second) << text;
    }
    EXPECT_EQ(row.DataFileRows(), row.ExchangesDataFile ? row.Channels : 0);
    disconnecting += row.DisconnectsTcpInput ? 1 : 0;
    EXPECT_EQ(row.DisconnectsTcpInput, row.Block == BlockId::UDPInput);
  }
  EXPECT_EQ(disconnecting, 1);
}

// The rows' values are what design files, data files and the program's
// messages rely on: any changed cell changes this fingerprint.
TEST(SourceTypes, RowValuesKeepTheirFingerprint) {
  test_support::Fingerprint print;
  for (const SourceTypeRow& row : kSourceTypes) {
    print.Add(row.Type).Add(row.Block).Add(row.Channels).Add(row.Kind).Add(row.Stage);
    print.Add(row.Outputs).Add(row.RefreshedWindow).Add(row.Modulation).Add(row.Capture);
    print.Add(row.Rate.SampleRate).Add(row.Rate.Index).Add(row.Rate.BlockSize);
    print.Add(row.Resampler.In).Add(row.Resampler.Out);
    for (F step : row.Filters) print.Add(step);
    print.Add(row.DisconnectsTcpInput).Add(row.LoadDataMismatch);
    print.Add(row.MayRecordDataFile).Add(row.ExchangesDataFile);
  }
  EXPECT_EQ(print.Text(), "0xa3002a4b05f2d9ad");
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
