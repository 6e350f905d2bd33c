#include "engine/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <string>

#include "dsp/VectorState.h"
#include "engine/BlockRuns.h"
#include "engine/EvaluationLevels.h"
#include "engine/FeedTable.h"
#include "engine/FrequencyCounter.h"
#include "engine/GateSteps.h"
#include "engine/InputUnpack.h"
#include "engine/MidiOutput.h"
#include "engine/MidiVoices.h"
#include "engine/NetworkStages.h"
#include "engine/ProgramWindows.h"
#include "engine/RunFlags.h"
#include "engine/SoundDevices.h"
#include "engine/Stages.h"
#include "engine/StepContract.h"
#include "engine/StepInputs.h"
#include "engine/WaveSound.h"
#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "model/StartValue.h"
#include "model/TerminalTable.h"
#include "platform/shell/clock.h"

namespace {

using std::chrono::milliseconds;

// A host that polls its message queue pauses this long between polls: 1 ms
// in the capture and TCP waits, 2 ms in the UDP wait.
constexpr milliseconds kCapturePollPause{1};
constexpr milliseconds kTcpPollPause{1};
constexpr milliseconds kUdpPollPause{2};
// A network source wait switches the LED off once no block has come for as
// long as a hundred of its polls take: 100 ms for TCP, 200 ms for UDP.
constexpr std::int32_t kNetworkLedPolls = 100;

// The engine's function for each stage the source-type rows name.
struct SourceStageRow {
  SourceStage Stage;
  StepFunction Run;
};
constexpr SourceStageRow kSourceStages[] = {
    {SourceStage::DemodulateSingleChanAM, DemodulateSingleChanAM},
    {SourceStage::DemodulateSingleChanFM, DemodulateSingleChanFM},
    {SourceStage::DemodulateDualChanAM, DemodulateDualChanAM},
    {SourceStage::DemodulateDualChanFM, DemodulateDualChanFM},
    {SourceStage::DemodulateFourChanAMStereo, DemodulateFourChanAMStereo},
    {SourceStage::DemodulateFourChanFMStereo, DemodulateFourChanFMStereo},
    {SourceStage::DemodulateFourChanAMMono, DemodulateFourChanAMMono},
    {SourceStage::DemodulateEightChanAMStereo, DemodulateEightChanAMStereo},
    {SourceStage::DemodulateEightChanAMMix, DemodulateEightChanAMMix},
    {SourceStage::GenerateTestSignals, GenerateTestSignals},
    {SourceStage::ReadTCPInputBlock, ReadTCPInputBlock},
    {SourceStage::ReadUDPInputBlock, ReadUDPInputBlock},
    {SourceStage::FilterEMGInput, FilterEMGInput},
};

constexpr const SourceStageRow* FindStage(SourceStage stage) {
  for (const SourceStageRow& row : kSourceStages) {
    if (row.Stage == stage) return &row;
  }
  return nullptr;
}
static_assert(
    [] {
      for (const SourceTypeRow& source : kSourceTypes) {
        if ((FindStage(source.Stage) == nullptr) != (source.Stage == SourceStage::None))
          return false;
      }
      return true;
    }(),
    "every source type's stage has its function");

}  // namespace

StepFunction SourceStageFunction(SourceStage stage) {
  const SourceStageRow* found = FindStage(stage);
  return found != nullptr ? found->Run : nullptr;
}

