/*
 * Checks that the version call reports Windows NT 5.1 and refuses a null record or one whose size
 * field is wrong.
 */
#include "platform/shell/os_version.h"

#include <gtest/gtest.h>

namespace {

TEST(OsVersion, ReportsWindowsNt51) {
  OsVersionInfo info{};
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
}

TEST(OsVersion, RefusesARecordOfTheWrongSize) {
  OsVersionInfo info{};
  info.dwOSVersionInfoSize = sizeof(info) - 1;
  EXPECT_FALSE(GetVersionExA(&info));
  // A refused record is left unfilled.
  EXPECT_EQ(info.dwMajorVersion, 0u);
  EXPECT_FALSE(GetVersionExA(nullptr));
}

}  // namespace
