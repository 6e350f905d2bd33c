// Opens and arms the sound devices as the run's start does, so a benchmark
// can call RunTurn itself: both buffers' first halves queued, capture
// started, the run marked as going.
#pragma once

#include "engine/EvaluationLevels.h"
#include "engine/RunFlags.h"
#include "engine/SoundDevices.h"
#include "model/TerminalTable.h"

namespace bench_support {

inline void ArmDevicesForTurns() {
  ComputeEvaluationLevels(TerminalTable);
  RunState.BufferToggle = 0;
  SetupWaveOut();
  OpenWaveOut();
  PrepareWaveOutHeader(WaveSlot::A);
  WriteWaveOut(WaveSlot::A);
  SetupWaveIn();
  OpenWaveIn();
  PrepareWaveInHeader(WaveSlot::A);
  AddWaveInBuffer(WaveSlot::A);
  StartWaveIn();
  RunState.EngineRunning = 1;
  RunState.StopRequested = 0;
}

}  // namespace bench_support
