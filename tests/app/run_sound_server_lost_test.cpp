// A run on the sound card whose sound server dies in the middle of it: the
// test starts a PulseAudio server of its own (per user, in a fresh runtime
// folder, with a null sink as the default device), runs a design on it and
// kills the server by the process id it started. The run stops with the
// device's message and reason; the program and the design stay.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/vcl/Forms.h"
#include "program_fixture.h"
#include "tests/support/private_pulse_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using soundcheck::PrivatePulseServer;

class RunOnLostSoundServer : public ProgramTest {
 protected:
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

TEST_F(RunOnLostSoundServer, StopsTheRunWithTheDevicesReasonAndKeepsTheProgram) {
  PrivatePulseServer server;
  if (!server.Running()) GTEST_SKIP() << "no private PulseAudio server: " << server.Problem();
  server.UseInThisProcess();
  unsetenv("VARELIUM_AUDIO");  // the sound card
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
  VareliumForm->LP1Click(nullptr);
  Settings.LP[1].Cutoff = 123.0f;
  VareliumForm->ClrMsgBtnClick(nullptr);

  // Half a second into the run, the server dies.
  std::int64_t turnsBeforeKill = -1;
  Clock::time_point killedAt{};
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (turnsBeforeKill < 0 && RunState.TurnsCompleted >= 8) {
      turnsBeforeKill = RunState.TurnsCompleted;
      server.Kill();
      killedAt = Clock::now();
    }
  });
  watch.start(10);
  QTimer::singleShot(10000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });

  VareliumForm->StartBtnClick(nullptr);
  const auto afterKill = Clock::now() - killedAt;
  watch.stop();

  // The sound layer finds the server only when it starts after it, as it
  // does in a process of this test's own.
  ASSERT_GE(turnsBeforeKill, 8) << "the run never got going on the server";
  constexpr char kReason[] = "capture stream ended: the sound server or the sound card is gone";
  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("Error starting the input wave device\n") + kReason);
  EXPECT_EQ(boxes[0].caption, "Wave Device Message");
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", kReason, "Stopped"}));
  // The first restart of the capture found the device gone.
  EXPECT_LT(afterKill, std::chrono::seconds(2));
  EXPECT_EQ(RunState.EngineRunning, 0);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(Application->Terminated);
  EXPECT_TRUE(VareliumForm->Visible);
  EXPECT_EQ(Settings.SourceType, ToInt(BlockId::SingleChanAM));
  EXPECT_EQ(Settings.LP[1].Cutoff, 123.0f);
}

}  // namespace
