#include "platform/shell/drive_paths.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A drive C of the test's own in the temporary folder, named by `tag` and
// the process id, which the program uses until the test ends and which is
// removed then.
class TestDrive {
 public:
  explicit TestDrive(const std::string& tag)
      : root_(fs::temp_directory_path() / (tag + "-" + std::to_string(getpid()))) {
    setenv("VARELIUM_DRIVE_C", root_.c_str(), 1);
  }
  ~TestDrive() { fs::remove_all(root_); }
  TestDrive(const TestDrive&) = delete;
  TestDrive& operator=(const TestDrive&) = delete;
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  const TestDrive drive("install");
  const fs::path& root = drive.root();
  ASSERT_TRUE(platform::createProgramFolder("C:\\Varelium"));
  const fs::path file = root / "Varelium" / "Guide.html";
  using namespace std::string_literals;
  const std::string guide = "<html>guide\0with a zero byte</html>\n"s;

  ASSERT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", guide));
  EXPECT_EQ(FileText(file), guide);

  // The same contents: the file is not written again.
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, earlier);
  EXPECT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", guide));
  EXPECT_EQ(fs::last_write_time(file), earlier);

  // Other contents (an older, longer guide) are replaced whole.
  std::ofstream(file) << guide << "an old page that was longer\n";
  EXPECT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", guide));
  EXPECT_EQ(FileText(file), guide);

  // A folder that is not there cannot take it.
  EXPECT_FALSE(platform::installProgramFile("C:\\Elsewhere\\Guide.html", guide));
  EXPECT_FALSE(fs::exists(root / "Elsewhere"));
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(root / "Varelium"), {}),
            std::vector<fs::path>{file});  // nothing left beside it
}

// What may stand where the guide goes: each is left as it is, read no
// further than the guide's size and never waited on, and nothing of the
// guide is written anywhere else.
TEST(DriveRoot, LeavesAnythingButAFileInTheGuidesPlaceAlone) {
  const TestDrive drive("guide-place");
  const fs::path& root = drive.root();
  const fs::path folder = root / "Varelium";
  const fs::path guide = folder / "Guide.html";
  const fs::path victim = root / "victim.txt";
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(guide.c_str(), 0644), 0); }},
      {"folder", [&] { fs::create_directories(guide); }},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", guide); }},
      {"link to a file of the user's", [&] { fs::create_symlink(victim, guide); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    ASSERT_TRUE(platform::createProgramFolder("C:\\Varelium"));
    std::ofstream(victim) << "my own notes\n";
    c.make();
    const auto before = fs::symlink_status(guide).type();

    const platform::ProgramFileInstall result =
        platform::installProgramFile("C:\\Varelium\\Guide.html", "<html>guide</html>");

    EXPECT_FALSE(result);
    EXPECT_TRUE(result.PlaceTaken);
    EXPECT_EQ(fs::symlink_status(guide).type(), before);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), {}),
              std::vector<fs::path>{guide});
    EXPECT_EQ(FileText(victim), "my own notes\n");
  }
}

// A link planted where an earlier program wrote its temporary guide
// ("<guide>.new") is not written through: the guide is written whole in
// its place and the file the link leads to keeps its bytes.
TEST(DriveRoot, WritesTheGuideThroughNoPlantedLink) {
  const TestDrive drive("guide-link");
  const fs::path& root = drive.root();
  ASSERT_TRUE(platform::createProgramFolder("C:\\Varelium"));
  const fs::path guide = root / "Varelium" / "Guide.html";
  const fs::path victim = root / "victim.txt";
  std::ofstream(victim) << "my own notes\n";
  fs::create_symlink(victim, guide.string() + ".new");

  EXPECT_TRUE(platform::installProgramFile("C:\\Varelium\\Guide.html", "<html>guide</html>"));

  EXPECT_EQ(FileText(guide), "<html>guide</html>");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(guide)));
  EXPECT_EQ(FileText(victim), "my own notes\n");
}

// The claim another process makes on the folder, run as `uid` (0: as this
// process's user). It reaches the folder from the drive's root, as the test
// runner's own folders above it are closed to other users.
platform::FolderClaim ClaimInAnotherProcess(uid_t uid) {
  const std::string root = platform::driveRoot();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(root.c_str()) != 0 || setenv("VARELIUM_DRIVE_C", ".", 1) != 0) _exit(99);
    if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(99);
    _exit(static_cast<int>(platform::claimProgramFolder("Folder.lock")));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 99) << "could not become user " << uid;
  return static_cast<platform::FolderClaim>(WEXITSTATUS(status));
}

constexpr uid_t kNobody = 65534;

// One program per folder, whatever stands in the lock file's place: a file
// another user left (as a start with sudo leaves it) that this user cannot
// even read, a link elsewhere, a folder, a FIFO. A lock needs no write
// access, and no link is followed.
TEST(FolderClaim, HoldsWhateverTheLockFileIs) {
  const TestDrive drive("claim");
  const fs::path& root = drive.root();
  const fs::path folder = root / "Varelium";
  const fs::path lock = folder / "Folder.lock";
  const fs::path elsewhere = root / "elsewhere.txt";
  struct Case {
    const char* name;
    std::function<void()> make;
    uid_t second;  // the user of the second program
  };
  const Case cases[] = {
      {"another user's file",
       [&] {
         std::ofstream(lock).close();
         fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
       },
       kNobody},
      {"link elsewhere", [&] { fs::create_symlink(elsewhere, lock); }, 0},
      {"folder", [&] { fs::create_directories(lock); }, 0},
      {"fifo", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }, 0},
      {"nothing yet", [] {}, kNobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    ASSERT_TRUE(platform::createProgramFolder("C:\\Varelium"));
    // Another user may reach the folder, as a user's own folder is.
    fs::permissions(root, fs::perms::all);
    fs::permissions(folder, fs::perms::all);
    std::ofstream(elsewhere) << "not a lock\n";
    c.make();
    const auto type = fs::symlink_status(lock).type();

    ASSERT_EQ(platform::claimProgramFolder("Folder.lock"), platform::FolderClaim::Taken);
    EXPECT_FALSE(platform::programFolderUnlocked());
    EXPECT_EQ(ClaimInAnotherProcess(c.second), platform::FolderClaim::HeldByOther);
    EXPECT_EQ(ClaimInAnotherProcess(0), platform::FolderClaim::HeldByOther);
    // What stood there stays (a file is made only where there was none).
    if (type != fs::file_type::not_found) {
      EXPECT_EQ(fs::symlink_status(lock).type(), type);
    }
    EXPECT_EQ(FileText(elsewhere), "not a lock\n");
  }
}

// Where neither the folder nor the lock file can serve (this user can
// neither list the folder nor open the file another user left), the claim
// says there is no lock instead of taking the folder unguarded.
TEST(FolderClaim, SaysWhenNoLockCanBeHad) {
  const TestDrive drive("no-lock");
  const fs::path& root = drive.root();
  fs::remove_all(root);
  ASSERT_TRUE(platform::createProgramFolder("C:\\Varelium"));
  const fs::path folder = root / "Varelium";
  std::ofstream(folder / "Folder.lock").close();
  fs::permissions(folder / "Folder.lock", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(root, fs::perms::all);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec);

  EXPECT_EQ(ClaimInAnotherProcess(kNobody), platform::FolderClaim::NoLock);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "Folder.lock")));
}

}  // namespace
