// Deriving the terminal table's pointers from its numbers after a read or
// New, taking every wire off the canvas before a design is rebuilt, and
// reading a design file's bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "design/DesignCommands.h"
#include "model/DesignFile.h"
#include "tests/design/canvas_support.h"

namespace {

// A stand-in of the engine's wiring: the DualChanAM source's second output
// writes `StageBuffer`.
float StageBuffer[8];
std::int32_t WiredSourceType = -1;
void WireStageBuffer(std::int32_t sourceType) {
  WiredSourceType = sourceType;
  if (sourceType == ToInt(BlockId::DualChanAM))
    TerminalTable[ToInt(TerminalId::DualChanAM_Out2)].OutBuffer = StageBuffer;
}

class RelinkTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    InitTerminalTable();
    form->BuildTerminalShapeTable();
    Settings.SourceType = 0;
  }
  // Pointers as a previous design left them: none of them may survive.
  static void ScrambleTerminalPointers() {
    static float stale[4];
    for (int n = 1; n < kTerminalCount; ++n) {
      TerminalRecord& r = TerminalTable[n];
      r.InBuffer = stale;
      r.OutBuffer = stale;
      r.Line = nullptr;
      r.InShape = r.OutShape = nullptr;
    }
  }
  // Input `input` wired from output `output`, both placed.
  static void Wire(int output, int input) {
    TerminalTable[output].Kind = kTerminalOutput;
    TerminalTable[output].Present = 1;
    TerminalTable[output].InLink = input;
    TerminalTable[input].Kind = kTerminalInput;
    TerminalTable[input].Present = 1;
    TerminalTable[input].Connected = 1;
    TerminalTable[input].OutLink = output;
  }
};

TEST_F(RelinkTest, WiredInputsReadTheirOutputAndShapesFollowTheNumbers) {
  Wire(56, 63);  // LP1 Out1 -> BP1 In1
  Wire(56, 95);  // LP1 Out1 -> Reward1 In1, wired last
  // Reward2 In1 was wired from BP1 Out1 and the wire removed since.
  TerminalTable[97].Kind = kTerminalInput;
  TerminalTable[97].Present = 1;
  TerminalTable[97].OutLink = 64;
  TerminalTable[99].Kind = kTerminalInput;  // Reward3 In1, never wired
  TerminalTable[99].Present = 1;
  TerminalRecord before0 = TerminalTable[0];
  ScrambleTerminalPointers();

  RelinkTerminalTable(WireStageBuffer);

  for (int n = 1; n < kTerminalCount; ++n) {
    SCOPED_TRACE(n);
    const TerminalRecord& r = TerminalTable[n];
    EXPECT_EQ(r.Line, &LineElements[n]);
    EXPECT_EQ(r.OutBuffer, OutputBufferPool::BufferFor(n));
  }
  EXPECT_EQ(TerminalTable[63].InBuffer, OutputBufferPool::BufferFor(56));
  EXPECT_EQ(TerminalTable[95].InBuffer, OutputBufferPool::BufferFor(56));
  EXPECT_EQ(TerminalTable[97].InBuffer, IdleInputBuffer);  // unwired: silence
  EXPECT_EQ(TerminalTable[99].InBuffer, IdleInputBuffer);
  EXPECT_EQ(TerminalTable[150].InBuffer, IdleInputBuffer);  // no pin placed

  EXPECT_EQ(TerminalTable[63].InShape, TerminalShapes[63]);
  EXPECT_EQ(TerminalTable[63].OutShape, TerminalShapes[56]);
  EXPECT_EQ(TerminalTable[63].InShape, form->PartsOf(BlockId::BP1).Pins[0]);
  EXPECT_EQ(TerminalTable[56].OutShape, TerminalShapes[56]);
  EXPECT_EQ(TerminalTable[56].InShape, TerminalShapes[95]);
  EXPECT_EQ(TerminalTable[150].OutShape, nullptr);
  EXPECT_EQ(TerminalTable[0].Line, before0.Line);  // record 0 is left as it is
  EXPECT_EQ(TerminalTable[0].InBuffer, before0.InBuffer);
}

