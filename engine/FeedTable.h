// The feeds of the display, frequency counter and cursor windows that every
// turn makes after the processing levels, in a fixed order, each with its
// guard, its input terminals and its further argument.
#pragma once

#include <cstdint>

#include "model/BlockIds.h"
#include "model/SettingsStore.h"

class RunHost;

// What makes a feed run besides its run switch.
enum class FeedGuard : std::uint8_t {
  OnCanvas,       // the block's body shape is on the design canvas
  WindowVisible,  // the block's window is shown
};

// The further argument that follows the inputs.
enum class FeedMode : std::uint8_t {
  None,        // inputs and block size only
  One,         // the constant 1 (oscilloscopes)
  Modulation,  // the Modulation setting
};

struct FeedCall;
using FeedOperation = void (*)(const FeedCall& call);

struct FeedRow {
  const char* Operation;  // e.g. "TTimeLineForm1::DrawScope"
  BlockId Block;
  FeedGuard Guard;
  std::uint8_t SettingsStore::*RunSwitch;  // must be 1 when given
  FeedMode Mode;
  int InputCount;
  std::int32_t Terminals[8];  // input terminals in pin order
};

// The arguments of one feed: the inputs' samples in pin order, the mode when
// the row has one, and the block size.
struct FeedCall {
  const FeedRow* Row;
  int Index;  // 0-based row number
  const float* Inputs[8];
  int InputCount;
  std::int32_t Mode;
  std::int32_t BlockSize;
};

inline constexpr int FeedCount = 20;
extern const FeedRow FeedTable[FeedCount];

// The operation each row calls. The rows of the windows start as stand-ins
// that record the call in StageLog; the main window installs the windows'
// own operations. The frequency counter rows call RunFreqCntrBlock.
void SetFeedOperation(int index, FeedOperation operation);
FeedOperation GetFeedOperation(int index);
// Puts every row back to its stand-in.
void ResetFeedOperations();

// Runs the feeds in order. Each row's guard, run switch, block size and input
// buffers are read when the row comes up, since a feed may pump messages.
void RunFeeds(RunHost& host);
