#include "platform/shell/drive_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The program's files go where an installer puts them: written when missing
// or different, left alone when the same, never left half written.
TEST(DriveRoot, InstallsAProgramFileOnlyWhenItDiffers) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("install-" + std::to_string(getpid()));
  setenv("VARELIUM_DRIVE_C", root.c_str(), 1);
  ASSERT_TRUE(platform::createProgramFolder("C:\\Varelium"));
  const fs::path file = root / "Varelium" / "Guide.html";
  const auto contents = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  using namespace std::string_literals;
  const std::string guide = "<html>guide\0with a zero byte</html>\n"s;

  ASSERT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", guide));
  EXPECT_EQ(contents(), guide);

  // The same contents: the file is not written again.
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, earlier);
  EXPECT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", guide));
  EXPECT_EQ(fs::last_write_time(file), earlier);

  // Other contents (an older, longer guide) are replaced whole.
  std::ofstream(file) << guide << "an old page that was longer\n";
  EXPECT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", guide));
  EXPECT_EQ(contents(), guide);

  // A folder that is not there cannot take it.
  EXPECT_FALSE(platform::installProgramFile("C:\\Elsewhere\\Guide.html", guide));
  EXPECT_FALSE(fs::exists(root / "Elsewhere"));
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(root / "Varelium"), {}),
            std::vector<fs::path>{file});  // nothing left beside it
  fs::remove_all(root);
}

}  // namespace
