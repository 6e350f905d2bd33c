// The run's displays on the program's windows: the gate meters of the Reward
// and Suppress windows and the frequency counter windows' text.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "displays/FreqCntrForm.h"
#include "engine/FrequencyCounter.h"
#include "engine/RunFlags.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "program_fixture.h"
#include "settings/RewardForm.h"
#include "settings/SuppressForm.h"

namespace {

StepContext Step(int n, const float* in, const float* gate, float* out) {
  StepContext step;
  step.Instance = n;
  step.Inputs[step.InputCount++] = in;
  if (gate) step.Inputs[step.InputCount++] = gate;
  step.Outputs[step.OutputCount++] = out;
  step.BlockSize = 16;
  return step;
}

class ProcessingWindows : public ProgramTest {};

TEST_F(ProcessingWindows, GateMetersShowTheEnvelopeWhileTheWindowShowsTheGate) {
  std::vector<float> in(16, 50.0f), gate(16, 130.0f), out(16);
  Settings.RewardInstance = 2;
  Settings.SuppressInstance = 3;
  Settings.Suppress[3].GateDnThreshold = 100.0f;
  // Hidden windows keep their meters.
  for (int b = 0; b < 60; ++b) {
    RunRewardBlock(Step(2, in.data(), nullptr, out.data()));
    RunSuppressBlock(Step(3, in.data(), gate.data(), out.data()));
  }
  EXPECT_EQ(RewardForm->SignalMemo->Text(), "0");
  EXPECT_EQ(RewardForm->RewardGauge->Progress, 0);

  RewardForm->Visible = true;
  SuppressForm->Visible = true;
  RunRewardBlock(Step(2, in.data(), nullptr, out.data()));
  RunSuppressBlock(Step(3, in.data(), gate.data(), out.data()));
  EXPECT_EQ(RewardForm->SignalMemo->Text(), "50");
  EXPECT_EQ(RewardForm->RewardGauge->Progress, 50);
  EXPECT_EQ(RewardForm->RewardGauge->ForeColor, clGreen);
  EXPECT_EQ(SuppressForm->SupprsSignalMemo->Text(), "50");
  EXPECT_EQ(SuppressForm->SuppressGauge->ForeColor, clGreen);
  EXPECT_EQ(SuppressForm->GateSignalMemo->Text(), "130");
  EXPECT_EQ(SuppressForm->GateGauge->Progress, 130);
  EXPECT_EQ(SuppressForm->GateGauge->ForeColor, clRed);

  // Another instance leaves the meter alone.
  std::vector<float> loud(16, 150.0f);
  RunRewardBlock(Step(1, loud.data(), nullptr, out.data()));
  EXPECT_EQ(RewardForm->SignalMemo->Text(), "50");
}

// A whole run of the test generator through BP1 into Reward1: its 5 Hz
// channel lies inside BP1's 1 to 32 Hz band, and the gauge of the Reward
// window moves only while the window is shown for Reward1.
TEST_F(ProcessingWindows, ARunMovesTheRewardGaugeOnlyWhileTheWindowShowsThatGate) {
  FinishStartupLoad();
  VareliumForm->ShowDesign1Click(nullptr);
  for (BlockId block : {BlockId::TestGen, BlockId::BP1, BlockId::Reward1})
    VareliumForm->InsertBlock(block, nullptr);
  const auto wire = [](TerminalId from, TerminalId to) { Wire(ToInt(from), ToInt(to)); };
  wire(TerminalId::TestGen_Out1, TerminalId::BP1_In1);
  wire(TerminalId::BP1_Out1, TerminalId::Reward1_In1);

  struct Seen {
    int progress;
    std::string text;
  };
  std::vector<Seen> seen;
  const auto look = [&] {
    seen.push_back({RewardForm->RewardGauge->Progress, RewardForm->SignalMemo->Text()});
  };
  const auto showFor = [](int instance) {
    Settings.RewardInstance = instance;
    RewardForm->Visible = false;
    RewardForm->Visible = true;
  };
  // Hidden, then shown for Reward2, then shown for Reward1.
  QTimer::singleShot(800, [&] {
    look();
    showFor(2);
  });
  // Once shown for Reward1, the run is given up to 5 s to move the gauge.
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (RewardForm->RewardGauge->Progress == 0 && ++polls < 100) return;
    poll.stop();
    look();
    VareliumForm->StopBtnClick(nullptr);
  });
  QTimer::singleShot(1600, [&] {
    look();
    showFor(1);
    poll.start(50);
  });
  VareliumForm->StartBtnClick(nullptr);

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].progress, 0);
  EXPECT_EQ(seen[0].text, "0");
  EXPECT_EQ(seen[1].progress, 0);
  EXPECT_EQ(seen[1].text, "0");
  EXPECT_GT(seen[2].progress, 0);
  EXPECT_NE(seen[2].text, "0");
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
}

