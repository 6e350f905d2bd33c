/*
 * Fills a version record of the expected size with constants, without asking the host; a rejected
 * record stays unwritten.
 */
#include "platform/shell/os_version.h"

#include <cstring>

bool GetVersionExA(OsVersionInfo* info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OsVersionInfo)) return false;
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof(info->szCSDVersion));
  return true;
}
