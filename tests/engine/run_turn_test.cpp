// The order of a run: set-up of the devices, the sixteen steps of a turn with
// capture buffers A and B in turn, and the release of the devices.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/RunLoop.h"
#include "engine/Stages.h"
#include "model/BlockTypeTable.h"
#include "run_fixture.h"

namespace {

using Names = std::vector<std::string>;

void Append(Names& to, const Names& more) { to.insert(to.end(), more.begin(), more.end()); }

// A design with a test generator feeding LP1 and BP1 in a chain, and one of
// each kind of output the turn drives.
class RunTurnOrder : public RunTest {
 protected:
  RunTurnOrder() {
    Settings.SourceType = static_cast<int>(BlockId::TestGen);
    TerminalTable[35].OutLevel = 1;  // TestGen Out1, ready at level 1
    Wire(35, 55);                    // TestGen Out1 -> LP1 In1
    Wire(56, 63);                    // LP1 Out1 -> BP1 In1
    Wire(64, 151);                   // BP1 Out1 -> Scope1 In1
    for (BlockId b : {BlockId::TestGen, BlockId::LP1, BlockId::BP1, BlockId::Scope1,
                      BlockId::FreqCntr1, BlockId::TCPOutput, BlockId::UDPOutput})
      host.Place(b);
    host.Show(BlockId::FFT1);
    host.Show(BlockId::NeuroServer);
    Settings.FFT[1].Run = 1;
    host.UdpActive = true;
    TcpServerClientConnected = 1;
    NeuroServerSending = 1;
  }

  static void Wire(int from, int to) {
    TerminalTable[to].Connected = 1;
    TerminalTable[to].OutLink = from;
    TerminalTable[to].InBuffer = TerminalTable[from].OutBuffer;
  }

