#include "platform/shell/drive_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(DrivePaths, MapsDriveCAndPassesOtherPathsThrough) {
  setenv("VARELIUM_DRIVE_C", "/srv/drive_c", 1);
  struct Case {
    const char* programPath;
    const char* hostPath;
  };
  for (const Case c : {
           Case{"C:\\Varelium\\Varelium.cfg", "/srv/drive_c/Varelium/Varelium.cfg"},
           Case{"c:\\varelium\\VareliumHlp.chm", "/srv/drive_c/varelium/VareliumHlp.chm"},
           Case{"C:/Varelium/a b/x.dat", "/srv/drive_c/Varelium/a b/x.dat"},
           Case{"C:\\", "/srv/drive_c/"},
           Case{"C:", "/srv/drive_c/"},
           Case{"C:Varelium\\x", "/srv/drive_c/Varelium/x"},
           Case{"designs\\mine.cfg", "designs\\mine.cfg"},
           Case{"/home/user/mine.cfg", "/home/user/mine.cfg"},
           Case{"mine.cfg", "mine.cfg"},
           Case{"D:\\x.cfg", "D:\\x.cfg"},
           Case{"", ""},
       }) {
    EXPECT_EQ(platform::hostPath(c.programPath), c.hostPath) << c.programPath;
  }
}

TEST(DriveRoot, FollowsVareliumDriveCElseTheUsersDataFolder) {
  setenv("VARELIUM_DRIVE_C", "/srv/drive_c/", 1);
  EXPECT_EQ(platform::hostPath("C:\\x"), "/srv/drive_c/x");

  unsetenv("VARELIUM_DRIVE_C");
  setenv("HOME", "/home/tester", 1);
  EXPECT_EQ(platform::driveRoot(), "/home/tester/.local/share/varelium/drive_c");
  EXPECT_EQ(platform::hostPath("C:\\Varelium\\Varelium.cfg"),
            "/home/tester/.local/share/varelium/drive_c/Varelium/Varelium.cfg");

  setenv("VARELIUM_DRIVE_C", "", 1);  // empty counts as unset
  EXPECT_EQ(platform::driveRoot(), "/home/tester/.local/share/varelium/drive_c");
}

TEST(DriveRoot, CreatesTheProgramFolder) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("drive-" + std::to_string(getpid())) / "c";
  setenv("VARELIUM_DRIVE_C", root.c_str(), 1);
  EXPECT_EQ(platform::programFolder(), "");  // none named yet
  ASSERT_TRUE(platform::createProgramFolder("C:\\Studio"));
  EXPECT_TRUE(fs::is_directory(root / "Studio"));
  EXPECT_EQ(platform::programFolder(), (root / "Studio").string());
  EXPECT_TRUE(platform::createProgramFolder("C:\\Studio"));  // already there

  // A drive root that is a file cannot hold the folder.
  fs::remove_all(root);
  fs::create_directories(root.parent_path());
  {
    std::FILE* f = std::fopen(root.c_str(), "w");
    std::fclose(f);
  }
  EXPECT_FALSE(platform::createProgramFolder("C:\\Studio"));
  fs::remove_all(root.parent_path());
}

}  // namespace