// The source's outputs are wired to its stage before the inputs take their
// buffers, so an input wired from a source output reads the stage's buffer.
TEST_F(RelinkTest, SourceOutputsAreWiredToTheStageBeforeInputsReadThem) {
  Settings.SourceType = ToInt(BlockId::DualChanAM);
  Wire(ToInt(TerminalId::DualChanAM_Out2), 63);  // -> BP1 In1
  RelinkTerminalTable(WireStageBuffer);
  EXPECT_EQ(WiredSourceType, ToInt(BlockId::DualChanAM));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::DualChanAM_Out2)].OutBuffer, StageBuffer);
  EXPECT_EQ(TerminalTable[63].InBuffer, StageBuffer);
  const int out1 = ToInt(TerminalId::DualChanAM_Out1);
  EXPECT_EQ(TerminalTable[out1].OutBuffer, OutputBufferPool::BufferFor(out1));
}

TEST_F(RelinkTest, WithoutWiringTheSourceOutputsKeepTheirOwnBuffers) {
  Settings.SourceType = 5;
  RelinkTerminalTable(nullptr);
  for (int n = 7; n <= 10; ++n)
    EXPECT_EQ(TerminalTable[n].OutBuffer, OutputBufferPool::BufferFor(n));
}

TEST_F(RelinkTest, WireErasePassTakesEveryWireOffTheCanvasAndTheRecords) {
  const QImage blank = Repainted();
  Wire(56, 63);
  Wire(64, 95);
  Wire(1, 57);  // from the source output
  TerminalTable[63].InLevel = 2;
  TerminalTable[1].OutLevel = 1;
  RecordWire(63, {50, 50}, {300, 200});
  RecordWire(95, {60, 300}, {400, 300});
  RecordWire(57, {20, 100}, {200, 100});
  TerminalTable[95].WireSelected = 1;  // drawn red and wide
  ASSERT_NE(Repainted(), blank);

  WireErasePass(*form);

  EXPECT_EQ(Surface(), blank);
  EXPECT_EQ(Repainted(), blank);
  for (int n : {63, 95, 57}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(TerminalTable[n].Connected, 0);
    EXPECT_EQ(TerminalTable[n].WireSelected, 0);
    EXPECT_EQ(TerminalTable[n].Kind, kTerminalInput);
    EXPECT_EQ(TerminalTable[n].Present, 1);
  }
  EXPECT_EQ(TerminalTable[63].InLevel, 0);
  EXPECT_EQ(TerminalTable[63].OutLink, 56);
  EXPECT_EQ(TerminalTable[1].OutLevel, 1);  // the source keeps its level
}

TEST(DesignFileBytesTest, ReadsUpToOneDesignWithoutApplyingIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("persist-bytes-" + std::to_string(getpid()));
  fs::create_directories(dir / "folder");
  const auto write = [&](const char* name, std::size_t size) {
    std::ofstream out(dir / name, std::ios::binary);
    out << std::string(size, '\x5a');
    return (dir / name).string();
  };
  const std::string shortFile = write("short.cfg", 1000);
  const std::string longFile = write("long.cfg", DesignFileSize + 500);
  const std::string emptyFile = write("empty.cfg", 0);
  Settings.BlockSize = 32;

  ASSERT_TRUE(ReadDesignFileBytes(shortFile).has_value());
  EXPECT_EQ(ReadDesignFileBytes(shortFile)->size(), 1000u);
  EXPECT_EQ(ReadDesignFileBytes(longFile)->size(), DesignFileSize);
  EXPECT_EQ(ReadDesignFileBytes(emptyFile)->size(), 0u);
  EXPECT_FALSE(ReadDesignFileBytes((dir / "missing.cfg").string()).has_value());
  EXPECT_FALSE(ReadDesignFileBytes((dir / "folder").string()).has_value());
  EXPECT_EQ(Settings.BlockSize, 32);
  fs::remove_all(dir);
}

}  // namespace
