// The run paced by a virtual sound card that keeps real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "engine/FeedTable.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SoundDevices.h"
#include "engine/StagesCallLog.h"
#include "run_fake_host.h"

namespace {

// One turn per capture buffer of 2756 frames at 44100 Hz: 160 in 10 s.
TEST(RunNullDevice, MakesOneTurnPerSixteenthOfASecond) {
  setenv("VARELIUM_AUDIO", "null", 1);
  SetStartValuesTVareliumForm();
  InitTerminalTable();
  AllocateWaveInBuffers();
  StageLog.Clear();
  StageLog.Enabled = true;

  FakeRunHost host;
  const auto start = std::chrono::steady_clock::now();
  host.OnPump = [&](FakeRunHost& h) {
    if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(10)) StopBtnClick(h);
  };
  StartBtnClick(host);

  int turns = 0;
  for (std::size_t i = 0; i < StageLog.Size(); ++i)
    if (std::string(StageLog[i].Name) == "PlayMidiVoices") ++turns;
  RecordProperty("turns", turns);
  EXPECT_GE(turns, 157);
  EXPECT_LE(turns, 163);
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(host.StatusLines, (std::vector<std::string>{"Running", "Stopped"}));
}

}  // namespace
