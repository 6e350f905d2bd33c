// Installs a test's program windows for the life of the guard, then none.
#pragma once

#include "engine/ProgramWindows.h"

namespace test_support {

class InstalledWindowsGuard {
 public:
  explicit InstalledWindowsGuard(ProgramWindows& windows) { InstallProgramWindows(&windows); }
  ~InstalledWindowsGuard() { InstallProgramWindows(nullptr); }
  InstalledWindowsGuard(const InstalledWindowsGuard&) = delete;
  InstalledWindowsGuard& operator=(const InstalledWindowsGuard&) = delete;
};

}  // namespace test_support