namespace {

struct ProcessingStepRow {
  ProcessingStep Step;
  StepFunction Run;
};

// Found by the step's number: each row stands at its step's place, one row
// for each step.
constexpr ProcessingStepRow kProcessingSteps[] = {
    {ProcessingStep::LP, RunLPBlock},         {ProcessingStep::BP, RunBPBlock},
    {ProcessingStep::Reward, RunRewardBlock}, {ProcessingStep::Suppress, RunSuppressBlock},
    {ProcessingStep::Avg, RunAvgBlock},       {ProcessingStep::Summer, RunSummerBlock},
    {ProcessingStep::Sum, RunSumBlock},       {ProcessingStep::Compare, RunCompareBlock},
};
static_assert(
    [] {
      for (std::size_t n = 0; n < std::size(kProcessingSteps); ++n) {
        if (static_cast<std::size_t>(kProcessingSteps[n].Step) != n) return false;
      }
      return std::size(kProcessingSteps) == static_cast<std::size_t>(ProcessingStep::None);
    }(),
    "every processing step has its function, at the step's place");

// The step's view of a block for this turn: its inputs resolved through the
// terminal table (an unwired input reads the idle buffer) and its outputs'
// buffers, both in the catalogue's pin order.
StepContext ContextFor(BlockId block, int instance) {
  StepContext step;
  step.Instance = instance;
  step.BlockSize = RunBlockSize();
  for (const PinSlot& pin : BlockTypeOf(block).Pins) {
    const std::int32_t terminal = ToInt(pin.Terminal);
    if (pin.IsInput) {
      if (step.InputCount < kMaxStepInputs)
        step.Inputs[step.InputCount++] = InputSamplesOf(terminal);
    } else if (step.OutputCount < kMaxStepOutputs) {
      step.Outputs[step.OutputCount++] = TerminalTable[terminal].OutBuffer;
    }
  }
  return step;
}

void CountPoll(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// A network source (TCPInput, UDPInput) waits until its receiver has a
// complete block and sets `ready`. STOP releases the wait by setting the ready
// flag. `rounds` counts the wait's wake-ups in this turn.
void WaitForNetworkBlock(RunHost& host, std::uint8_t& ready, std::int32_t& rounds,
                         milliseconds pollPause) {
  const milliseconds ledOffAfter = kNetworkLedPolls * pollPause;
  const RunHost::TimePoint started = platform::clockService().now();
  while (ready == 0) {
    const bool ledDue = platform::clockService().now() - started <= ledOffAfter;
    host.WaitForMessages(
        ledDue ? started + ledOffAfter + milliseconds(1) : RunHost::TimePoint::max(), pollPause);
    CountPoll(rounds);
    if (platform::clockService().now() - started > ledOffAfter) host.SetTcpUdpLed(false);
  }
  ready = 0;
  rounds = 0;
}

void RunSourceStage(RunHost& host) {
  const SourceTypeRow* source = FindSourceType(Settings.SourceType);
  if (source == nullptr || !BlockRuns(host, source->Block)) return;
  const StepFunction stage = SourceStageFunction(source->Stage);
  if (stage == nullptr) return;
  switch (source->Stage) {
    case SourceStage::ReadTCPInputBlock:
      WaitForNetworkBlock(host, RunState.TcpBlockReady, RunState.TcpWaitCounter, kTcpPollPause);
      // The wait pumped messages: the design may have changed meanwhile.
      if (Settings.SourceType == source->Type) stage(ContextFor(source->Block, source->Type));
      CountLedWatchdog(PacketLink::Tcp);
      return;
    case SourceStage::ReadUDPInputBlock:
      WaitForNetworkBlock(host, RunState.UdpBlockReady, RunState.UdpWaitCounter, kUdpPollPause);
      if (Settings.SourceType == source->Type) stage(ContextFor(source->Block, source->Type));
      CountLedWatchdog(PacketLink::Udp);
      return;
    default:
      stage(ContextFor(source->Block, source->Type));
      return;
  }
}

void RunLevels(RunHost& host) {
  RunProcessingLevels(
      std::span<const TerminalRecord, kTerminalCount>(TerminalTable),
      [&host](BlockId block) { return BlockRuns(host, block); },
      [](const RunOrderEntry& entry) {
        kProcessingSteps[static_cast<int>(entry.Step)].Run(ContextFor(entry.Block, entry.Instance));
      });
  // A gate that does not run shows no envelope, not the last one it had.
  for (const RunOrderEntry& entry : BlockRunOrder()) {
    const bool gate =
        entry.Step == ProcessingStep::Reward || entry.Step == ProcessingStep::Suppress;
    if (gate && !BlockRuns(host, entry.Block))
      ShowRestingGateMeters(entry.Step == ProcessingStep::Suppress, entry.Instance);
  }
}

// Each frequency counter on the canvas counts this turn's block; its window
// shows the value in the feeds that follow.
void RunFrequencyCounters(RunHost& host) {
  for (int n = 1; n <= kFreqCntrCount; ++n) {
    if (BlockRuns(host, kFreqCntrBlocks[n - 1])) RunFreqCntrBlock(n);
  }
}

// A device call has failed since the run last started: only that first
// failure is shown; the release of the devices after it reports nothing.
bool DeviceFailed = false;

// Capture waits in a row that timed out with no buffer filled since.
int CaptureTimeOutsInARow = 0;

// True when the device call failed. The first failure since the start shows
// its "Wave Device Message" box with the device layer's reason on a second
// line, adds the reason (and what the user can do about it) as a status
// line, and stops a run that is in its turns. The program stays open, so the
// user can mend the device and start again with the design as it was.
bool Failed(RunHost& host, const WaveDeviceError& error) {
  if (!error) return false;
  if (DeviceFailed) return true;
  DeviceFailed = true;
  const std::string reason = WaveDeviceReason(error);
  const std::string advice = waveLastDeviceAdvice();
  host.ShowMessageBox((std::string(error.Message) + "\n" + reason).c_str(), WaveDeviceCaption);
  host.AddStatusLine((advice.empty() ? reason : reason + "; " + advice).c_str());
  if (RunState.StopRequested == 0) StopRun();
  return true;
}

// Opens and arms both devices for a new run. False after the first failure,
// which has been reported.
bool SetUpDevices(RunHost& host) {
  // The first block played is silence. Buffer A still holds the last block
  // packed by the previous run, feedback this run has not earned; the sound
  // card's cushion takes it at once and the first turn queues it again, so
  // it would be heard twice as the run starts.
  std::fill(std::begin(WaveDevices.WaveOutBufferA), std::end(WaveDevices.WaveOutBufferA), 0);
  SetupWaveOut();
  if (Failed(host, OpenWaveOut()) || Failed(host, PrepareWaveOutHeader(WaveSlot::A))) return false;
  WriteWaveOut(WaveSlot::A);
  SetupWaveIn();
  return !Failed(host, OpenWaveIn()) && !Failed(host, PrepareWaveInHeader(WaveSlot::A)) &&
         !Failed(host, AddWaveInBuffer(WaveSlot::A)) && !Failed(host, StartWaveIn());
}

// Queues the playback buffer packed in the previous turn, unless the device
// still plays what was last queued from that buffer.
void QueueWaveOut(RunHost& host, WaveSlot slot) {
  if (WaveOutSlotBusy(slot)) return;
  InitWaveOutHeader(slot);
  if (!Failed(host, PrepareWaveOutHeader(slot))) WriteWaveOut(slot);
}

// Waits for the device to fill the slot's capture buffer, handling messages
// meanwhile; the device wakes the wait when it marks a buffer done. Returns
// early on a stop; after the time-out timer has fired it restarts the
// capture device and goes on with the buffer as the device left it (the
// reset hands back every queued buffer marked done). Time-outs that go on
// with no buffer filled in between end in a device failure.
void WaitForCapture(RunHost& host, WaveSlot slot) {
  for (;;) {
    if (WaveInBufferDone(slot)) {
      if (WaveInBufferFilled(slot)) CaptureTimeOutsInARow = 0;
      return;
    }
    host.WaitForMessages(RunHost::TimePoint::max(), kCapturePollPause);
    if (RunState.StopRequested != 0) return;
    if (RunState.InputTimedOut == 1) {
      if (!Failed(host, ResetWaveIn())) Failed(host, StartWaveIn());
      if (++CaptureTimeOutsInARow * CaptureTimeOutMs >= CaptureLostAfterMs)
        Failed(host, CaptureLost());
      return;
    }
  }
}

}  // namespace

std::int32_t IntAbs(std::int32_t value) {
  if (value == std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::max();
  return value < 0 ? -value : value;
}

void RunTurn() {
  RunHost& host = InstalledWindows();
  const WaveSlot x = RunState.BufferToggle == 0 ? WaveSlot::A : WaveSlot::B;
  const WaveSlot y = x == WaveSlot::A ? WaveSlot::B : WaveSlot::A;

  // 1. Play the sound packed during the previous turn.
  QueueWaveOut(host, x);
  // 2. Let the device fill the other capture buffer while this turn works.
  InitWaveInHeader(y);
  if (!Failed(host, PrepareWaveInHeader(y))) Failed(host, AddWaveInBuffer(y));
  // 3. Wait for this turn's capture buffer, guarded by the time-out timer.
  RunState.InputTimedOut = 0;
  host.SetTimeOutTimerEnabled(true);
  WaitForCapture(host, x);
  host.SetTimeOutTimerEnabled(false);
  // 4. A stop during the wait ends the run before this block is processed.
  if (RunState.StopRequested != 0) return;
  // The wait ran the windows' painting, which can leave the vector unit in a
  // state that slows all of this turn's numeric code down several times.
  ClearUpperVectorState();
  // 5.
  Failed(host, UnprepareWaveInHeader(x));
  if (!WaveOutSlotBusy(x)) UnprepareWaveOutHeader(x);
  // 6.
  RunState.BufferToggle = 1 - RunState.BufferToggle;
  // 7.
  if (RunState.StereoCapture == 1) {
    UnpackStereoInput();
  } else {
    UnpackMonoInput();
  }
  // 8.
  RunSourceStage(host);
  // 9.
  RunLevels(host);
  RunFrequencyCounters(host);
  // 10.
  RunFeeds(host);
  // 11. A Wave Sound block that is not on the canvas plays silence.
  if (BlockRuns(host, BlockId::WaveOut)) {
    SynthesizeWaveSound();
  } else {
    SilenceWaveSound();
  }
  // 12.
  if (BlockRuns(host, BlockId::TCPOutput) && TcpServerClientConnected == 1 &&
      RunState.EngineRunning == 1)
    host.SetTcpUdpLed(true);
  // 13.
  if (BlockRuns(host, BlockId::UDPOutput) && host.UdpPortActive()) RunUdpSendStage();
  // 14.
  if (BlockRuns(host, BlockId::NeuroServer) && host.BlockWindowVisible(BlockId::NeuroServer) &&
      NeuroServerSending == 1)
    RunNeuroServerStage();
  // 15.
  PackWaveOutput();
  // 16. A MIDI Out block that is not on the canvas silences its voices.
  if (BlockRuns(host, BlockId::MIDIOut)) {
    PlayMidiVoices();
  } else {
    SilenceMidiVoices();
  }
  ++RunState.TurnsCompleted;
}

void StartRun() {
  if (RunState.EngineRunning != 0) return;
  RunHost& host = InstalledWindows();
  ResetPacketLinksForRun();
  host.AddStatusLine("Running");
  RunState.EngineRunning = 1;
  ComputeEvaluationLevels(TerminalTable);
  // A run starts from rest: no filter, detector, source chain or voice goes
  // on from where an earlier run stopped, so nothing the new run plays was
  // earned by an earlier run's input.
  RestMidiVoices();
  RestoreRunStartValues();
  SilenceOutputsForRun();
  RunState.BufferToggle = 0;
  DeviceFailed = false;
  CaptureTimeOutsInARow = 0;
  // A start made from inside a run that is being stopped (Copy Form, Save
  // Form) finds that run's devices still open: a device opens only once.
  Failed(host, CloseSoundDevices());
  if (DeviceFailed || !SetUpDevices(host)) {
    CloseSoundDevices();
    StopRun();
    return;
  }
  // The sound is there: a MIDI synthesizer that lost it plays again.
  RestoreMidiSound(MidiOutHandle);
  RunState.StopRequested = 0;
  while (RunState.StopRequested == 0) RunTurn();
  Failed(host, CloseSoundDevices());
}

void StopRun() {
  RunHost& host = InstalledWindows();
  if (RunState.EngineRunning != 0) {
    RunState.StopRequested = 1;
    host.AddStatusLine("Stopped");
    RunState.EngineRunning = 0;
  }
  UdpPacketCounter = 0;
  RunState.UdpBlockReady = 1;
  RunState.TcpBlockReady = 1;
  host.SetTcpUdpLed(false);
}

void CaptureWaitTimedOut() {
  RunState.InputTimedOut = 1;
  InstalledWindows().SetTimeOutTimerEnabled(false);
}

void StopRunForClose() {
  RunState.StopRequested = 1;
  StopRun();
}

void ReleaseRunAtDestroy() {
  RunState.EngineRunning = 0;
  // Should the window go while a run still waits, that run ends at once
  // instead of using the devices and buffers released here.
  RunState.StopRequested = 1;
  FreeWaveInBuffers();
}
