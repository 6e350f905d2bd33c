// The order of a run: the steps of a turn on capture buffers A and B in turn,
// what the sound card is asked for, and the release of the devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/InputUnpack.h"
#include "engine/NetworkLinks.h"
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
    host.Place(BlockId::FFT1);
    host.Place(BlockId::NeuroServer);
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

  // Steps 7 to 16 of a turn as the feeds, the main window and the network
  // peers see them (each peer's sends of one turn counted once).
  static Names Processed() {
    return {"TTimeLineForm1::DrawScope",
            "TSpectrumForm1::DrawSpectrum",
            "TFreqCntrForm1::ShowFrequency",
            "TCP_UDP_LED on",
            "UDP datagram",
            "TCP_UDP_LED on",
            "NeuroServer bytes"};
  }

  // The run's log with each run of one peer's sends taken as one.
  static Names LoggedSteps() {
    Names names = StageLog.Names();
    const auto isSend = [](const std::string& a, const std::string& b) {
      return a == b && (a == "UDP datagram" || a == "NeuroServer bytes");
    };
    names.erase(std::unique(names.begin(), names.end(), isSend), names.end());
    return names;
  }

  // Network peers that note every send in the run's log.
  struct LoggingDatagrams : platform::net::DatagramSender {
    bool SendDatagram(const std::uint8_t*, std::size_t) override {
      RecordStage("UDP datagram");
      return true;
    }
  };
  struct LoggingStream : platform::net::ByteStream {
    bool IsConnected() const override { return true; }
    bool SendBytes(const std::uint8_t*, std::size_t) override {
      RecordStage("NeuroServer bytes");
      return true;
    }
    std::size_t ReceiveBytes(std::uint8_t*, std::size_t, int) override { return 0; }
  };
  LoggingDatagrams udp;
  LoggingStream neuroServer;
  void SetUp() override {
    NetworkLinks.Udp = &udp;
    NetworkLinks.NeuroServer = &neuroServer;
  }
  void TearDown() override { NetworkLinks = {}; }
};

TEST_F(RunTurnOrder, TurnsRunTheirStepsInOrderOnAlternateBuffers) {
  // Block n carries the sample value n; the stage of each turn records the
  // block it was given.
  host.OnPump = [&](FakeRunHost& h) {
    device.completePlayback(2);
    if (TurnsDone() >= 2) {
      StopRun();
    } else {
      Samples.assign(2756, static_cast<std::int16_t>(TurnsDone() + 1));
      device.completeCapture(Samples);
    }
  };
  SetFeedOperation(0, [](const FeedCall&) { StageLog.Record({"Block", Input.InputIntLeft[0]}); });
  StartRun();

  Names expected;
  for (int turn = 1; turn <= 2; ++turn) {
    Append(expected, {"TimeOutTimer on", "TimeOutTimer off"});
    Names processed = Processed();
    processed[0] = "Block";  // the scope feed, replaced above
    Append(expected, processed);
  }
  // STOP is pressed in the third wait.
  Append(expected, {"TimeOutTimer on", "TCP_UDP_LED off", "TimeOutTimer off"});
  EXPECT_EQ(LoggedSteps(), expected);

  std::vector<int> blocks;
  std::vector<int> toggles;
  for (std::size_t i = 0; i < StageLog.Size(); ++i) {
    if (std::string(StageLog[i].Name) != "Block") continue;
    blocks.push_back(StageLog[i].Instance);
    // The steps after the wait see BufferToggle already flipped: 1 after A,
    // 0 after B.
    toggles.push_back(StageLog[i].BufferToggle);
  }
  EXPECT_EQ(blocks, (std::vector<int>{1, 2}));
  EXPECT_EQ(toggles, (std::vector<int>{1, 0}));

  // Each turn queues the other capture buffer before its wait and plays what
  // the turn before it packed; the release at the end leaves nothing open.
  const std::pair<platform::WaveCall, int> calls[] = {
      {platform::WaveCall::InOpen, 1},      {platform::WaveCall::InStart, 1},
      {platform::WaveCall::InAddBuffer, 4}, {platform::WaveCall::OutOpen, 1},
      {platform::WaveCall::OutWrite, 3},    {platform::WaveCall::InReset, 1},
      {platform::WaveCall::InUnprepare, 4}, {platform::WaveCall::InClose, 1},
      {platform::WaveCall::OutClose, 1},
  };
  for (const auto& [call, count] : calls)
    EXPECT_EQ(device.callCount(call), count) << static_cast<int>(call);
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_FALSE(device.playbackFormat().has_value());
}

