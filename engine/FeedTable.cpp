#include "engine/FeedTable.h"

#include <array>

#include "dsp/VectorState.h"
#include "engine/BlockRuns.h"
#include "engine/RunHost.h"
#include "engine/StepInputs.h"
#include "model/BlockTypeTable.h"
#include "model/SettingsStore.h"

namespace {

// What a row with no operation of its own calls; nothing unless one is set.
FeedOperation StandIn = nullptr;

void RunStandIn(const FeedCall& call) {
  if (StandIn) StandIn(call);
}

struct InstalledRows {
  std::array<FeedRow, kMaxFeeds> Rows{};
  std::array<FeedOperation, kMaxFeeds> Operations{};
  int Count = 0;
};

InstalledRows Feeds;

FeedOperation OwnOperation(const FeedRow& row) { return row.Run ? row.Run : RunStandIn; }

// A window whose block is not on the canvas is not fed: it keeps its last
// picture.
bool GuardPasses(RunHost& host, const FeedRow& row) {
  const bool shown = BlockRuns(host, row.Block) &&
                     (row.Guard == FeedGuard::OnCanvas || host.BlockWindowVisible(row.Block));
  return shown && (row.RunSwitch == nullptr || *row.RunSwitch == 1);
}

std::int32_t ModeOf(const FeedRow& row) {
  switch (row.Mode) {
    case FeedMode::One:
      return 1;
    case FeedMode::Modulation:
      return Settings.Modulation;
    case FeedMode::None:
      break;
  }
  return 0;
}

}  // namespace

void InstallFeeds(std::span<const FeedRow> rows) {
  Feeds.Count = 0;
  for (const FeedRow& row : rows) {
    if (Feeds.Count == kMaxFeeds) break;
    // A feed reads its block's pins; a row naming no block has nothing to read.
    if (ToInt(row.Block) < 1 || ToInt(row.Block) > kBlockCount) continue;
    Feeds.Rows[Feeds.Count] = row;
    Feeds.Operations[Feeds.Count] = OwnOperation(row);
    ++Feeds.Count;
  }
}

int InstalledFeedCount() { return Feeds.Count; }

const FeedRow& InstalledFeed(int index) { return Feeds.Rows[index]; }

void SetFeedOperation(int index, FeedOperation operation) {
  if (index < 0 || index >= Feeds.Count) return;
  Feeds.Operations[index] = operation ? operation : OwnOperation(Feeds.Rows[index]);
}

FeedOperation GetFeedOperation(int index) {
  return index >= 0 && index < Feeds.Count ? Feeds.Operations[index] : nullptr;
}

void SetStandInFeedOperation(FeedOperation operation) { StandIn = operation; }

void ResetFeedOperations() {
  for (int i = 0; i < Feeds.Count; ++i) Feeds.Operations[i] = OwnOperation(Feeds.Rows[i]);
}

void RunFeeds(RunHost& host) {
  for (int i = 0; i < Feeds.Count; ++i) {
    const FeedRow& row = Feeds.Rows[i];
    if (!GuardPasses(host, row)) continue;
    FeedCall call{};
    call.Row = &row;
    call.Index = i;
    for (const PinSlot& pin : BlockTypeOf(row.Block).Pins) {
      if (pin.IsInput && call.InputCount < kMaxFeedInputs)
        call.Inputs[call.InputCount++] = InputSamplesOf(ToInt(pin.Terminal));
    }
    call.Mode = ModeOf(row);
    call.BlockSize = RunBlockSize();
    // The feed before may have left the vector unit's upper state set in
    // library code (text layout), which would slow this feed's analysis.
    ClearUpperVectorState();
    Feeds.Operations[i](call);
  }
}
