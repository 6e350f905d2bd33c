// The feeds of the display, frequency counter and cursor windows that every
// turn makes after the processing levels. The installed program windows bring
// their rows (the main window's come from its window registry) in the order
// they run; each row names its block, its guard, its run switch and its
// further argument, and its inputs are the block's input pins in pin order.
#pragma once

#include <cstdint>
#include <span>

#include "model/BlockIds.h"

class RunHost;

// What makes a feed run besides its run switch. Every feed runs only while
// its block is on the canvas (engine/BlockRuns.h).
enum class FeedGuard : std::uint8_t {
  OnCanvas,       // the block's body shape is on the design canvas
  WindowVisible,  // ... and the block's window is shown
};

// The further argument that follows the inputs.
enum class FeedMode : std::uint8_t {
  None,        // inputs and block size only
  One,         // the constant 1 (oscilloscopes)
  Modulation,  // the Modulation setting
};

struct FeedCall;
using FeedOperation = void (*)(const FeedCall& call);

inline constexpr int kMaxFeedInputs = 8;

struct FeedRow {
  const char* Operation = "";  // e.g. "TTimeLineForm1::DrawScope"
  BlockId Block = BlockId::None;
  FeedGuard Guard = FeedGuard::WindowVisible;
  const std::uint8_t* RunSwitch = nullptr;  // fed only while it reads 1; none when null
  FeedMode Mode = FeedMode::None;
  // What the feed calls. The program's rows all have one; a row without
  // (the run suites' recording rows) calls the stand-in a test set, or
  // nothing.
  FeedOperation Run = nullptr;
};

// The arguments of one feed: the inputs' samples in pin order, the mode when
// the row has one, and the block size.
struct FeedCall {
  const FeedRow* Row;
  int Index;  // 0-based row number
  const float* Inputs[kMaxFeedInputs];
  int InputCount;
  std::int32_t Mode;
  std::int32_t BlockSize;
};

inline constexpr int kMaxFeeds = 32;

// Replaces the installed rows by these, in this order (at most kMaxFeeds,
// rows naming no block left out); every row's operation becomes its own again.
// Installing the program windows (engine/ProgramWindows.h) installs their
// rows through this.
void InstallFeeds(std::span<const FeedRow> rows);
int InstalledFeedCount();
// The installed row at index; index must be below InstalledFeedCount().
const FeedRow& InstalledFeed(int index);

// The operation a row calls; a test may put its own in place of a row's.
void SetFeedOperation(int index, FeedOperation operation);
FeedOperation GetFeedOperation(int index);
// What rows with no operation of their own call, at every feed from now on;
// null (the start) makes those feeds do nothing. A test's seam.
void SetStandInFeedOperation(FeedOperation operation);
// Puts every row's own operation back.
void ResetFeedOperations();

// Runs the feeds in order. Each row's guard, run switch, block size and input
// buffers are read when the row comes up, since a feed may pump messages.
// The guards ask the host whether a block or its window is shown.
void RunFeeds(RunHost& host);
