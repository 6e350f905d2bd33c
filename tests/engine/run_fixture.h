// Shared set-up of the run's tests: start values, a fresh terminal table,
// the capture buffers, the scripted sound card, a clock whose sleeps return
// at once, the call log on (with the windows' feeds recorded in it), and a
// fake main window installed with the program's feed rows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/FeedTable.h"
#include "engine/RunFlags.h"
#include "engine/SoundDevices.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/mm/scripted_wave_device.h"
#include "platform/shell/fake_clock.h"
#include "run_fake_host.h"
#include "tests/support/display_feeds.h"
#include "tests/support/stage_call_log.h"

class RunTest : public ::testing::Test {
 protected:
  RunTest() {
    SetStartValuesTVareliumForm();
    SetStartValuesTTimeLineForm1();
    SetStartValuesTTimeLineForm2();
    InitTerminalTable();
    AllocateWaveInBuffers();
    host.Feeds = test_support::kDisplayFeeds;
    InstallProgramWindows(&host);
    StageLog.Clear();
    StageLog.Enabled = true;
    SetStandInFeedOperation(RecordFeedCall);
  }
  ~RunTest() override {
    StageLog.Enabled = false;
    SetStandInFeedOperation(nullptr);
    InstallProgramWindows(nullptr);
  }

 public:
  static int Count(const std::string& name) {
    const std::vector<std::string> names = StageLog.Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  static std::string Last() { return StageLog.Size() ? StageLog[StageLog.Size() - 1].Name : ""; }
  // Turns that ran to their end.
  static int TurnsDone() { return static_cast<int>(RunState.TurnsCompleted); }

 protected:
  // Makes the scripted card deliver a buffer at every pump and play what is
  // queued; after `turns` more turns the next capture wait presses STOP.
  void DeliverThenStopAfter(int turns) {
    const int until = TurnsDone() + turns;
    host.OnPump = [this, until](FakeRunHost& h) {
      device.completePlayback(2);
      if (TurnsDone() >= until) {
        StopRun();
      } else {
        device.completeCapture(Samples);
      }
    };
  }

  std::vector<std::int16_t> Samples = std::vector<std::int16_t>(2756, 0);
  platform::FakeClock clock;
  platform::ScopedClockService clockGuard{clock};
  platform::ScriptedWaveDevice device;
  FakeRunHost host;
};
