// No feedback without a signal: what the canvas no longer holds gives
// silence. A chain (Test Generator -> BP1 -> Reward1, RMS output) feeds
// every kind of sink: the Wave Sound block (a reward tone on the left, a
// steady frequency-mode tone on the right), MIDI notes, UDP packets,
// NeuroServer lines, the EEG cursor with its training ball, a bar meter and
// a frequency counter; the Reward window shows its gauge. Each case builds
// the whole design afresh (deleting and inserting again every block), runs
// it as the control, then takes a block or a wire away as a practitioner
// does with the canvas's Delete and runs again: nothing reads what was cut
// off, a deleted sink gives nothing, and the rest goes on.
#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "engine/EegPacket.h"
#include "engine/NeuroServerLink.h"
#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/components/AbSwitches.h"
#include "platform/components/Gauges.h"
#include "platform/mm/scripted_wave_device.h"
#include "platform/net/UdpPort.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "settings/BallForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/MidiForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/RewardForm.h"
#include "tests/settings/input_recorder.h"
#include "tests/support/loopback_line_server.h"
#include "tests/support/wave_sound_settings.h"

namespace {

constexpr int kTurns = 12;

// What a user gets from a run, one bit each: what a sink gives at all, and
// whether it carries the chain's signal.
enum Heard : unsigned {
  RewardTone = 1u << 0,      // the left channel's tone, which follows the reward
  SteadyTone = 1u << 1,      // the right channel's frequency-mode tone, not moved by it
  MidiNotes = 1u << 2,       // note-ons with a velocity above 0
  UdpSignal = 1u << 3,       // UDP packets whose In1 carries samples
  NeuroLines = 1u << 4,      // NeuroServer lines sent
  NeuroSignal = 1u << 5,     // ... whose In1 value is not 0
  PointerMoves = 1u << 6,    // the EEG cursor's pointer moves
  BallMoves = 1u << 7,       // the training ball away from its centre
  BarsFed = 1u << 8,         // Bars 1 shows a reading
  BarsSignal = 1u << 9,      // ... above 0
  CounterCounts = 1u << 10,  // Freq Cntr 1 shows a count
  CounterSignal = 1u << 11,  // ... of the signal's 9 Hz
  RewardGauge = 1u << 12,    // the Reward window's gauge above 0
  Everything = (1u << 13) - 1,
};
constexpr const char* kHeardNames[] = {
    "reward tone",       "steady tone",        "MIDI notes",    "UDP signal",
    "NeuroServer lines", "NeuroServer signal", "pointer moves", "ball moves",
    "bar reading",       "bar signal",         "count",         "counted signal",
    "reward gauge"};

constexpr BlockId kDesign[] = {BlockId::TestGen,     BlockId::BP1,       BlockId::Reward1,
                               BlockId::WaveOut,     BlockId::MIDIOut,   BlockId::UDPOutput,
                               BlockId::NeuroServer, BlockId::EEGCursor, BlockId::Bars1,
                               BlockId::FreqCntr1};
constexpr TerminalId kRewardReaders[] = {TerminalId::WaveOut_In1,   TerminalId::MIDIOut_In1,
                                         TerminalId::UDPOutput_In1, TerminalId::NeuroServer_In1,
                                         TerminalId::EEGCursor_In1, TerminalId::Bars1_In1};

class AbsentBlocksRunTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    FinishStartupLoad();
    VareliumForm->ShowDesign1Click(nullptr);
    // The UDP port sends to a receiver here, which keeps each packet's In1.
    receiver_.LocalHost = "127.0.0.1";
    receiver_.RemoteHost = "127.0.0.1";
    receiver_.Active = true;
    receiver_.OnDataIn = [this](const std::uint8_t* data, int length) {
      if (length != kEegPacketLength ||
          std::strcmp(reinterpret_cast<const char*>(data), kUdpPacketTag) != 0)
        return;
      std::int32_t subPacket = -1;
      std::memcpy(&subPacket, data + 44, 4);
      float first = 0;
      std::memcpy(&first, data + 48, 4);
      if (subPacket == 0) udpIn1_.push_back(first);
    };
    TVareliumForm& f = *VareliumForm;
    f.NMUDP1.LocalHost = "127.0.0.1";
    f.NMUDP1.LocalPort = 0;
    f.NMUDP1.RemoteHost = "127.0.0.1";
    f.NMUDP1.RemotePort = receiver_.BoundPort();
  }

  static void Delete(BlockId block) {
    CanvasState.SelectedBlock = ToInt(block);
    DesignForm->Delete1Click(nullptr);
  }

  // The whole design, every block inserted again (after a Delete where it
  // was on the canvas), wired and its windows open.
  void BuildDesign() {
    for (BlockId block : kDesign) {
      if (DesignForm->BodyOf(block)->Visible) Delete(block);
    }
    for (BlockId block : kDesign) VareliumForm->InsertBlock(block, nullptr);
    Wire(ToInt(TerminalId::TestGen_Out3), ToInt(TerminalId::BP1_In1));  // 9 Hz
    Wire(ToInt(TerminalId::BP1_Out1), ToInt(TerminalId::Reward1_In1));
    for (TerminalId in : kRewardReaders) Wire(ToInt(TerminalId::Reward1_Out1), ToInt(in));
    // The counter counts the band's 9 Hz.
    Wire(ToInt(TerminalId::BP1_Out1), ToInt(TerminalId::FreqCntr1_In1));

    Settings.Reward[1].Rms = 1;
    CanvasState.SelectedBlock = ToInt(BlockId::Reward1);
    DesignForm->Properties1Click(nullptr);
    // The left channel's tone follows the reward; the right channel's is a
    // steady 440 Hz that its input does not move.
    test_support::PlayAmplitudeToneOn(0, 330, 180);
    test_support::PlaySteadyToneOn(1, 440, 100);
    // MIDI voice 1A in amplitude mode; its gain makes every turn's value new.
    MidiForm->Visible = false;
    MidiForm->Visible = true;  // its show opens the MIDI output
    Settings.MIDIOutEnable[0] = 1;
    Settings.MIDIOutMode[0] = 2;
    Derived.MidiGainFactor[0] = 100.0f;
    TVareliumForm& f = *VareliumForm;
    f.NMUDP1.Active = true;
    if (NeuroServerSending != 1) {
      std::snprintf(Settings.NeuroServerHost, sizeof Settings.NeuroServerHost, "127.0.0.1");
      std::snprintf(Settings.NeuroServerPort, sizeof Settings.NeuroServerPort, "%d",
                    neuroServer_.Port());
      NeuroServerForm->Visible = true;
      NeuroServerForm->ConnectBtnClick(nullptr);
      ASSERT_EQ(NeuroServerSending, 1);
    }
    // The EEG cursor moves the pointer while In1 leads; the ball shows it.
    EEGCursorForm->Visible = true;
    EEGCursorForm->StartCursorBtnClick(nullptr);
    Settings.EEGCursorMoveMode = 1;
    Settings.EEGCursorSensitivity = 100.0f;
    BallForm->Visible = true;
    BarsForm1->Visible = true;
    FreqCntrForm1->Visible = true;
  }

  // Runs kTurns turns on the scripted card and returns what the user got.
  // The displays are marked first (the ball at its centre, the bar and the
  // counter blank, the gauge at a reward of 50 as a run before might leave
  // it), so only this run's readings count.
  unsigned RunAndListen() {
    BallForm->Visible = false;
    BallForm->Visible = true;
    BarsForm1->SignalBar[0]->Progress = 0;
    BarsForm1->SignalMemo[0]->Text = "";
    RewardForm->RewardGauge->Progress = 50;
    FreqCntrForm1->FrequencyMemo->Text = "";
    Doubles().Midi->clear();
    pointer_.Clear();
    udpIn1_.clear();
    const std::size_t linesBefore = neuroServer_.LineCount();
    card_.clearPlayed();

    const std::int64_t until = RunState.TurnsCompleted + kTurns;
    QTimer card;
    QObject::connect(&card, &QTimer::timeout, [&] {
      card_.completePlayback(card_.queuedPlaybackBuffers());
      if (RunState.TurnsCompleted >= until) {
        if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
        return;
      }
      card_.completeCapture({});
    });
    card.start(2);
    VareliumForm->StartBtnClick(nullptr);
    card.stop();
    card_.completePlayback(card_.queuedPlaybackBuffers());
    // The packets and lines of the last turns are still on their way.
    PumpUntil([&] { return udpIn1_.size() >= kTurns - 1; }, std::chrono::seconds(1));
    PumpUntil([&] { return neuroServer_.LineCount() >= linesBefore + (kTurns - 1) * 16; },
              std::chrono::seconds(1));

    unsigned heard = 0;
    const std::vector<std::int16_t>& played = card_.played();
    for (int channel = 0; channel < 2; ++channel) {
      double sum = 0;
      for (std::size_t i = channel; i < played.size(); i += 2) sum += double(played[i]) * played[i];
      const double frames = played.size() / 2.0;
      if (frames > 0 && std::sqrt(sum / frames) > 100)
        heard |= channel == 0 ? RewardTone : SteadyTone;
    }
    for (std::uint32_t m : Doubles().Midi->messages())
      if ((m & 0xF0) == 0x90 && ((m >> 16) & 0xFF) != 0) heard |= MidiNotes;
    for (float v : udpIn1_)
      if (v != 0.0f) heard |= UdpSignal;
    const std::vector<std::string> lines = neuroServer_.Lines();
    for (std::size_t i = linesBefore; i < lines.size(); ++i) {
      std::istringstream words(lines[i]);
      std::string bang, counter, six, in1;
      if (!(words >> bang >> counter >> six >> in1) || bang != "!") continue;
      heard |= NeuroLines;
      if (in1 != "0") heard |= NeuroSignal;
    }
    if (!pointer_.Moves().empty()) heard |= PointerMoves;
    const TAbLED* ball = BallForm->AbBallLED;
    if (ball->Left != BallForm->BallCentreLeft || ball->Top != BallForm->BallCentreTop)
      heard |= BallMoves;
    if (!BarsForm1->SignalMemo[0]->GetText().empty()) heard |= BarsFed;
    if (BarsForm1->SignalBar[0]->GetProgress() > 0) heard |= BarsSignal;
    const std::string count = FreqCntrForm1->FrequencyMemo->GetText();
    if (!count.empty()) heard |= CounterCounts;
    if (!count.empty() && std::stod(count) > 5.0) heard |= CounterSignal;
    if (RewardForm->RewardGauge->GetProgress() > 0) heard |= RewardGauge;
    return heard;
  }

  static std::string Names(unsigned heard) {
    std::string names;
    for (int i = 0; i < 13; ++i)
      if (heard & (1u << i)) names += std::string(names.empty() ? "" : ", ") + kHeardNames[i];
    return names.empty() ? "nothing" : names;
  }

  platform::ScriptedWaveDevice card_;
  InputRecorder pointer_;
  LoopbackLineServer neuroServer_{LoopbackLineServer::Mode::AnswerOk};
  platform::net::TUdpPort receiver_;
  std::vector<float> udpIn1_;
};

