#include "platform/shell/wake_up.h"

#include <mutex>

namespace platform {
namespace {

// The mutex keeps an installed function from being replaced while a device
// thread is inside it.
std::mutex wakeMutex;
WakeUpFunction installed = nullptr;

}  // namespace

WakeUpFunction setProgramWakeUp(WakeUpFunction wake) {
  std::lock_guard lock(wakeMutex);
  const WakeUpFunction previous = installed;
  installed = wake;
  return previous;
}

void wakeProgramThread() {
  std::lock_guard lock(wakeMutex);
  if (installed != nullptr) installed();
}

}  // namespace platform