TEST_F(ProcessingWindows, FrequencyCounterWritesItsHiddenWindowsText) {
  EXPECT_EQ(FreqCntrForm1->FrequencyMemo->Text(), "0000");
  Settings.BlockSize = 16;
  Settings.SampleRate = 256.0f;
  RunFreqCntrBlock(1);
  FreqCntrForm1->ShowFrequency(FreqCntr[0].Value);
  EXPECT_FALSE(FreqCntrForm1->Visible);
  EXPECT_EQ(FreqCntrForm1->FrequencyMemo->Text(), "6.7");
  EXPECT_EQ(FreqCntrForm2->FrequencyMemo->Text(), "0000");
}

// Through the run: with the counter block on the canvas and its window
// hidden, every block rewrites the memo with the counter's current value; a
// stopped run leaves the last text.
TEST_F(ProcessingWindows, FrequencyMemoFollowsTheRunWhileHiddenAndKeepsItsTextAfterStop) {
  // The start-up load first, so it does not take the blocks away mid-run.
  FinishStartupLoad();
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::TestGen, nullptr);
  VareliumForm->InsertBlock(BlockId::FreqCntr1, nullptr);
  TerminalRecord& out = TerminalTable[ToInt(TerminalId::TestGen_Out1)];
  TerminalRecord& in = TerminalTable[ToInt(TerminalId::FreqCntr1_In1)];
  out.Kind = kTerminalOutput;
  out.Present = 1;
  out.InLink = ToInt(TerminalId::FreqCntr1_In1);
  in.Kind = kTerminalInput;
  in.Present = 1;
  in.Connected = 1;
  in.OutLink = ToInt(TerminalId::TestGen_Out1);
  in.InBuffer = out.OutBuffer;
  FreqCntrForm1->Visible = false;

  const auto counterText = [] {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", FreqCntr[0].Value);
    return std::string(text);
  };
  std::vector<std::string> shown;  // each text the memo showed after a block, in order
  int behind = 0;                  // looks at the memo that found an older value
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::string text = FreqCntrForm1->FrequencyMemo->Text();
    if (text == "0000") return;  // no block yet
    if (text != counterText()) ++behind;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    if (shown.size() >= 4) VareliumForm->StopBtnClick(nullptr);
  });
  watch.start(20);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { VareliumForm->StopBtnClick(nullptr); });
  guard.start(5000);
  VareliumForm->StartBtnClick(nullptr);
  watch.stop();
  guard.stop();

  EXPECT_FALSE(FreqCntrForm1->Visible);
  EXPECT_EQ(behind, 0);
  EXPECT_GE(shown.size(), 4u) << "the memo changed too few times";
  const std::string last = FreqCntrForm1->FrequencyMemo->Text();
  EXPECT_EQ(last, counterText());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_EQ(FreqCntrForm1->FrequencyMemo->Text(), last);
}

}  // namespace
