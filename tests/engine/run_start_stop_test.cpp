// Starting and stopping a run: the status lines, the flags, the refusal of a
// second start, where a STOP ends the run, and the restart of a stalled
// capture device.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunLoop.h"
#include "engine/Stages.h"
#include "run_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::WaveCall;

TEST_F(RunTest, RunShowsRunningAndStoppedAndReleasesTheDevices) {
  PacketCollecting = 1;
  MuxDemux.SlotIndex = 3;
  DeliverThenStopAfter(3);
  StartRun();

  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped"}));
  EXPECT_EQ(TurnsDone(), 3);
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_EQ(RunState.StopRequested, 1);
  EXPECT_EQ(PacketCollecting, 0);
  EXPECT_EQ(MuxDemux.SlotIndex, 0);
  // Both devices are closed once the run has ended.
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_FALSE(device.playbackFormat().has_value());
  EXPECT_EQ(device.callCount(WaveCall::InClose), 1);
  EXPECT_EQ(device.callCount(WaveCall::OutClose), 1);
  EXPECT_TRUE(host.Boxes.empty());
}

TEST_F(RunTest, StartDuringARunIsRefused) {
  int opensBefore = -1;
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 1 && opensBefore < 0) {
      opensBefore = device.callCount(WaveCall::InOpen) + device.callCount(WaveCall::OutOpen);
      PacketCollecting = 1;
      StartRun();
      EXPECT_EQ(h.StatusLines, Lines{"Running"});
      EXPECT_EQ(device.callCount(WaveCall::InOpen) + device.callCount(WaveCall::OutOpen),
                opensBefore);
      EXPECT_EQ(PacketCollecting, 1);  // a refused start resets nothing
    }
    if (TurnsDone() >= 3)
      StopRun();
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_EQ(opensBefore, 2);
  EXPECT_EQ(TurnsDone(), 3);  // the run went on
  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped"}));
}

TEST_F(RunTest, StopWhileIdleAddsNoLineButReleasesTheNetworkWaits) {
  UdpPacketCounter = 17;
  RunState.TcpBlockReady = RunState.UdpBlockReady = 0;
  host.Led = true;
  StopRun();
  EXPECT_TRUE(host.StatusLines.empty());
  EXPECT_EQ(UdpPacketCounter, 0);
  EXPECT_EQ(RunState.TcpBlockReady, 1);
  EXPECT_EQ(RunState.UdpBlockReady, 1);
  EXPECT_FALSE(host.Led);
  EXPECT_EQ(RunState.EngineRunning, 0);
}

TEST_F(RunTest, CaptureWaitTimeOutMarksTheWaitAndDisarmsTheTimer) {
  host.TimerEnabled = true;
  RunState.InputTimedOut = 0;
  CaptureWaitTimedOut();
  EXPECT_EQ(RunState.InputTimedOut, 1);
  EXPECT_FALSE(host.TimerEnabled);
}

TEST_F(RunTest, StopDuringTheCaptureWaitEndsTheRunBeforeThatBlock) {
  // Block n carries the sample value n.
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 2) {
      StopRun();
    } else {
      Samples.assign(2756, static_cast<std::int16_t>(TurnsDone() + 1));
      device.completeCapture(Samples);
    }
  };
  StartRun();
  EXPECT_EQ(TurnsDone(), 2);
  EXPECT_EQ(Count("TimeOutTimer on"), 3);  // three capture waits
  EXPECT_EQ(Input.InputIntLeft[0], 2);     // the third block was never unpacked
}

// A STOP pressed anywhere but in the capture wait lets the turn run to its
// end: inside a display feed that pumps messages, and in the TCP and UDP
// source waits, which the STOP releases.
struct StopPoint {
  const char* Name;
  int SourceType;
};

void PrintTo(const StopPoint& p, std::ostream* os) { *os << p.Name; }

class RunStopPoints : public RunTest, public ::testing::WithParamInterface<StopPoint> {};

FakeRunHost* FeedHost = nullptr;
void StopInsideFeed(const FeedCall&) {
  if (RunTest::TurnsDone() == 1) StopRun();
}

TEST_P(RunStopPoints, TurnFinishes) {
  const StopPoint p = GetParam();
  Settings.SourceType = p.SourceType;
  RunState.TcpBlockReady = RunState.UdpBlockReady = 0;
  if (p.SourceType != 0) host.Place(static_cast<BlockId>(p.SourceType));
  if (p.SourceType == 0) {
    host.Place(BlockId::Scope1);
    FeedHost = &host;
    SetFeedOperation(0, StopInsideFeed);
  }
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    // The network waits pump with the capture time-out timer off.
    if (!h.TimerEnabled) {
      // First turn: the block arrives; second turn: STOP instead.
      if (TurnsDone() == 0) {
        RunState.TcpBlockReady = RunState.UdpBlockReady = 1;
      } else {
        StopRun();
      }
      return;
    }
    device.completeCapture(Samples);
  };
  StartRun();
  const int turns = 2;
  EXPECT_EQ(TurnsDone(), turns);
  EXPECT_EQ(Count("TimeOutTimer on"), turns);
  EXPECT_EQ(device.callCount(WaveCall::InClose), 1);
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped"}));
}

INSTANTIATE_TEST_SUITE_P(Points, RunStopPoints,
                         ::testing::Values(StopPoint{"InsideAFeed", 0},
                                           StopPoint{"InTheTcpWait", 11},
                                           StopPoint{"InTheUdpWait", 12}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunTest, NetworkWaitTurnsTheLedOffAfterAHundredPolls) {
  Settings.SourceType = 12;
  host.Place(BlockId::UDPInput);
  RunState.UdpBlockReady = 0;
  int polls = 0;
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (!h.TimerEnabled) {  // the UDP wait
      ++polls;
      if (polls == 100) {
        EXPECT_TRUE(h.LedHistory.empty());
      }
      if (polls == 150) StopRun();
      return;
    }
    device.completeCapture(Samples);
  };
  StartRun();
  // Polls 101 to 150 each switch the LED off, and so does the STOP.
  EXPECT_EQ(Count("TCP_UDP_LED off"), 51);
  EXPECT_EQ(RunState.UdpWaitCounter, 0);
  EXPECT_EQ(TurnsDone(), 1);
}

TEST_F(RunTest, StalledCaptureIsRestartedEvery350Milliseconds) {
  // The card delivers nothing: each wait for a queued buffer times out after
  // 350 ms and restarts the device; the wait after it finds the other buffer
  // already handed back by the reset and returns at once.
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 4) StopRun();
  };
  const auto start = clock.now();
  StartRun();
  EXPECT_EQ(TurnsDone(), 4);
  EXPECT_EQ(device.callCount(WaveCall::InReset), 2 + 1);  // two time-outs and the close
  EXPECT_EQ(device.callCount(WaveCall::InStart), 1 + 2);
  const auto slept = clock.now() - start;
  EXPECT_GE(slept, std::chrono::milliseconds(2 * 350));
  EXPECT_LT(slept, std::chrono::milliseconds(3 * 350));
  EXPECT_TRUE(host.Boxes.empty());
}

TEST(RunIntAbs, AbsoluteValueWithoutOverflow) {
  EXPECT_EQ(IntAbs(-5), 5);
  EXPECT_EQ(IntAbs(7), 7);
  EXPECT_EQ(IntAbs(INT32_MIN), INT32_MAX);
}

}  // namespace
