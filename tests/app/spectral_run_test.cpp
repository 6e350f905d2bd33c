// A whole run of the test generator into the first spectrum and waterfall
// windows: at every analysed block size both find the generator's 10 Hz.
#include <gtest/gtest.h>

#include <algorithm>

#include "displays/SpectrumForm.h"
#include "displays/WaterfallForm.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "settings/TestGenForm.h"

namespace {

class SpectralRun : public ProgramTest {};

// The bin (1 Hz each) of the highest level up to the window's span.
int PeakBin(const SpectralFrontEnd& front) {
  const float* levels = front.BinLevels;
  return static_cast<int>(std::max_element(levels + 1, levels + front.DisplaySpan + 1) - levels);
}

}  // namespace

TEST_F(SpectralRun, TestGeneratorAtTenHertzPeaksAtTenHertzAtEveryBlockSize) {
  FinishStartupLoad();
  VareliumForm->ShowDesign1Click(nullptr);
  for (BlockId block : {BlockId::TestGen, BlockId::FFT1, BlockId::Waterfall1})
    VareliumForm->InsertBlock(block, nullptr);
  Wire(ToInt(TerminalId::TestGen_Out1), ToInt(TerminalId::FFT1_In1));
  Wire(ToInt(TerminalId::TestGen_Out1), ToInt(TerminalId::Waterfall1_In1));
  // Channel 1 alone, 10 Hz, no noise; the windows analyse only their first input.
  for (int n = 1; n < 4; ++n) Settings.TestGenEnable[n] = 0;
  Settings.TestGenNoiseEnable = 0;
  Settings.FFT[1].Enable[0] = Settings.Waterfall[1].Enable[0] = 1;
  Settings.FFT[1].Enable[1] = Settings.Waterfall[1].Enable[1] = 0;
  SpectrumForm1->Visible = true;
  WaterfallForm1->Visible = true;

  for (int position = 1; position <= 5; ++position) {
    SCOPED_TRACE(position);
    TestGenForm->SampleRateScrollBar->Position = position;
    TestGenForm->SampleRateScrollBarChange(nullptr);
    TestGenForm->FreqScrollBar[0]->Position = 100;  // tenths of a hertz
    TestGenForm->FreqScrollBarChange(0);
    ASSERT_EQ(Settings.BlockSize, 16 << (position - 1));

    // A second of history and then some.
    RunTurns(24);
    EXPECT_EQ(PeakBin(SpectrumForm1->Front), 10);
    EXPECT_EQ(PeakBin(WaterfallForm1->Front), 10);
  }
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
}
