// A failing sound-device call shows its message captioned "Wave Device
// Message", adds the device's reason to the status list and stops a run in
// progress; a new start works once the device does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/RunLoop.h"
#include "run_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::WaveCall;

struct SetupFailure {
  const char* Name;
  WaveCall Call;
  const char* Message;
};

void PrintTo(const SetupFailure& f, std::ostream* os) { *os << f.Name; }

class SoundSetupFailure : public RunTest, public ::testing::WithParamInterface<SetupFailure> {};

constexpr char kFailed[] = "The sound device failed.";

// The first failure while a run sets up its devices abandons the start: its
// message is the only one, no turn runs, nothing stays open.
TEST_P(SoundSetupFailure, ShowsItsMessageAndStopsTheRun) {
  const SetupFailure f = GetParam();
  device.failCall(f.Call, MMSYSERR_ERROR);
  DeliverThenStopAfter(1);
  StartRun(host);

  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Text, f.Message);
  EXPECT_EQ(host.Boxes[0].Caption, "Wave Device Message");
  EXPECT_EQ(TurnsDone(), 0);
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_EQ(host.StatusLines, (Lines{"Running", kFailed, "Stopped"}));
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_FALSE(device.playbackFormat().has_value());

  // The device works again: the next start runs.
  device.failCall(f.Call, MMSYSERR_NOERROR);
  host.Boxes.clear();
  StartRun(host);
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(TurnsDone(), 1);
  EXPECT_EQ(host.StatusLines.back(), "Stopped");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SoundSetupFailure,
    ::testing::Values(
        SetupFailure{"OutQuery", WaveCall::OutQuery, "Could not handle the output WAVE format"},
        SetupFailure{"OutOpen", WaveCall::OutOpen, "Error Opening Output wave device"},
        SetupFailure{"OutPrepare", WaveCall::OutPrepare, "Error preparing the header_a"},
        SetupFailure{"InQuery", WaveCall::InQuery, "Could not open the input wave device"},
        SetupFailure{"InOpen", WaveCall::InOpen, "Error Opening Input wave device"},
        SetupFailure{"InPrepare", WaveCall::InPrepare, "Error preparing the header_a"},
        SetupFailure{"InAddBuffer", WaveCall::InAddBuffer, "Error in sending 'a' buffer"},
        SetupFailure{"InStart", WaveCall::InStart, "Error starting the input wave device"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunTest, CaptureFormatOutsideWhatIsCapturedIsRefused) {
  Settings.WaveInChannels = 8;
  Settings.WaveInBlockAlign = 16;
  DeliverThenStopAfter(1);
  StartRun(host);
  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Text, "Could not open the input wave device");
  EXPECT_EQ(host.StatusLines,
            (Lines{"Running", "The sound device does not support this wave format.", "Stopped"}));
  EXPECT_EQ(device.callCount(WaveCall::InOpen), 0);
}

struct TurnFailure {
  const char* Name;
  WaveCall Call;
  const char* Message;
  int TurnsDone;  // turns that ran to their end
  bool InTurns;   // the failure comes before the run's own stop
};

void PrintTo(const TurnFailure& f, std::ostream* os) { *os << f.Name; }

class SoundTurnFailure : public RunTest, public ::testing::WithParamInterface<TurnFailure> {};

// A call that starts failing while the run is in its turns: the message is
// shown once, with the reason as a status line, and the run stops.
TEST_P(SoundTurnFailure, StopsTheRun) {
  const TurnFailure f = GetParam();
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 0) {
      device.failCall(f.Call, MMSYSERR_ERROR);
      // A failing reset needs a capture that times out.
      if (f.Call == WaveCall::InReset) return;
    }
    if (TurnsDone() >= 3)
      StopRun(h);
    else
      device.completeCapture(Samples);
  };
  StartRun(host);

  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Text, f.Message);
  EXPECT_EQ(host.Boxes[0].Caption, "Wave Device Message");
  EXPECT_EQ(TurnsDone(), f.TurnsDone);
  EXPECT_EQ(host.StatusLines, f.InTurns ? (Lines{"Running", kFailed, "Stopped"})
                                        : (Lines{"Running", "Stopped", kFailed}));
  EXPECT_EQ(RunState.EngineRunning, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SoundTurnFailure,
    ::testing::Values(
        // Turn 1 goes on to its end after the failing unprepare.
        TurnFailure{"InUnprepare", WaveCall::InUnprepare, "Error unpreparing the Header a", 1,
                    true},
        // Turn 2 queues buffer A and fails; its wait then ends the run.
        TurnFailure{"InPrepare", WaveCall::InPrepare, "Error preparing the header_a", 1, true},
        // The reset after a time-out fails: the run ends in that wait.
        TurnFailure{"InReset", WaveCall::InReset, "Error Resetting the input wave device", 0, true},
        // The close at the end of the run.
        TurnFailure{"InClose", WaveCall::InClose, "Error closing the input wave device", 3, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunTest, PlaybackQueueingFailuresAreIgnored) {
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    device.failCall(WaveCall::OutWrite, MMSYSERR_ERROR);
    device.failCall(WaveCall::OutUnprepare, MMSYSERR_ERROR);
    if (TurnsDone() >= 3)
      StopRun(h);
    else
      device.completeCapture(Samples);
  };
  StartRun(host);
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(TurnsDone(), 3);
}

}  // namespace
