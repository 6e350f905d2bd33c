// Which blocks take part in the turn under way, and what the readers of a
// block that does not run get. The run asks here, and only here, whether a
// source or processing step runs, a display or cursor is fed, a frequency
// counter counts and the sound, MIDI, packet and NeuroServer outputs act:
// - a source runs while it is on the canvas and is the design's source type;
// - a processing block runs while it is on the canvas and its first input
//   has an evaluation level;
// - every other block (displays, meters, counters, cursors, sound, MIDI,
//   packet and NeuroServer outputs) acts only while it is on the canvas.
// A block that does not run gives zeros on every output from the run's
// first turn on: the run silences those outputs before its first turn, so
// no reader meets a block computed in an earlier run or for an earlier
// design, whatever Delete, Load Design, New or a change of source left in
// the buffers.
#pragma once

#include "model/BlockIds.h"

class RunHost;

bool BlockRuns(RunHost& host, BlockId block);

// Before a run's first turn: every processing output and the outputs of
// the network sources, which keep their last block between runs, hold
// zeros. The outputs of the blocks that run are written before they are
// read; those of the blocks that do not run stay silent for the whole run.
void SilenceOutputsForRun();
