// Test double of the MIDI output. While one is alive, the device list is its
// own (`devices` outputs named "Recording MIDI output N") and every MIDI
// output the process opens records what happens to it instead of sounding.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mm/wave_audio.h"

namespace platform {

class RecordingMidiDevice {
 public:
  explicit RecordingMidiDevice(int devices = 1);
  // Outputs still open go silent.
  ~RecordingMidiDevice();
  RecordingMidiDevice(const RecordingMidiDevice&) = delete;
  RecordingMidiDevice& operator=(const RecordingMidiDevice&) = delete;

  enum class Kind { Open, Message, Close };
  struct Event {
    Kind kind;
    // Open: the device number; Message: the short message; Close: 0.
    uint32_t value;
    bool operator==(const Event&) const = default;
  };

  // From now on every open fails with `result` (MMSYSERR_NOERROR makes
  // opens work again).
  void failOpens(MMRESULT result) { openFailure_ = result; }

  // What happened to the outputs, in order; failed opens are not recorded.
  const std::vector<Event>& events() const { return events_; }
  // The messages alone.
  std::vector<uint32_t> messages() const;
  // What an output that used `channels` (1..16, ascending) records when it
  // is closed, before its Close: all notes off, then all sound off, on each.
  static std::vector<Event> closingSilence(const std::vector<int>& channels);
  void clear() { events_.clear(); }
  // Outputs opened and not closed.
  int openOutputs() const { return open_; }

  // Used by the MIDI calls.
  int deviceCount() const { return devices_; }
  MMRESULT openFailure() const { return openFailure_; }
  void record(Kind kind, uint32_t value);

 private:
  int devices_;
  int open_ = 0;
  MMRESULT openFailure_ = MMSYSERR_NOERROR;
  std::vector<Event> events_;
};

}  // namespace platform