// Takes the wire into BP1 off: selected, as a left click beside it selects
// it, then the canvas's Delete.
void RemoveSourceWire() {
  TerminalTable[ToInt(TerminalId::BP1_In1)].WireSelected = 1;
  CanvasState.SelectedBlock = 0;
  DesignForm->Delete1Click(nullptr);
}

TEST_F(AbsentBlocksRunTest, WhatTheCanvasNoLongerHoldsGivesSilenceAndTheRestGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> change;
    unsigned heard;  // what the user still gets
  };
  const auto deleting = [](BlockId block) { return [block] { Delete(block); }; };
  // A window whose block is gone, shown again (as a restored layout shows
  // it), keeps its picture: it is not fed.
  const auto deletingShown = [](BlockId block, TForm* window) {
    return [block, window] {
      Delete(block);
      window->Visible = true;
    };
  };
  // Cut off from its source, the chain leaves every sink silent and the
  // reward gauge at 0, though the sinks on the canvas still act: the steady
  // tone plays, and the NeuroServer lines, the bar and the counter carry 0.
  constexpr unsigned kCutOff = SteadyTone | NeuroLines | BarsFed | CounterCounts;
  const Case cases[] = {
      {"the whole chain", [] {}, Everything},
      {"source deleted", deleting(BlockId::TestGen), kCutOff},
      {"middle block deleted", deleting(BlockId::BP1), kCutOff},
      {"wire from the source removed", RemoveSourceWire, kCutOff},
      {"Wave Sound deleted", deleting(BlockId::WaveOut), Everything & ~(RewardTone | SteadyTone)},
      {"MIDI Out deleted", deleting(BlockId::MIDIOut), Everything & ~MidiNotes},
      {"UDP Out deleted", deleting(BlockId::UDPOutput), Everything & ~UdpSignal},
      {"NeuroServer deleted", deleting(BlockId::NeuroServer),
       Everything & ~(NeuroLines | NeuroSignal)},
      {"EEG Cursor deleted", deleting(BlockId::EEGCursor),
       Everything & ~(PointerMoves | BallMoves)},
      {"Bars1 deleted, its window shown again", deletingShown(BlockId::Bars1, BarsForm1),
       Everything & ~(BarsFed | BarsSignal)},
      {"Freq Cntr1 deleted", deleting(BlockId::FreqCntr1),
       Everything & ~(CounterCounts | CounterSignal)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildDesign();
    ASSERT_EQ(Names(RunAndListen()), Names(Everything)) << "the control run";
    c.change();
    EXPECT_EQ(Names(RunAndListen()), Names(c.heard));
  }
}

}  // namespace
