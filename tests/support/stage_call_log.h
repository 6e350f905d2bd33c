// The one record of calls for tests, in order. Only test doubles write to
// it (the fake main window, and the feed stand-in below that fixtures put in
// place of windows whose drawing is not there yet); a real step never does.
// It is a fixed array filled without allocation, and records nothing unless
// enabled.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FeedCall;

struct StageCall {
  const char* Name = "";        // operation name, e.g. "RunBPBlock"
  int Instance = 0;             // block instance or feed row, 0 when none
  int BufferToggle = 0;         // Run.BufferToggle at the call
  int Mode = 0;                 // mode argument of a feed; a MIDI message's first value
  int BlockSize = 0;            // block size of a feed; a MIDI message's second value
  int InputCount = 0;           // inputs handed to a feed
  const float* Inputs[8] = {};  // the input buffers handed to a feed
};

class StageCallLog {
 public:
  static constexpr std::size_t Capacity = 16384;

  bool Enabled = false;

  void Record(const StageCall& call);
  void Clear() {
    size_ = 0;
    overflowed_ = false;
  }
  std::size_t Size() const { return size_; }
  bool Overflowed() const { return overflowed_; }
  const StageCall& operator[](std::size_t i) const { return calls_[i]; }

  // The names in order, for tests.
  std::vector<std::string> Names() const;

 private:
  StageCall calls_[Capacity];
  std::size_t size_ = 0;
  bool overflowed_ = false;
};

extern StageCallLog StageLog;

// Records a call with its name and instance (no-op while the log is off).
void RecordStage(const char* name, int instance = 0);

// A feed stand-in for rows with no operation of their own: records the call
// with its row's operation name, row number (1-based) and arguments. Fixtures
// install it with SetStandInFeedOperation.
void RecordFeedCall(const FeedCall& call);
