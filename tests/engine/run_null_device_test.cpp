// The run paced by a virtual sound card that keeps real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/FeedTable.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SoundDevices.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "run_fake_host.h"
#include "tests/support/installed_windows.h"
#include "tests/support/stage_call_log.h"

namespace {

using Clock = std::chrono::steady_clock;

// One turn (one capture wait) per buffer of 2756 frames at 44100 Hz. The pace
// is judged between the first and the last turn as the test measured them,
// so a late start or a slow machine does not count against it, while a card
// that delivers too fast or too slow does.
TEST(RunNullDevice, MakesOneTurnPerSixteenthOfASecond) {
  setenv("VARELIUM_AUDIO", "null", 1);
  SetStartValuesTVareliumForm();
  InitTerminalTable();
  AllocateWaveInBuffers();
  StageLog.Clear();
  StageLog.Enabled = true;

  FakeRunHost host;
  const test_support::InstalledWindowsGuard installed(host);
  const auto start = Clock::now();
  std::size_t scanned = 0;
  int turns = 0;
  Clock::time_point firstTurn{};
  Clock::time_point lastTurn{};
  host.OnPump = [&](FakeRunHost& h) {
    const auto now = Clock::now();
    for (; scanned < StageLog.Size(); ++scanned) {
      if (std::string(StageLog[scanned].Name) != "TimeOutTimer off") continue;
      if (++turns == 1) firstTurn = now;
      lastTurn = now;
    }
    if (now - start >= std::chrono::seconds(10)) StopRun();
  };
  StartRun();

  const double seconds = std::chrono::duration<double>(lastTurn - firstTurn).count();
  const double expected = seconds * 44100.0 / 2756.0;
  RecordProperty("turns", turns);
  RecordProperty("seconds", std::to_string(seconds));
  ASSERT_GE(turns, 80);  // at least half of the ten seconds ran
  EXPECT_NEAR(turns - 1, expected, 3.0);
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(host.StatusLines, (std::vector<std::string>{"Running", "Stopped"}));
}

}  // namespace
