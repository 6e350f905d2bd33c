// A design canvas with a few blocks placed and wired by mouse, kept on the
// screen for a screenshot under a virtual display:
//   VARELIUM_DEMO_SECONDS=6 tools/screenshot canvas.png 4 test_blocks --gtest_filter='*Demo*'
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdlib>

#include "tests/blocks/blocks_support.h"

namespace {

TEST_F(BlocksTest, DemoCanvasForAScreenshot) {
  const char* seconds = std::getenv("VARELIUM_DEMO_SECONDS");
  if (!seconds) GTEST_SKIP() << "set VARELIUM_DEMO_SECONDS to show the canvas";
  form->Left = 40;
  form->Top = 40;
  Put(BlockId::EightChanAMMix, 10, 10);
  Put(BlockId::BP1, 160, 20);
  Put(BlockId::BP2, 160, 110);
  Put(BlockId::Reward1, 290, 20);
  Put(BlockId::Suppress1, 290, 110);
  Put(BlockId::Scope1, 430, 10);
  Put(BlockId::FFT1, 290, 240);
  Wire(Pin(BlockId::EightChanAMMix, "Out1"), Pin(BlockId::BP1, "In1"));
  Wire(Pin(BlockId::EightChanAMMix, "Out2"), Pin(BlockId::BP2, "In1"));
  Wire(Pin(BlockId::BP1, "Out1"), Pin(BlockId::Reward1, "In1"));
  Wire(Pin(BlockId::Suppress1, "In1"), Pin(BlockId::BP2, "Out1"));
  Wire(Pin(BlockId::Suppress1, "Gate"), Pin(BlockId::BP1, "Out1"));
  Wire(Pin(BlockId::Reward1, "Out1"), Pin(BlockId::Scope1, "In1"));
  Wire(Pin(BlockId::Suppress1, "Out1"), Pin(BlockId::Scope1, "In2"));
  Wire(Pin(BlockId::FFT1, "In1"), Pin(BlockId::EightChanAMMix, "Out5"));
  Wire(Pin(BlockId::FFT1, "In2"), Pin(BlockId::Reward1, "Out1"));
  // One wire selected (red).
  const QPoint a = CentreOf(Pin(BlockId::EightChanAMMix, "Out5"));
  const QPoint b = CentreOf(Pin(BlockId::FFT1, "In1"));
  Press((a + b) / 2);
  Release((a + b) / 2);
  EXPECT_TRUE(CanvasMatchesRecords());
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < std::atof(seconds) * 1000) Application->ProcessMessages();
}

}  // namespace
