// The source outputs write the source stage's channel buffers: an Insert
// points them there, and so does the relink after Load Design, whatever the
// terminal table held before; an input wired to a source output reads the
// channel buffer.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/SourceBuffers.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "program_fixture.h"

namespace {

TEST(SourceChannelBuffers, AreDistinctProgramWideArraysNumberedFromOne) {
  std::set<const float*> seen;
  for (int n = 1; n <= 5; ++n) seen.insert(SourceChannelBuffer(n));
  for (int n = 1; n <= 8; ++n) seen.insert(MuxChannelBuffer(n));
  seen.erase(nullptr);
  EXPECT_EQ(seen.size(), 13u);
  EXPECT_EQ(SourceChannelBuffer(1), SourceChannels.SourceChannelBuf[0]);
  EXPECT_EQ(MuxChannelBuffer(8), SourceChannels.MuxChannelBuf[7]);
  // Outside the numbering there is no buffer, so a terminal keeps its own.
  EXPECT_EQ(SourceChannelBuffer(0), nullptr);
  EXPECT_EQ(SourceChannelBuffer(6), nullptr);
  EXPECT_EQ(MuxChannelBuffer(0), nullptr);
  EXPECT_EQ(MuxChannelBuffer(9), nullptr);
}

struct SourceCase {
  const char* name;
  BlockId block;
  int firstOutput;
  int outputs;
  bool mux;  // MuxChannelBuf, else SourceChannelBuf
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

float* ChannelBuffer(const SourceCase& c, int channel) {
  return c.mux ? MuxChannelBuffer(channel) : SourceChannelBuffer(channel);
}

class SourceOutputBufferTest : public ProgramTest,
                               public ::testing::WithParamInterface<SourceCase> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    VareliumForm->ShowDesign1Click(nullptr);
  }
  void ExpectOutputsOnChannelBuffers(const char* when) {
    const SourceCase& c = GetParam();
    for (int j = 1; j <= c.outputs; ++j) {
      SCOPED_TRACE(std::string(when) + ", output " + std::to_string(j));
      EXPECT_EQ(TerminalTable[c.firstOutput + j - 1].OutBuffer, ChannelBuffer(c, j));
    }
  }
};

TEST_P(SourceOutputBufferTest, InsertAndLoadDesignPointTheOutputsAtTheChannelBuffers) {
  const SourceCase& c = GetParam();
  VareliumForm->InsertBlock(c.block, nullptr);
  ASSERT_EQ(Settings.SourceType, static_cast<int>(c.block));
  ExpectOutputsOnChannelBuffers("after Insert");

  // LP1 wired from the source's last output, as a drop records it.
  const int lastOutput = c.firstOutput + c.outputs - 1;
  VareliumForm->InsertBlock(BlockId::LP1, nullptr);
  TerminalRecord& out = TerminalTable[lastOutput];
  out.Kind = kTerminalOutput;
  out.Present = 1;
  out.InLink = ToInt(TerminalId::LP1_In1);
  TerminalRecord& in = TerminalTable[ToInt(TerminalId::LP1_In1)];
  in.Kind = kTerminalInput;
  in.Present = 1;
  in.Connected = 1;
  in.OutLink = lastOutput;
  in.InBuffer = out.OutBuffer;

  const std::string path = HostPath("C:\\Varelium\\sources.cfg");
  Doubles().FileDialogs.answers = {path};
  VareliumForm->SaveDesign1Click(nullptr);
  // Whatever the table points at before the load, the relink derives it.
  for (int j = 0; j < c.outputs; ++j)
    TerminalTable[c.firstOutput + j].OutBuffer = OutputBufferPool::BufferFor(c.firstOutput + j);
  in.InBuffer = IdleInputBuffer;

  Doubles().FileDialogs.answers = {path};
  VareliumForm->LoadDesign1Click(nullptr);
  ASSERT_EQ(Settings.SourceType, static_cast<int>(c.block));
  ExpectOutputsOnChannelBuffers("after Load Design");
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_In1)].InBuffer, ChannelBuffer(c, c.outputs));

  // New keeps the design's source and relinks the same way.
  for (int j = 0; j < c.outputs; ++j)
    TerminalTable[c.firstOutput + j].OutBuffer = OutputBufferPool::BufferFor(c.firstOutput + j);
  VareliumForm->New1Click(nullptr);
  ExpectOutputsOnChannelBuffers("after New");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceOutputBufferTest,
    ::testing::Values(SourceCase{"SingleChanAM", BlockId::SingleChanAM, 1, 1, false},
                      SourceCase{"DualChanAM", BlockId::DualChanAM, 3, 2, false},
                      SourceCase{"FourChanFMStereo", BlockId::FourChanFMStereo, 11, 4, false},
                      SourceCase{"FourChanAMMono", BlockId::FourChanAMMono, 15, 4, true},
                      SourceCase{"EightChanAMMix", BlockId::EightChanAMMix, 27, 8, true},
                      SourceCase{"TestGen", BlockId::TestGen, 35, 4, false},
                      SourceCase{"EMG", BlockId::EMG, 1, 1, false}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

}  // namespace
