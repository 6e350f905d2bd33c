// The run's displays on the program's windows: the gate meters of the Reward
// and Suppress windows and the frequency counter windows' text.
#include <gtest/gtest.h>

#include <vector>

#include "displays/FreqCntrForm.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/StdCtrls.h"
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

TEST_F(ProcessingWindows, FrequencyCounterWritesItsHiddenWindowsText) {
  EXPECT_EQ(FreqCntrForm1->FrequencyMemo->Text(), "0000");
  Settings.BlockSize = 16;
  Settings.SampleRate = 256.0f;
  RunFreqCntrBlock(1);
  EXPECT_FALSE(FreqCntrForm1->Visible);
  EXPECT_EQ(FreqCntrForm1->FrequencyMemo->Text(), "6.7");
  EXPECT_EQ(FreqCntrForm2->FrequencyMemo->Text(), "0000");
}

}  // namespace