TEST_F(RunTurnOrder, FeedsGetTheirInputsModeAndBlockSize) {
  Settings.BlockSize = 64;
  Settings.Modulation = 2;
  DeliverThenStopAfter(1);
  StartRun();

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
  RunFeeds(InstalledWindows());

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
  EXPECT_EQ(recorded, InstalledFeedCount());
}

// The installed windows' rows become the run's feeds; a row naming no block
// has no pins to read and is left out. Without windows there are no feeds.
TEST_F(RunTest, InstalledWindowsBringTheirFeedsAndAFeedNamingNoBlockIsLeftOut) {
  const FeedRow rows[] = {{"Nowhere", BlockId::None}, test_support::kDisplayFeeds[0]};
  host.Feeds = rows;
  InstallProgramWindows(&host);
  ASSERT_EQ(InstalledFeedCount(), 1);
  EXPECT_STREQ(InstalledFeed(0).Operation, "TTimeLineForm1::DrawScope");

  InstallProgramWindows(nullptr);
  EXPECT_EQ(InstalledFeedCount(), 0);
  EXPECT_NE(&InstalledWindows(), static_cast<ProgramWindows*>(&host));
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

// Scopes follow their blocks on the canvas, every other feed its window as
// well; a hidden window is not fed even with its block placed.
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
      StopRun();
    else
      device.completeCapture(Samples);
  };
  StartRun();
  EXPECT_EQ(fedInTurn1, 0);
  EXPECT_EQ(Count(c.Operation), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, RunFeedGuards,
    ::testing::Values(
        FeedGuardCase{"Scope2", "TTimeLineForm2::DrawScope", BlockId::Scope2, true},
        FeedGuardCase{"FFT2", "TSpectrumForm2::DrawSpectrum", BlockId::FFT2, false},
        FeedGuardCase{"Chart", "TGraphForm::DrawChart", BlockId::Chart, false},
        FeedGuardCase{"Bars3", "TBarsForm3::UpdateBars", BlockId::Bars3, false},
        FeedGuardCase{"Waterfall3", "TWaterfallForm3::DrawWaterfall", BlockId::Waterfall3, false},
        FeedGuardCase{"EyeCursor", "TEyeCursorForm::ProcessBlock", BlockId::EyeCursor, false},
        FeedGuardCase{"VoiceCursor", "TVoiceCursorForm::ProcessBlock", BlockId::VoiceCursor,
                      false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunTest, FeedWithItsRunSwitchOffIsNotFed) {
  // The same feeds beside them with their switches on are fed.
  host.Place(BlockId::Scope1);
  host.Place(BlockId::Scope2);
  for (BlockId spectrum : {BlockId::FFT3, BlockId::FFT4}) {
    host.Place(spectrum);
    host.Show(spectrum);
  }
  Settings.Scope[1].Run = 0;
  Settings.Scope[2].Run = 1;
  Settings.FFT[3].Run = 0;
  Settings.FFT[4].Run = 1;
  DeliverThenStopAfter(1);
  StartRun();
  EXPECT_EQ(TurnsDone(), 1);
  EXPECT_EQ(Count("TTimeLineForm1::DrawScope"), 0);
  EXPECT_EQ(Count("TSpectrumForm3::DrawSpectrum"), 0);
  EXPECT_EQ(Count("TTimeLineForm2::DrawScope"), 1);
  EXPECT_EQ(Count("TSpectrumForm4::DrawSpectrum"), 1);
}

// Each SourceType runs its own stage between the capture wait and the
// processing, while its block is on the canvas: the sound-card and generator
// stages write the first output of their block (marked as unwritten before
// the turn); the network stages pass on what their receiver wrote, which
// the run silenced at its start, so no block of an earlier run goes on; 0 or
// an unknown type run none, and every turn still ends. A source whose block
// is not on the canvas runs no stage.
TEST_F(RunTest, SourceTypeChoosesTheSourceStage) {
  struct Case {
    BlockId source;
    bool writesItsOutputs;
  };
  const Case cases[] = {{BlockId::SingleChanAM, true},
                        {BlockId::SingleChanFM, true},
                        {BlockId::DualChanAM, true},
                        {BlockId::DualChanFM, true},
                        {BlockId::FourChanAMStereo, true},
                        {BlockId::FourChanFMStereo, true},
                        {BlockId::FourChanAMMono, true},
                        {BlockId::EightChanAMStereo, true},
                        {BlockId::EightChanAMMix, true},
                        {BlockId::TestGen, true},
                        {BlockId::TCPInput, false},
                        {BlockId::UDPInput, false},
                        {BlockId::EMG, true}};
  const float unwritten = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.source));
    Settings.SourceType = ToInt(c.source);
    Settings.TestGenEnable[0] = 1;
    float* out = nullptr;
    for (const PinSlot& pin : BlockTypeOf(c.source).Pins) {
      if (pin.IsInput) continue;
      out = TerminalTable[ToInt(pin.Terminal)].OutBuffer;
      break;
    }
    ASSERT_NE(out, nullptr);
    for (const bool placed : {false, true}) {
      SCOPED_TRACE(placed ? "on the canvas" : "not on the canvas");
      host.OnCanvas.fill(false);
      if (placed) host.Place(c.source);
      std::fill(out, out + 16, unwritten);
      const int before = TurnsDone();
      DeliverThenStopAfter(1);
      StopRun();  // network ready flags set, so the network waits pass
      host.StatusLines.clear();
      StartRun();
      ASSERT_EQ(TurnsDone(), before + 1);
      for (int i = 0; i < 16; ++i) {
        if (!c.writesItsOutputs)
          EXPECT_EQ(out[i], 0.0f) << i;
        else
          EXPECT_EQ(std::isfinite(out[i]), placed) << i;
      }
    }
  }
  for (int type : {0, 13}) {
    SCOPED_TRACE(type);
    Settings.SourceType = type;
    const int before = TurnsDone();
    DeliverThenStopAfter(1);
    StopRun();
    StartRun();
    EXPECT_EQ(TurnsDone(), before + 1);
  }
}

