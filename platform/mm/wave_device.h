// The open wave devices of the process and the state each one keeps.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/mm/scripted_wave_device.h"
#include "platform/mm/wave_audio.h"
#include "platform/mm/wave_backend.h"
#include "platform/mm/wave_queue.h"

namespace platform::wave {

// A handle given to the program is the address of its Device; the handle
// types stay incomplete, so a handle is only ever compared, never followed,
// until the registry has found it open.
struct Device {
  Device(Direction direction, const WaveFormat& format)
      : direction(direction),
        format(format),
        queue(format.nBlockAlign, direction == Direction::Capture) {}

  const Direction direction;
  const WaveFormat format;
  WaveQueue queue;
  std::unique_ptr<WaveBackend> backend;  // declared after the queue: stops before it goes
  ScriptedWaveDevice* script = nullptr;  // the double that drives this device, if any
};

// Every open device, in the order opened. The registry lives until the
// process ends; at exit it stops and closes whatever is still open, so no
// device thread outlives the program's buffers.
class Registry {
 public:
  static Registry& instance();

  struct Entry {
    const void* handle;
    Device* device;
  };

  std::mutex mutex;
  std::vector<Entry> devices;
  ScriptedWaveDevice* script = nullptr;
  bool shutDown = false;

  // Under `mutex`: the device of a handle still open, with that direction.
  Device* find(const void* handle, Direction direction) const;
  // Under `mutex`: the latest open device that `script` drives.
  Device* latest(const ScriptedWaveDevice* script, Direction direction) const;
};

}  // namespace platform::wave
