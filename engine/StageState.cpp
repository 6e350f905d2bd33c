/*
 * Fans one call out to the reset of each stage, table, voice and buffer group, so a caller needs
 * no list of its own.
 */
#include "engine/StageState.h"

void ResetStageState() {
  ResetFilterStepState();
  ResetGateStepState();
  ResetCombinerStepState();
  ResetFrequencyCounterState();
  ResetMuxDemultiplexerState();
  ResetMuxStageState();
  ResetAmStageState();
  ResetFmStageState();
  ResetEmgAndTestStageState();
  ResetSignalTables();
  ResetWaveSoundState();
  ResetMidiVoiceState();
  ResetSourceFrameState();
  ResetSourceBufferState();
  ResetInputUnpackState();
}
