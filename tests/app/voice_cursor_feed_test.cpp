// The run's voice cursor feed reaches the program's voice cursor window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/FeedTable.h"
#include "model/SettingsStore.h"
#include "program_fixture.h"
#include "settings/VoiceCursorForm.h"

namespace {

using VoiceCursorFeedTest = ProgramTest;

// Looks up the feed row by its operation string, runs that row once through a hand-filled call,
// and checks that the samples ended up in the envelope state of the global window.
TEST_F(VoiceCursorFeedTest, FeedRunsTheWindowsBlockWithItsTwoInputs) {
  int row = -1;
  for (int i = 0; i < InstalledFeedCount(); ++i)
    if (std::strcmp(InstalledFeed(i).Operation, "TVoiceCursorForm::ProcessBlock") == 0) row = i;
  ASSERT_GE(row, 0);
  VoiceCursorForm->Visible = true;
  VoiceCursorForm->StartCursorBtnClick(VoiceCursorForm);
  const std::vector<float> in1(256, 50.0f), in2(256, 10.0f);
  FeedCall call{};
  call.Row = &InstalledFeed(row);
  call.Index = row;
  call.Inputs[0] = in1.data();
  call.Inputs[1] = in2.data();
  call.InputCount = 2;
  call.BlockSize = 16;
  GetFeedOperation(row)(call);
  // Tone envelopes after 16 samples: 50 and 10 times (1 - 0.8^16).
  EXPECT_NEAR(VoiceCursorForm->Levels.EnvelopeState[0], 50.0f * (1 - std::pow(0.8f, 16)), 1e-3);
  // 0.8^16 is about 0.02815, so the two envelopes come to about 48.593 and 9.719; the different
  // input levels would expose swapped inputs.
  EXPECT_NEAR(VoiceCursorForm->Levels.EnvelopeState[1], 10.0f * (1 - std::pow(0.8f, 16)), 1e-3);
}

}  // namespace