TEST_F(RunTest, StereoInputChoosesTheStereoUnpack) {
  Settings.StereoInput = 1;
  Settings.WaveInChannels = 2;
  Settings.WaveInBlockAlign = 4;
  Settings.WaveInBytesPerSecond = 176400;
  // Frames of (7, 9): the first sample of a frame goes right, the second left.
  Samples.resize(2 * 2756);
  for (std::size_t i = 0; i < Samples.size(); ++i) Samples[i] = i % 2 == 0 ? 7 : 9;
  DeliverThenStopAfter(1);
  StartRun();
  EXPECT_EQ(Input.InputIntRight[2755], 7);
  EXPECT_EQ(Input.InputIntLeft[2755], 9);
  EXPECT_EQ(device.callCount(platform::WaveCall::InOpen), 1);
}

TEST_F(RunTest, TheFormatOpenedAtStartChoosesTheUnpack) {
  // The input choice says stereo, but the device was opened mono: blocks
  // are unpacked as the device delivers them until the next start.
  Settings.StereoInput = 1;
  Samples.assign(2756, 7);
  DeliverThenStopAfter(1);
  StartRun();
  EXPECT_EQ(Input.InputIntLeft[2755], 7);
  EXPECT_FLOAT_EQ(Input.InputSamplesRight[2755], 7.0f);
}

}  // namespace
