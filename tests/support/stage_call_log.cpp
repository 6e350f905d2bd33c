/*
 * Both free functions build an entry and hand it to the one shared log, which stores it in call
 * order while Enabled is set.
 */
#include "tests/support/stage_call_log.h"

#include "engine/FeedTable.h"
#include "engine/RunFlags.h"

StageCallLog StageLog;

void StageCallLog::Record(const StageCall& call) {
  if (!Enabled) return;
  // A full log keeps its earliest entries and drops later ones.
  if (size_ == Capacity) {
    overflowed_ = true;
    return;
  }
  calls_[size_] = call;
  // Taken from the run state at recording time, replacing whatever the caller's entry held.
  calls_[size_].BufferToggle = RunState.BufferToggle;
  ++size_;
}

std::vector<std::string> StageCallLog::Names() const {
  std::vector<std::string> names;
  names.reserve(size_);
  for (std::size_t i = 0; i < size_; ++i) names.emplace_back(calls_[i].Name);
  return names;
}

void RecordStage(const char* name, int instance) {
  if (!StageLog.Enabled) return;
  StageCall call{};
  call.Name = name;
  call.Instance = instance;
  StageLog.Record(call);
}

void RecordFeedCall(const FeedCall& call) {
  if (!StageLog.Enabled) return;
  StageCall entry{};
  entry.Name = call.Row->Operation;
  // Instances count from 1 here, so Index 0 is logged as 1.
  entry.Instance = call.Index + 1;
  entry.Mode = call.Mode;
  entry.BlockSize = call.BlockSize;
  entry.InputCount = call.InputCount;
  for (int i = 0; i < call.InputCount; ++i) entry.Inputs[i] = call.Inputs[i];
  StageLog.Record(entry);
}
