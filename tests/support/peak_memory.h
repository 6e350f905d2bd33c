// The peak resident memory of the test's process, for tests that bound
// what the program keeps.
#pragma once

#include <fstream>
#include <string>

namespace test_support {

// The peak resident memory of this process so far, in megabytes.
inline long PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kilobytes = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> kilobytes;
      break;
    }
  }
  return kilobytes / 1024;
}

}  // namespace test_support
