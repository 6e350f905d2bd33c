// Inserting a source block: one source at a time, and each source's
// settings, filter operations, carrier designs and output buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "blocks/PartGeometry.h"
#include "dsp/IirDesign.h"
#include "engine/SourceBuffers.h"
#include "tests/blocks/blocks_support.h"

namespace {

// The blocks that compete for the single source slot. A new source belongs in this list as well as
// in the table of settings rows below.
const BlockId kSources[] = {BlockId::SingleChanAM,
                            BlockId::SingleChanFM,
                            BlockId::DualChanAM,
                            BlockId::DualChanFM,
                            BlockId::FourChanAMStereo,
                            BlockId::FourChanFMStereo,
                            BlockId::FourChanAMMono,
                            BlockId::EightChanAMStereo,
                            BlockId::EightChanAMMix,
                            BlockId::TestGen,
                            BlockId::TCPInput,
                            BlockId::UDPInput,
                            BlockId::EMG};

TEST_F(BlocksTest, OnlyOneSourceAtATime) {
  Insert(BlockId::DualChanAM);
  ASSERT_EQ(Settings.SourcePresent, 1);
  // Byte copies of the settings and the records are compared after the loop, so a refused Insert
  // may not change even one field of either.
  auto settings = std::make_unique<SettingsStore>();
  std::memcpy(settings.get(), &Settings, sizeof(SettingsStore));
  std::vector<std::uint8_t> records(sizeof(TerminalTable));
  std::memcpy(records.data(), TerminalTable, sizeof(TerminalTable));
  // The list includes DualChanAM itself, so inserting the source that is already present must give
  // the same message as inserting another one.
  for (BlockId source : kSources) {
    // Cleared on each pass, so that the count of 1 below belongs to this source alone.
    messages.calls.clear();
    Insert(source);
    ASSERT_EQ(messages.calls.size(), 1u) << ToInt(source);
    EXPECT_EQ(messages.calls[0].text, "Only a single source can be active!");
    EXPECT_EQ(messages.calls[0].caption, "Source Selection Error");
    EXPECT_EQ(messages.calls[0].flags, MB_OK);
    EXPECT_EQ(Body(source)->Visible, source == BlockId::DualChanAM);
  }
  EXPECT_EQ(std::memcmp(settings.get(), &Settings, sizeof(SettingsStore)), 0);
  EXPECT_EQ(std::memcmp(records.data(), TerminalTable, sizeof(TerminalTable)), 0);

  // Once it is deleted any source goes in; SourceType waits until then.
  CanvasState.SelectedBlock = ToInt(BlockId::DualChanAM);
  DeleteCommand(*form, host, nullptr);
  // SourcePresent is what frees the slot. SourceType still reads 3, the deleted DualChanAM, until
  // the next Insert writes 12, so it does not tell whether a source is there.
  EXPECT_EQ(Settings.SourcePresent, 0);
  EXPECT_EQ(Settings.SourceType, 3);
  Insert(BlockId::UDPInput);
  EXPECT_TRUE(Body(BlockId::UDPInput)->Visible);
  EXPECT_EQ(Settings.SourceType, 12);
}

// kKeep marks a source that leaves the wave input format as it was.
enum Format { kKeep, kMono, kStereo };

// One row of expected results. Kept is written as 0 where 0 is no real value, but stereoInput
// needs -1 because 0 is a setting there. rateIndex and blockSize count only when sampleRate is not
// 0, and resampleOut only when resampleIn is not 0.
struct SourceCase {
  BlockId source;
  int modulation;   // 0: kept
  int stereoInput;  // -1: kept
  Format format;
  float sampleRate;  // 0: kept
  int rateIndex, blockSize;
  int resampleIn, resampleOut;  // 0: kept
  std::vector<std::string> calls;
  char buffers;  // 'S' source channels, 'M' multiplexer channels, '-' own
};

TEST_F(BlocksTest, EverySourceWritesItsRowOfSettings) {
  const std::vector<std::string> configure{"ConfigureSourceFilters"};
  // The order matters in the comparison: the block filters are designed before the source filters
  // are configured. In the table, DesignBlockFilters appears in just those rows that write a
  // sample rate.
  const std::vector<std::string> both{"DesignBlockFilters", "ConfigureSourceFilters"};
  const std::vector<std::string> block{"DesignBlockFilters"};
  const SourceCase cases[] = {
      {BlockId::SingleChanAM, 1, 0, kMono, 0, 0, 0, 689, 1024, configure, 'S'},
      {BlockId::SingleChanFM, 2, 0, kMono, 256, 1, 16, 2756, 4096, both, 'S'},
      {BlockId::DualChanAM, 1, 0, kMono, 0, 0, 0, 689, 1024, configure, 'S'},
      {BlockId::DualChanFM, 2, 0, kMono, 256, 1, 16, 2756, 4096, both, 'S'},
      {BlockId::FourChanAMStereo, 1, 1, kStereo, 0, 0, 0, 689, 1024, configure, 'S'},
      {BlockId::FourChanFMStereo, 2, 1, kStereo, 256, 1, 16, 2756, 4096, both, 'S'},
      {BlockId::FourChanAMMono, 1, 0, kMono, 256, 1, 16, 2756, 4096, block, 'M'},
      {BlockId::EightChanAMStereo, 1, 1, kStereo, 256, 1, 16, 2756, 4096, block, 'M'},
      {BlockId::EightChanAMMix, 1, 1, kStereo, 256, 1, 16, 2756, 4095, block, 'M'},
      {BlockId::TestGen, 1, 0, kKeep, 0, 0, 0, 0, 0, {}, 'S'},
      {BlockId::TCPInput, 0, -1, kKeep, 0, 0, 0, 0, 0, {}, '-'},
      {BlockId::UDPInput, 0, -1, kKeep, 0, 0, 0, 0, 0, {"DisconnectTcpInput"}, '-'},
      {BlockId::EMG, 1, 1, kStereo, 1024, 3, 64, 689, 1024, both, 'S'},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(ToInt(c.source));
    // Values a row does not write keep what they held.
    Settings.Modulation = 7;
    // The planted numbers differ from those the rows write, so a kept field cannot be mistaken for
    // one that was written with the same value.
    Settings.StereoInput = 5;
    Settings.WaveInChannels = 9;
    Settings.WaveInChannelSelect = 9;
    Settings.SampleRate = 777.0f;
    Settings.SampleRateIndex = 8;
    Settings.BlockSize = 99;
    Settings.ResampleInLength = Settings.ResampleOutLength = Settings.ResampleInCount = 5;
    // Deleting the previous source may also call the host, so the list is emptied just before the
    // Insert under test.
    host.calls.clear();

    Insert(c.source);

    EXPECT_EQ(Settings.SourcePresent, 1);
    EXPECT_EQ(Settings.SourceType, ToInt(c.source));
    EXPECT_EQ(Settings.Modulation, c.modulation ? c.modulation : 7);
    EXPECT_EQ(Settings.StereoInput, c.stereoInput >= 0 ? c.stereoInput : 5);
    if (c.format == kKeep) {
      EXPECT_EQ(Settings.WaveInChannels, 9);
    } else {
      const bool stereo = c.format == kStereo;
      EXPECT_EQ(Settings.WaveInChannels, stereo ? 2 : 1);
      EXPECT_EQ(Settings.WaveInBlockAlign, stereo ? 4 : 2);
      EXPECT_EQ(Settings.WaveInBitsPerSample, 16);
      EXPECT_EQ(Settings.WaveInBytesPerSample, 2);
      // At 44100 samples a second, two channels of 2 bytes give 44100 x 4 = 176400, and one
      // channel gives 88200.
      EXPECT_EQ(Settings.WaveInBytesPerSecond, stereo ? 176400 : 88200);
      // Both sizes hold 2756 sample frames: 11024 / 4 for stereo and 5512 / 2 for mono.
      EXPECT_EQ(Settings.WaveInBufferBytes, stereo ? 11024 : 5512);
      EXPECT_EQ(Settings.WaveInBufferBytesCopy, Settings.WaveInBufferBytes);
      EXPECT_EQ(Settings.WaveInStereoFlag, stereo ? 1 : 0);
      // The EMG unit takes the left line channel.
      EXPECT_EQ(Settings.WaveInChannelSelect, c.source == BlockId::EMG ? 2 : stereo ? 1 : 0);
    }
    // The sample rate, its index and the block size are written together or not at all, so the
    // rate alone decides what is expected of the three.
    EXPECT_EQ(Settings.SampleRate, c.sampleRate ? c.sampleRate : 777.0f);
    EXPECT_EQ(Settings.SampleRateIndex, c.sampleRate ? c.rateIndex : 8);
    EXPECT_EQ(Settings.BlockSize, c.sampleRate ? c.blockSize : 99);
    EXPECT_EQ(Settings.ResampleInLength, c.resampleIn ? c.resampleIn : 5);
    EXPECT_EQ(Settings.ResampleOutLength, c.resampleIn ? c.resampleOut : 5);
    // The input count starts at the full input length, so the two must change together.
    EXPECT_EQ(Settings.ResampleInCount, c.resampleIn ? c.resampleIn : 5);
    EXPECT_EQ(host.calls, c.calls);

    const BlockPartSet& set = Parts(c.source);
    // j counts from 1 because the channel buffers are asked for by channel number, while the pin
    // arrays count from 0.
    for (int j = 1; j <= set.PinCount; ++j) {
      const int n = ToInt(set.Row->Pins[static_cast<std::size_t>(j - 1)].Terminal);
      const TerminalRecord& r = TerminalTable[n];
      EXPECT_EQ(r.Kind, 2);
      EXPECT_EQ(r.OutShape, set.Pins[j - 1]);
      // A source sets its output level to 1, unlike the other blocks, whose Insert leaves the
      // level as it finds it.
      EXPECT_EQ(r.OutLevel, 1);
      EXPECT_EQ(r.OutBounds, HitBoxOf(set.Pins[j - 1]));
      // Sources marked S or M share buffers chosen by channel, so the same pin position gives the
      // same buffer in each of them. The rest use the pool buffer of their terminal number.
      const float* expected = c.buffers == 'S'   ? SourceChannelBuffer(j)
                              : c.buffers == 'M' ? MuxChannelBuffer(j)
                                                 : OutputBufferPool::BufferFor(n);
      EXPECT_EQ(r.OutBuffer, expected) << j;
    }
    // The source must go before the next row, or the next Insert would be refused with the single
    // source message.
    CanvasState.SelectedBlock = ToInt(c.source);
    DeleteCommand(*form, host, nullptr);
  }
}

// One expected filter: corner is in Hz, and a and b are the numbers of the coefficient sets in
// Settings.SourceFilterCoefs that receive its two halves.
struct Design {
  int highPass;
  float corner;
  int a, b;
};

// Runs the same designer again and asks for exactly equal floats. This checks the arguments and
// the target sets that Insert uses, not the filter mathematics. The corner goes in as a fraction
// of the 44100 Hz input rate, so 9700 becomes about 0.22.
void ExpectCarrierDesigns(const std::vector<Design>& designs) {
  for (const Design& d : designs) {
    float a[25] = {}, b[25] = {};
    DesignIirFilter(a, b, 0.5f, d.corner / 44100.0f, 4, d.highPass, 1);
    for (int i = 0; i < 23; ++i) {
      EXPECT_EQ(Settings.SourceFilterCoefs[d.a][i], a[i]) << d.corner << " A" << i;
      EXPECT_EQ(Settings.SourceFilterCoefs[d.b][i], b[i]) << d.corner << " B" << i;
    }
  }
}

TEST_F(BlocksTest, MultiplexedAndEmgSourcesDesignTheirCarrierFilters) {
  const struct {
    BlockId source;
    std::vector<Design> designs;
  } cases[] = {
      {BlockId::FourChanAMMono, {{0, 9700, 0, 1}, {1, 6700, 2, 3}, {0, 750, 4, 5}, {1, 120, 6, 7}}},
      {BlockId::EightChanAMStereo,
       {{0, 18500, 0, 1},
        {1, 14300, 2, 3},
        {0, 16700, 4, 5},
        {1, 15800, 6, 7},
        {0, 18500, 16, 17},
        {1, 14300, 18, 19}}},
      {BlockId::EightChanAMMix,
       {{0, 18500, 0, 1},
        {1, 14300, 2, 3},
        {0, 18500, 4, 5},
        {1, 14300, 6, 7},
        {0, 18500, 16, 17},
        {1, 14300, 18, 19}}},
      {BlockId::EMG, {{0, 600, 0, 1}, {1, 160, 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToInt(c.source));
    // Each set is overwritten first, since the two eight-channel sources share several designs and
    // the second could otherwise pass on coefficients left by the first.
    for (auto& set : Settings.SourceFilterCoefs)
      for (float& v : set) v = 0.25f;
    Insert(c.source);
    ExpectCarrierDesigns(c.designs);
    EXPECT_EQ(Settings.SourceFilterCoefs[10][0], 0.25f);  // a set nobody designs
    CanvasState.SelectedBlock = ToInt(c.source);
    DeleteCommand(*form, host, nullptr);
  }
}

TEST_F(BlocksTest, SingleChanAMAndEMGShareTerminalOne) {
  Insert(BlockId::SingleChanAM);
  EXPECT_EQ(TerminalTable[1].OutShape, Pin(BlockId::SingleChanAM, "Out1"));
  // Terminal 1 can serve only one of the two blocks at a time, so the first is deleted before the
  // EMG block goes in and takes over the record.
  CanvasState.SelectedBlock = 1;
  DeleteCommand(*form, host, nullptr);
  Put(BlockId::EMG, 60, 90);
  EXPECT_EQ(TerminalTable[1].OutShape, Pin(BlockId::EMG, "Out1"));
  EXPECT_EQ(TerminalTable[1].OutBounds, HitBoxOf(Pin(BlockId::EMG, "Out1")));
  // Rebuilding the shape table must also settle the shared number in favour of the EMG pin, the
  // one now on the canvas.
  form->BuildTerminalShapeTable();
  EXPECT_EQ(TerminalShapes[1], Pin(BlockId::EMG, "Out1"));
}

}  // namespace
