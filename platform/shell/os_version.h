// The operating system's version record, as the program queries it. The
// program's version-dependent choices were made for an NT 5.1 system, so
// that is what this platform reports.
#pragma once

#include <cstdint>

inline constexpr uint32_t VER_PLATFORM_WIN32s = 0;
inline constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

struct OsVersionInfo {
  uint32_t dwOSVersionInfoSize;  // set by the caller to sizeof(OsVersionInfo)
  uint32_t dwMajorVersion;
  uint32_t dwMinorVersion;
  uint32_t dwBuildNumber;
  uint32_t dwPlatformId;
  char szCSDVersion[128];
};

// Fills the record; fails (false) when the pointer is null or the size
// field does not match the record.
bool GetVersionExA(OsVersionInfo* info);
