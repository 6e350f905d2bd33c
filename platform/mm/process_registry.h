// The registry of open devices that the wave and MIDI functions share, one
// of each kind for the whole process.
#pragma once

#include <cstdlib>

namespace platform {

// The registry, made at the first call and never destroyed: calls made while
// the process ends still find it. The exit handler given at that first call
// closes the devices it holds.
template <class Registry>
Registry& processRegistry(void (*closeAllAtExit)()) {
  static Registry* const registry = [closeAllAtExit] {
    auto* created = new Registry;
    std::atexit(closeAllAtExit);
    return created;
  }();
  return *registry;
}

}  // namespace platform
