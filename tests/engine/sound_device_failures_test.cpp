// A failing sound-device call, or a capture device that has stopped
// delivering, shows its message captioned "Wave Device Message" with the
// device's reason, adds the reason to the status list and stops a run in
// progress; a new start works once the device does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

// The box shows the call's message with the device's reason under it.
std::string BoxText(const char* message, const char* reason) {
  return std::string(message) + "\n" + reason;
}

// The first failure while a run sets up its devices abandons the start: its
// message is the only one, no turn runs, nothing stays open.
TEST_P(SoundSetupFailure, ShowsItsMessageAndStopsTheRun) {
  const SetupFailure f = GetParam();
  device.failCall(f.Call, MMSYSERR_ERROR);
  DeliverThenStopAfter(1);
  StartRun();

  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Text, BoxText(f.Message, kFailed));
  EXPECT_EQ(host.Boxes[0].Caption, "Wave Device Message");
  EXPECT_EQ(TurnsDone(), 0);
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_EQ(host.StatusLines, (Lines{"Running", kFailed, "Stopped"}));
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_FALSE(device.playbackFormat().has_value());

  // The device works again: the next start runs.
  device.failCall(f.Call, MMSYSERR_NOERROR);
  host.Boxes.clear();
  StartRun();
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
  StartRun();
  ASSERT_EQ(host.Boxes.size(), 1u);
  constexpr char kReason[] = "The sound device does not support this wave format.";
  EXPECT_EQ(host.Boxes[0].Text, BoxText("Could not open the input wave device", kReason));
  EXPECT_EQ(host.StatusLines, (Lines{"Running", kReason, "Stopped"}));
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
      StopRun();
    else
      device.completeCapture(Samples);
  };
  StartRun();

  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Text, BoxText(f.Message, kFailed));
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

// A capture device that stops filling buffers, silent or trickling a few
// frames into each buffer before the time-out hands it back: the waits go
// on timing out and restarting the device, and once they have done so for
// 2 s in a row the device counts as lost.
struct LostCapture {
  const char* Name;
  int TrickleFrames;  // delivered in each wait that times out
};

void PrintTo(const LostCapture& c, std::ostream* os) { *os << c.Name; }

class CaptureStopsDelivering : public RunTest, public ::testing::WithParamInterface<LostCapture> {};

TEST_P(CaptureStopsDelivering, StopsTheRunAfterTwoSecondsOfTimeOuts) {
  const LostCapture c = GetParam();
  platform::FakeClock::TimePoint lastBuffer{};
  host.OnPump = [&](FakeRunHost&) {
    device.completePlayback(2);
    if (TurnsDone() < 3) {
      if (device.completeCapture(Samples)) lastBuffer = clock.now();
    } else if (RunState.InputTimedOut == 1 && c.TrickleFrames > 0) {
      device.feedCapture(std::vector<std::int16_t>(c.TrickleFrames, 5));
    }
  };
  StartRun();

  constexpr char kReason[] = "no sound captured for 2 s";
  ASSERT_EQ(host.Boxes.size(), 1u);
  EXPECT_EQ(host.Boxes[0].Text,
            BoxText("The input wave device has stopped delivering sound", kReason));
  EXPECT_EQ(host.Boxes[0].Caption, "Wave Device Message");
  EXPECT_EQ(host.StatusLines, (Lines{"Running", kReason, "Stopped"}));
  EXPECT_EQ(RunState.EngineRunning, 0);
  // Six time-outs of 350 ms: each restarted the device, and the turn after
  // each of the first five went on at once with the buffer the restart
  // handed back.
  const auto silent = clock.now() - lastBuffer;
  EXPECT_GE(silent, std::chrono::milliseconds(2000));
  EXPECT_LT(silent, std::chrono::milliseconds(2400));
  EXPECT_EQ(TurnsDone(), 3 + 5 * 2);
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_FALSE(device.playbackFormat().has_value());
}

INSTANTIATE_TEST_SUITE_P(Devices, CaptureStopsDelivering,
                         ::testing::Values(LostCapture{"Silent", 0}, LostCapture{"Trickling", 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Stalls of 1.9 s, each ended by a filled buffer, never add up to a lost
// device: the run restarts the capture through each of them and goes on.
TEST_F(RunTest, CaptureStallsShorterThanTwoSecondsDoNotStopTheRun) {
  const auto start = clock.now();
  auto lastBuffer = start;
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    const auto now = clock.now();
    if (now - lastBuffer >= std::chrono::milliseconds(1900) && device.completeCapture(Samples))
      lastBuffer = now;
    if (now - start >= std::chrono::seconds(8)) StopRun();
  };
  StartRun();

  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped"}));
  // Four stalls of five restarts each, and the release at the end.
  EXPECT_GE(device.callCount(WaveCall::InReset), 4 * 5 + 1);
}

TEST_F(RunTest, PlaybackQueueingFailuresAreIgnored) {
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    device.failCall(WaveCall::OutWrite, MMSYSERR_ERROR);
    device.failCall(WaveCall::OutUnprepare, MMSYSERR_ERROR);
    if (TurnsDone() >= 3)
      StopRun();
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(TurnsDone(), 3);
}

}  // namespace