  // Steps 5 to 16 of a turn that waited for capture buffer `x`.
  static Names Processed(const std::string& x) {
    return {"UnprepareWaveInHeader" + x,
            "UnprepareWaveOutHeader" + x,
            "UnpackMonoInput",
            "GenerateTestSignals",
            "RunLPBlock",
            "RunBPBlock",
            "TTimeLineForm1::DrawScope",
            "TSpectrumForm1::DrawSpectrum",
            "RunFreqCntrBlock",
            "SynthesizeWaveSound",
            "TCP_UDP_LED on",
            "SendUdpBlock",
            "SendNeuroServerLines",
            "PackWaveOutput",
            "PlayMidiVoices"};
  }
  // Steps 2 and 3: queue capture buffer `y`, wait for `x`.
  static Names QueueAndWait(const std::string& y, const std::string& x) {
    return {"InitWaveInHeader" + y, "PrepareWaveInHeader" + y, "AddWaveInBuffer" + y,
            "TimeOutTimer on",      "WaitWaveInBuffer" + x,    "TimeOutTimer off"};
  }
  static Names QueuePlayback(const std::string& x) {
    return {"InitWaveOutHeader" + x, "PrepareWaveOutHeader" + x, "WriteWaveOut" + x};
  }
};

TEST_F(RunTurnOrder, TurnsRunTheirStepsInOrderOnAlternateBuffers) {
  DeliverThenStopAfter(2);
  StartBtnClick(host);

  Names expected = {"InitWaveOutHeaderA",    "InitWaveOutHeaderB", "OpenWaveOut",
                    "PrepareWaveOutHeaderA", "WriteWaveOutA",      "InitWaveInHeaderA",
                    "InitWaveInHeaderB",     "OpenWaveIn",         "PrepareWaveInHeaderA",
                    "AddWaveInBufferA",      "StartWaveIn"};
  // Turn 1 on buffer A: playback buffer A is still queued from the set-up.
  Append(expected, QueueAndWait("B", "A"));
  Append(expected, Processed("A"));
  // Turn 2 on buffer B.
  Append(expected, QueuePlayback("B"));
  Append(expected, QueueAndWait("A", "B"));
  Append(expected, Processed("B"));
  // Turn 3 on buffer A: STOP is pressed in its wait; then the capture device
  // is released.
  Append(expected, QueuePlayback("A"));
  Append(expected,
         {"InitWaveInHeaderB", "PrepareWaveInHeaderB", "AddWaveInBufferB", "TimeOutTimer on",
          "WaitWaveInBufferA", "TCP_UDP_LED off", "TimeOutTimer off", "ResetWaveIn",
          "UnprepareWaveInHeaderA", "UnprepareWaveInHeaderB", "CloseWaveIn"});
  const Names names = StageLog.Names();
  EXPECT_EQ(names, expected);

  // The source stage sees BufferToggle already flipped: 1 after A, 0 after B.
  std::vector<int> toggles;
  for (std::size_t i = 0; i < StageLog.Size(); ++i)
    if (std::string(StageLog[i].Name) == "GenerateTestSignals")
      toggles.push_back(StageLog[i].BufferToggle);
  EXPECT_EQ(toggles, (std::vector<int>{1, 0}));
}

TEST_F(RunTurnOrder, FeedsGetTheirInputsModeAndBlockSize) {
  Settings.BlockSize = 64;
  Settings.Modulation = 2;
  DeliverThenStopAfter(1);
  StartBtnClick(host);

  const StageCall* scope = nullptr;
  const StageCall* spectrum = nullptr;
  for (std::size_t i = 0; i < StageLog.Size(); ++i) {
    const std::string name = StageLog[i].Name;
    if (name == "TTimeLineForm1::DrawScope") scope = &StageLog[i];
    if (name == "TSpectrumForm1::DrawSpectrum") spectrum = &StageLog[i];
  }
  ASSERT_TRUE(scope && spectrum);
  EXPECT_EQ(scope->InputCount, 8);
  EXPECT_EQ(scope->Inputs[0], TerminalTable[64].OutBuffer);  // In1 wired to BP1 Out1
  EXPECT_EQ(scope->Inputs[1], IdleInputBuffer);              // In2 never wired
  EXPECT_EQ(scope->Mode, 1);
  EXPECT_EQ(scope->BlockSize, 64);
  EXPECT_EQ(spectrum->InputCount, 2);
  EXPECT_EQ(spectrum->Mode, 2);
}

// Every feed reads the terminals of its block's input pins, in pin order:
// each input terminal gets a buffer of its own, and each feed must be handed
// exactly its pins' buffers.
TEST_F(RunTest, EveryFeedReadsTheInputPinsOfItsBlock) {
  std::vector<float> samples(kTerminalCount);
  for (int i = 0; i < InstalledFeedCount(); ++i) {
    const FeedRow& row = InstalledFeed(i);
    host.Place(row.Block);
    host.Show(row.Block);
    for (const PinSlot& pin : BlockTypeOf(row.Block).Pins)
      if (pin.IsInput) TerminalTable[ToInt(pin.Terminal)].InBuffer = &samples[ToInt(pin.Terminal)];
  }
  Settings.Scope[1].Run = Settings.Scope[2].Run = Settings.ChartRun = Settings.EyeCursorRun = 1;
  Settings.FFT[1].Run = Settings.FFT[2].Run = Settings.FFT[3].Run = Settings.FFT[4].Run = 1;
  Settings.Waterfall[1].Run = Settings.Waterfall[2].Run = Settings.Waterfall[3].Run = 1;
  Settings.Waterfall[4].Run = 1;
  RunFeeds(host);

  int recorded = 0;
  for (std::size_t c = 0; c < StageLog.Size(); ++c) {
    const StageCall& call = StageLog[c];
    if (call.Instance < 1 || call.Instance > InstalledFeedCount()) continue;
    const FeedRow& row = InstalledFeed(call.Instance - 1);
    if (std::string(call.Name) != row.Operation) continue;
    SCOPED_TRACE(row.Operation);
    ++recorded;
    std::vector<const float*> expected;
    for (const PinSlot& pin : BlockTypeOf(row.Block).Pins)
      if (pin.IsInput) expected.push_back(&samples[ToInt(pin.Terminal)]);
    EXPECT_EQ(std::vector<const float*>(call.Inputs, call.Inputs + call.InputCount), expected);
  }
  EXPECT_EQ(recorded, InstalledFeedCount() - 2);  // the two counters compute instead
}

// A row naming no block has no pins to read and is left out.
TEST_F(RunTest, AFeedNamingNoBlockIsLeftOut) {
  const FeedRow rows[] = {{"Nowhere", BlockId::None}, test_support::kDisplayFeeds[0]};
  InstallFeeds(rows);
  ASSERT_EQ(InstalledFeedCount(), 1);
  EXPECT_STREQ(InstalledFeed(0).Operation, "TTimeLineForm1::DrawScope");
}

// Each row: which feed, and how the window or block is made visible.
struct FeedGuardCase {
  const char* Name;
  const char* Operation;
  BlockId Block;
  bool ByCanvas;  // guarded by the block on the canvas, else by its window
};

void PrintTo(const FeedGuardCase& c, std::ostream* os) { *os << c.Name; }

class RunFeedGuards : public RunTest, public ::testing::WithParamInterface<FeedGuardCase> {};

// Scopes and frequency counters follow their blocks on the canvas, every
// other feed its window; a hidden window is not fed even with its block
// placed, and a counter computes with its window hidden.
TEST_P(RunFeedGuards, FeedFollowsItsGuard) {
  const FeedGuardCase c = GetParam();
  Settings.FFT[2].Run = Settings.ChartRun = Settings.Waterfall[3].Run = Settings.EyeCursorRun = 1;
  // Turn 1 has only the other guard; turn 2 has the feed's own.
  if (c.ByCanvas)
    host.Show(c.Block);
  else
    host.Place(c.Block);
  int fedInTurn1 = -1;
  host.OnPump = [&, c](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() == 1 && fedInTurn1 < 0) {
      fedInTurn1 = Count(c.Operation);
      if (c.ByCanvas)
        h.Place(c.Block);
      else
        h.Show(c.Block);
    }
    if (TurnsDone() >= 2)
      StopBtnClick(h);
    else
      device.completeCapture(Samples);
  };
  StartBtnClick(host);
  EXPECT_EQ(fedInTurn1, 0);
  EXPECT_EQ(Count(c.Operation), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, RunFeedGuards,
    ::testing::Values(
        FeedGuardCase{"Scope2", "TTimeLineForm2::DrawScope", BlockId::Scope2, true},
        FeedGuardCase{"FreqCntr2", "RunFreqCntrBlock", BlockId::FreqCntr2, true},
        FeedGuardCase{"FFT2", "TSpectrumForm2::DrawSpectrum", BlockId::FFT2, false},
        FeedGuardCase{"Chart", "TGraphForm::DrawChart", BlockId::Chart, false},
        FeedGuardCase{"Bars3", "TBarsForm3::UpdateBars", BlockId::Bars3, false},
        FeedGuardCase{"Waterfall3", "TWaterfallForm3::DrawWaterfall", BlockId::Waterfall3, false},
        FeedGuardCase{"EyeCursor", "TEyeCursorForm::ProcessBlock", BlockId::EyeCursor, false},
        FeedGuardCase{"VoiceCursor", "TVoiceCursorForm::ProcessBlock", BlockId::VoiceCursor,
                      false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunTest, FeedWithItsRunSwitchOffIsNotFed) {
  host.Place(BlockId::Scope1);
  host.Show(BlockId::FFT3);
  Settings.Scope[1].Run = 0;
  Settings.FFT[3].Run = 0;
  DeliverThenStopAfter(1);
  StartBtnClick(host);
  EXPECT_EQ(TurnsDone(), 1);
  EXPECT_EQ(Count("TTimeLineForm1::DrawScope"), 0);
  EXPECT_EQ(Count("TSpectrumForm3::DrawSpectrum"), 0);
}

// Each SourceType runs its own stage; 0 and unknown values run none.
TEST_F(RunTest, SourceTypeChoosesTheSourceStage) {
  const std::vector<std::pair<int, std::string>> cases = {{1, "DemodulateSingleChanAM"},
                                                          {2, "DemodulateSingleChanFM"},
                                                          {3, "DemodulateDualChanAM"},
                                                          {4, "DemodulateDualChanFM"},
                                                          {5, "DemodulateFourChanAMStereo"},
                                                          {6, "DemodulateFourChanFMStereo"},
                                                          {7, "DemodulateFourChanAMMono"},
                                                          {8, "DemodulateEightChanAMStereo"},
                                                          {9, "DemodulateEightChanAMMix"},
                                                          {10, "GenerateTestSignals"},
                                                          {11, "ReadTCPInputBlock"},
                                                          {12, "ReadUDPInputBlock"},
                                                          {92, "FilterEMGInput"},
                                                          {0, ""},
                                                          {13, ""}};
  for (const auto& [type, stage] : cases) {
    SCOPED_TRACE(type);
    Settings.SourceType = type;
    StageLog.Clear();
    DeliverThenStopAfter(1);
    StopBtnClick(host);  // network ready flags set, so the network waits pass
    host.StatusLines.clear();
    StartBtnClick(host);
    ASSERT_EQ(TurnsDone(), 1);
    const Names names = StageLog.Names();
    const auto unpack = std::find(names.begin(), names.end(), "UnpackMonoInput");
    ASSERT_NE(unpack, names.end());
    const auto next = std::find_if(unpack + 1, names.end(), [](const std::string& n) {
      return n != "TcpBlockWait" && n != "UdpBlockWait";
    });
    EXPECT_EQ(*next, stage.empty() ? "SynthesizeWaveSound" : stage);
  }
}

TEST_F(RunTest, StereoInputChoosesTheStereoUnpack) {
  Settings.StereoInput = 1;
  Settings.WaveInChannels = 2;
  Settings.WaveInBlockAlign = 4;
  Settings.WaveInBytesPerSecond = 176400;
  Samples.assign(2 * 2756, 7);
  DeliverThenStopAfter(1);
  StartBtnClick(host);
  EXPECT_EQ(Count("UnpackStereoInput"), 1);
  EXPECT_EQ(Count("UnpackMonoInput"), 0);
  EXPECT_EQ(device.callCount(platform::WaveCall::InOpen), 1);
}

}  // namespace
