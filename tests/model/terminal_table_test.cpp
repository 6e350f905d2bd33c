/*
 * Checks the start state InitTerminalTable gives the terminal records, and how terminal numbers
 * divide into outputs, inputs and numbers that are neither. Each output must get a buffer of its
 * own from OutputBufferPool, while every record starts with IdleInputBuffer as its input. The
 * tables are globals shared by the tests: the first two tests call InitTerminalTable, the last
 * reads the globals as they stand.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/TerminalTable.h"
#include "tests/support/terminal_list.h"

namespace {

TEST(TerminalTableTest, CanvasConstructionGivesEveryRecordItsStartState) {
  TerminalTable[7].WireSelected = 1;  // left alone by the initialisation
  InitTerminalTable();

  std::set<const float*> buffers;
  int outputs = 0;
  for (int n = 0; n < kTerminalCount; ++n) {
    SCOPED_TRACE(n);
    const TerminalRecord& r = TerminalTable[n];
    EXPECT_EQ(r.InNumber, n);
    EXPECT_EQ(r.InLink, n);
    EXPECT_EQ(r.OutLink, n);
    EXPECT_EQ(r.OutNumber, 0);
    EXPECT_EQ(r.Kind, 0);
    EXPECT_EQ(r.Present, 0);
    EXPECT_EQ(r.Connected, 0);
    EXPECT_EQ(r.InLevel, 0);
    EXPECT_EQ(r.OutLevel, 0);
    EXPECT_EQ(r.InBuffer, IdleInputBuffer);
    EXPECT_EQ(r.InShape, nullptr);
    EXPECT_EQ(r.OutShape, nullptr);
    EXPECT_EQ(r.InBounds, TermRect{});
    EXPECT_EQ(r.WireEnd, TermPoint{});
    EXPECT_EQ(r.Line, &LineElements[n]);
    if (IsOutputTerminal(n)) {
      ++outputs;
      // Stops at a null buffer; otherwise a second null would be reported below as a shared
      // buffer.
      ASSERT_NE(r.OutBuffer, nullptr);
      EXPECT_EQ(r.OutBuffer, OutputBufferPool::BufferFor(n));
      EXPECT_TRUE(buffers.insert(r.OutBuffer).second) << "shared buffer";
    } else {
      EXPECT_EQ(r.OutBuffer, nullptr);
    }
  }
  // The loop accepts whatever IsOutputTerminal says, so this total is what catches an output
  // gained or lost.
  EXPECT_EQ(outputs, kOutputTerminalCount);
  EXPECT_EQ(TerminalTable[7].WireSelected, 1);
}

TEST(TerminalTableTest, OutputsOwnBuffersOfTheirFamilySize) {
  struct Case {
    int Terminal;
    bool Output;
    int Length;
  };
  // Pins named after their blocks: sources, LP3 (59 in, 60 out), Suppress1
  // (111 In1, 112 Gate, 113 Out1), EEGCursor In3/In4 (213, 214), Avg1 (215,
  // 216), Summer1 (231, 232, 233), Sum1 and Sum2 outputs, Compare outputs,
  // VoiceCursor In2 (270), and the numbers that name no pin (0, the one
  // after the last pin's, 299).
  const Case cases[] = {{1, true, 4097},  {38, true, 4097},
                        {54, true, 4097}, {55, false, 0},
                        {59, false, 0},   {60, true, 257},
                        {110, true, 257}, {111, false, 0},
                        {112, false, 0},  {113, true, 257},
                        {134, true, 257}, {213, false, 0},
                        {214, false, 0},  {215, false, 0},
                        {216, true, 257}, {231, false, 0},
                        {233, true, 257}, {246, false, 0},
                        {247, true, 257}, {252, true, 257},
                        {255, true, 257}, {258, true, 257},
                        {259, false, 0},  {270, false, 0},
                        {0, false, 0},    {kLastPinNumber + 1, false, 0},
                        {299, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Terminal);
    EXPECT_EQ(IsOutputTerminal(c.Terminal), c.Output);
    EXPECT_EQ(OutputBufferPool::LengthFor(c.Terminal), c.Length);
    // Not being an output doesn't make a number an input: 59 is one, but 0 and 299 are neither.
    EXPECT_EQ(IsInputTerminal(c.Terminal),
              !c.Output && c.Terminal >= 55 && c.Terminal <= kLastPinNumber);
  }
  EXPECT_EQ(OutputBufferPool::BufferFor(-1), nullptr);
  EXPECT_EQ(OutputBufferPool::BufferFor(5000), nullptr);

  // Each buffer holds its whole length without touching its neighbour's.
  InitTerminalTable();
  // Fills each output buffer with its terminal number, in ascending order, so an overlap would
  // leave a later number in an earlier buffer.
  for (int n = 1; n < kTerminalCount; ++n) {
    if (float* b = OutputBufferPool::BufferFor(n)) {
      for (int i = 0; i < OutputBufferPool::LengthFor(n); ++i) b[i] = static_cast<float>(n);
    }
  }
  // Index 256 is the last of 257 samples; if this buffer ran into that of 58, it would read 58
  // here.
  EXPECT_EQ(OutputBufferPool::BufferFor(56)[256], 56.0f);
  EXPECT_EQ(OutputBufferPool::BufferFor(58)[0], 58.0f);
  EXPECT_EQ(OutputBufferPool::BufferFor(54)[4096], 54.0f);
}

TEST(TerminalTableTest, UnwiredInputsReadSilenceAndCanvasFlagsStartClear) {
  // Stops at the first nonzero sample, since one is enough to make unwired inputs audible.
  for (float sample : IdleInputBuffer) ASSERT_EQ(sample, 0.0f);
  EXPECT_EQ(CanvasState.SelectedBlock, 0);
  EXPECT_EQ(CanvasState.MouseDragging, 0);
  EXPECT_EQ(CanvasState.BlockMoving, 0);
  EXPECT_EQ(CanvasState.DropConnected, 0);
  EXPECT_EQ(LineElements[42].StartPoint, TermPoint{});
}

}  // namespace
