// Handlers that run inside the run's message pumping: commands that stop the
// run and change the design (Insert, Delete, Load Design, New), Copy Form
// and Save Form, which start a new run nested in the old one, and settings
// windows that change what the run reads. The run must stop cleanly and
// never reach outside a buffer (the suite runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/RunLoop.h"
#include "engine/Stages.h"
#include "engine/StepInputs.h"
#include "model/TerminalTable.h"
#include "run_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::WaveCall;

// A feed that reads every sample it is given, as a display would.
float FeedChecksum = 0;
void ReadEveryInput(const FeedCall& call) {
  for (int k = 0; k < call.InputCount; ++k)
    for (int i = 0; i < call.BlockSize; ++i) FeedChecksum += call.Inputs[k][i];
}

void UseStereoCapture() {
  Settings.StereoInput = 1;
  Settings.WaveInChannels = 2;
  Settings.WaveInBlockAlign = 4;
  Settings.WaveInBytesPerSecond = 176400;
}

// What Load Design does to the run and the design from inside a pump: STOP,
// then a design with another source, block size, capture format and wiring.
void LoadAnotherDesign(FakeRunHost& host) {
  StopRun();
  InitTerminalTable();
  host.Place(BlockId::UDPInput);
  Settings.SourceType = 12;
  Settings.BlockSize = 256;
  UseStereoCapture();
  TerminalTable[151].Connected = 1;
  TerminalTable[151].OutLink = 64;
  TerminalTable[151].InBuffer = TerminalTable[64].OutBuffer;  // 257 samples
}

TEST_F(RunTest, LoadDesignDuringTheCaptureWaitStopsCleanlyAndTheNextRunUsesTheNewDesign) {
  host.Place(BlockId::Scope1);
  SetFeedOperation(0, ReadEveryInput);
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 2)
      LoadAnotherDesign(h);
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_EQ(TurnsDone(), 2);
  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped"}));
  EXPECT_FALSE(device.captureFormat().has_value());

  // The next run captures stereo into buffers sized for it and reads the
  // UDP block (STOP left the ready flag set).
  StageLog.Clear();
  const int turnsBefore = TurnsDone();
  // Frames of (3, 5): the first sample of a frame goes right, the second left.
  Samples.resize(2 * 2756);
  for (std::size_t i = 0; i < Samples.size(); ++i) Samples[i] = i % 2 == 0 ? 3 : 5;
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (!h.TimerEnabled) {  // the UDP wait
      StopRun();            // no second block arrives; STOP releases the wait
      return;
    }
    device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_EQ(TurnsDone() - turnsBefore, 2);
  EXPECT_EQ(WaveDevices.WaveInBufferA.size(), 11024u);
  EXPECT_EQ(WaveDevices.WaveInHeaderA.dwBufferLength, 11024u);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[2755], 5.0f);
  EXPECT_FLOAT_EQ(Input.InputSamplesRight[2755], 3.0f);
}

// A feed that pumps messages (the scopes and the chart do) lets handlers run
// in the middle of the turn; the rest of the turn reads what they left.
FakeRunHost* PumpHost = nullptr;
void PumpingFeed(const FeedCall& call) {
  ReadEveryInput(call);
  RecordStage("PumpingFeed");
  PumpHost->ProcessMessages();
}

TEST_F(RunTest, HandlersInsideAFeedChangingSizesAndWiringAreHeldToTheBuffers) {
  Samples.assign(2756, 1);
  host.Place(BlockId::Scope1);
  host.Place(BlockId::Scope2);
  PumpHost = &host;
  SetFeedOperation(0, PumpingFeed);     // Scope1 pumps
  SetFeedOperation(1, ReadEveryInput);  // Scope2 reads after it
  bool changed = false;
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (Last() == "PumpingFeed") {
      if (!changed && TurnsDone() == 1) {
        // A hostile block size and a wire to a 257-sample buffer.
        changed = true;
        Settings.BlockSize = 100000;
        TerminalTable[159].InBuffer = TerminalTable[255].OutBuffer;
        // The EMG window switches to stereo while the capture is mono.
        UseStereoCapture();
      }
      return;
    }
    if (TurnsDone() >= 3)
      StopRun();
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_TRUE(changed);
  EXPECT_EQ(TurnsDone(), 3);
  // The device stays mono until the next start, and so does the unpack:
  // every frame of the last turn's buffer is read, on both sides.
  EXPECT_EQ(Input.InputIntLeft[2755], 1);
  EXPECT_FLOAT_EQ(Input.InputSamplesRight[2755], 1.0f);
  EXPECT_EQ(RunBlockSize(), 256);
}

// Copy Form during a run: STOP, then a new run started from inside the old
// one's wait. The nested run opens the devices again (the old run's are
// closed first); when it is stopped both runs end.
TEST_F(RunTest, NestedRunFromCopyFormRunsUntilStopThenBothEnd) {
  int nestedTurnsAtStop = -1;
  bool copied = false;
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 1 && !copied) {
      copied = true;
      StopRun();
      UseStereoCapture();  // the nested run captures with another format
      Samples.assign(2 * 2756, 5);
      StartRun();
      nestedTurnsAtStop = TurnsDone();
      return;
    }
    if (TurnsDone() >= 4)
      StopRun();
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped", "Running", "Stopped"}));
  EXPECT_EQ(nestedTurnsAtStop, 4);
  EXPECT_EQ(TurnsDone(), 4);  // the outer run processed nothing after the nested one
  EXPECT_EQ(device.callCount(WaveCall::InOpen), 2);
  EXPECT_EQ(device.callCount(WaveCall::InClose), 2);
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_FALSE(device.playbackFormat().has_value());
  EXPECT_TRUE(host.Boxes.empty());
  EXPECT_EQ(RunState.EngineRunning, 0);
}

// Closing the main window during a run: the close handler's STOP, then the
// destruction closes the devices and frees the capture buffers.
TEST_F(RunTest, CloseAndDestroyDuringARun) {
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 1)
      StopRunForClose();
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_EQ(host.StatusLines, (Lines{"Running", "Stopped"}));
  ReleaseRunAtDestroy();
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_TRUE(WaveDevices.WaveInBufferA.empty());
  EXPECT_TRUE(WaveDevices.WaveInBufferB.empty());
  EXPECT_FALSE(device.captureFormat().has_value());
}

}  // namespace
