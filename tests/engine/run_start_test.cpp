// Every run starts from rest: a STOP and a new RUN give, for the same
// capture, what the first run gave, and nothing an earlier run's input
// earned is played in a later run; the AM unit's first block brings no
// start step into the blocks after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/FrequencyCounter.h"
#include "engine/MidiOutput.h"
#include "engine/MidiVoices.h"
#include "engine/RunLoop.h"
#include "engine/SignalTables.h"
#include "model/BlockTypeTable.h"
#include "model/SourceFilters.h"
#include "platform/mm/recording_midi_device.h"
#include "run_fixture.h"
#include "tests/support/reward_design_settings.h"
#include "tests/support/terminal_wiring.h"
#include "tests/support/wave_sound_settings.h"

namespace {

constexpr int kFrames = 2756;

// A capture block of the AM unit's carrier: steady at 8000, with 10 Hz of
// depth `burst` in its envelope, and a 30 Hz background of 300.
std::vector<std::int16_t> CarrierBlock(int block, double carrierHz, double burst) {
  std::vector<std::int16_t> x(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double t = (double(block) * kFrames + i) / 44100.0;
    const double envelope = 8000 + 300 * std::sin(2 * std::numbers::pi * 30 * t) +
                            burst * std::sin(2 * std::numbers::pi * 10 * t);
    x[i] = static_cast<std::int16_t>(
        std::lround(envelope * std::cos(2 * std::numbers::pi * carrierHz * t)));
  }
  return x;
}

class RunStartTest : public RunTest {
 protected:
  // Single Chan AM at 256 samples/s -> BP1 (8-12 Hz) -> Reward1 (envelope
  // in 100-20000) -> Wave Sound (left amplitude tone); every other
  // processing block and both frequency counters read the unit too.
  RunStartTest() {
    Settings.SourceType = ToInt(BlockId::SingleChanAM);
    Settings.Modulation = 1;
    test_support::ProcessAt256();
    ConfigureSourceFilters(FmCarrierKernelTargets());
    const int unit = ToInt(TerminalId::SingleChanAM_Out1);
    TerminalTable[unit].OutLevel = 1;
    host.Place(BlockId::SingleChanAM);
    for (const BlockType& row : BlockTypeTable()) {
      if (row.Family != BlockFamily::Processing) continue;
      host.Place(row.Id);
      for (const auto& pin : row.Pins)
        if (!IsOutputTerminal(ToInt(pin.Terminal)))
          test_support::WireTerminals(unit, ToInt(pin.Terminal));
    }
    test_support::WireTerminals(ToInt(TerminalId::BP1_Out1), ToInt(TerminalId::Reward1_In1));
    test_support::WireTerminals(ToInt(TerminalId::Reward1_Out1), ToInt(TerminalId::WaveOut_In1));
    test_support::WireTerminals(ToInt(TerminalId::BP1_Out1), ToInt(TerminalId::FreqCntr1_In1));
    test_support::WireTerminals(unit, ToInt(TerminalId::FreqCntr2_In1));
    for (BlockId b : {BlockId::WaveOut, BlockId::FreqCntr1, BlockId::FreqCntr2}) host.Place(b);
    test_support::PassBand(1, 8, 12);
    test_support::RewardEnvelopeBetween(1, 100, 20000);
    test_support::PlayLeftAmplitudeTone(440, 10);
  }

  struct Turn {
    std::vector<float> outputs;  // every processing output, then the counters' values
  };
  struct Run {
    std::vector<Turn> turns;
    std::vector<std::int16_t> left;  // what the run played on the left
  };

  // One run of `turns` turns; capture block k is burst(k)'s depth.
  Run RunWith(int turns, const std::function<double(int)>& burst) {
    Run run;
    device.clearPlayed();
    int delivered = 0;
    const int before = TurnsDone();
    host.OnPump = [&](FakeRunHost&) {
      device.completePlayback(2);
      const int done = TurnsDone() - before;
      if (done > int(run.turns.size())) run.turns.push_back(Snapshot());
      if (done >= turns) {
        StopRun();
        return;
      }
      if (device.completeCapture(
              CarrierBlock(delivered, Settings.CarrierFreq[0], burst(delivered))))
        ++delivered;
    };
    StartRun();
    for (std::size_t i = 0; i + 1 < device.played().size(); i += 2)
      run.left.push_back(device.played()[i]);
    return run;
  }

  static Turn Snapshot() {
    Turn t;
    for (const BlockType& row : BlockTypeTable()) {
      if (row.Family != BlockFamily::Processing) continue;
      for (const auto& pin : row.Pins) {
        const int n = ToInt(pin.Terminal);
        if (!IsOutputTerminal(n)) continue;
        const float* out = TerminalTable[n].OutBuffer;
        t.outputs.insert(t.outputs.end(), out, out + Settings.BlockSize);
      }
    }
    for (const FreqCntrState& counter : FreqCntr) t.outputs.push_back(counter.Value);
    return t;
  }

  static int Sounding(const std::vector<std::int16_t>& left) {
    return static_cast<int>(
        std::count_if(left.begin(), left.end(), [](std::int16_t v) { return v != 0; }));
  }
};

TEST_F(RunStartTest, ASecondRunGivesWhatTheFirstGaveForTheSameCapture) {
  const auto bursts = [](int k) { return k >= 8 && k < 24 ? 400.0 : 0.0; };
  const Run first = RunWith(32, bursts);
  ASSERT_EQ(first.turns.size(), 32u);
  ASSERT_GT(Sounding(first.left), 0) << "the bursts earn the reward";
  // A third run after a different one: every filter, detector, averager,
  // counter, source chain and voice starts where the first one did.
  RunWith(20, [](int k) { return k < 12 ? 400.0 : 100.0; });
  const Run again = RunWith(32, bursts);
  ASSERT_EQ(again.turns.size(), first.turns.size());
  for (std::size_t k = 0; k < first.turns.size(); ++k)
    ASSERT_EQ(again.turns[k].outputs, first.turns[k].outputs) << "turn " << k;
  EXPECT_EQ(again.left, first.left);
}

TEST_F(RunStartTest, NoRewardIsPlayedThatTheRunsOwnInputDidNotEarn) {
  const auto none = [](int) { return 0.0; };
  // The program's first run: the unit's start brings no reward.
  const Run first = RunWith(24, none);
  EXPECT_EQ(Sounding(first.left), 0);

  // STOP while the reward sounds, then RUN with nothing to earn it.
  const Run rewarded = RunWith(24, [](int) { return 400.0; });
  const std::vector<std::int16_t> last(rewarded.left.end() - kFrames, rewarded.left.end());
  ASSERT_GT(Sounding(last), 0) << "the reward sounds at STOP";
  const Run after = RunWith(24, none);
  EXPECT_EQ(Sounding(after.left), 0);

  // A real reward still comes in the run that earns it.
  const Run earned = RunWith(24, [](int k) { return k >= 4 ? 400.0 : 0.0; });
  EXPECT_GT(Sounding(earned.left), 0);
}

TEST_F(RunStartTest, TheUnitsFirstBlockStartsAtZeroAndFollowsItsInput) {
  const int unit = ToInt(TerminalId::SingleChanAM_Out1);
  std::vector<float> out;
  const int before = TurnsDone();
  int delivered = 0;
  host.OnPump = [&](FakeRunHost&) {
    device.completePlayback(2);
    const int done = TurnsDone() - before;
    if (done > int(out.size()) / 16) {
      const float* o = TerminalTable[unit].OutBuffer;
      out.insert(out.end(), o, o + 16);
    }
    if (done >= 8) {
      StopRun();
      return;
    }
    if (device.completeCapture(CarrierBlock(delivered, Settings.CarrierFreq[0], 400))) ++delivered;
  };
  StartRun();
  ASSERT_EQ(out.size(), 8u * 16);
  const auto peak = [&out](int from, int to) {
    float p = 0;
    for (int i = 16 * from; i < 16 * to; ++i) p = std::max(p, std::fabs(out[i]));
    return p;
  };
  // The first sample is 0, and the first block swings no wider than the
  // envelope's 10 Hz and 30 Hz do later, where a unit from rest would start
  // at the carrier's whole level (8000 against a swing of 700).
  EXPECT_LT(std::fabs(out[0]), 0.01f * peak(4, 8));
  EXPECT_GT(peak(4, 8), 0.0f);
  EXPECT_LT(peak(0, 1), 1.2f * peak(4, 8));
}

TEST_F(RunStartTest, AMidiNoteHeldAtStopEndsAtTheNextRun) {
  platform::RecordingMidiDevice midi;
  ASSERT_EQ(OpenMidiOut(MidiOutHandle, 0), 1);
  host.Place(BlockId::MIDIOut);
  std::vector<float> reward(kIdleInputBufferLength, 100.0f);
  for (TerminalId t : {TerminalId::MIDIOut_In1, TerminalId::MIDIOut_In2})
    TerminalTable[ToInt(t)].InBuffer = reward.data();
  Settings.MIDIOutActive = 1;
  for (int k = 0; k < 4; ++k) Settings.MIDIOutEnable[k] = 1;
  Settings.MIDIOutMode[0] = 1;  // voice 1: frequency, channel 0
  Settings.MIDIOutMode[1] = 2;  // voice 2: amplitude, channel 1
  Settings.MIDIOutMode[2] = Settings.MIDIOutMode[3] = 0;
  Settings.MIDIOutVolume = 100;
  RunWith(2, [](int) { return 0.0; });  // voice 1 holds note 48, voice 2 its base note
  midi.clear();
  std::fill(reward.begin(), reward.end(), 0.0f);
  RunWith(1, [](int) { return 0.0; });
  const std::vector<std::uint32_t> expected = {
      0x00003090, 0x00006491, 0x00002490, 0x00002491,  // RUN: both held notes end
      0x00000090, 0x00642490,                          // turn 1: voice 1 at its base note
  };
  EXPECT_EQ(midi.messages(), expected);
  CloseMidiOut(MidiOutHandle);
}

}  // namespace
