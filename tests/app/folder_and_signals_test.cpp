// The program's folder as a user's machine may present it at start, and the
// ends a desktop gives a program: whatever stands in the lock file's place
// (a link, a folder, a FIFO, a file another user left) still keeps a second
// program off the folder; whatever stands in the guide's place (a FIFO, a
// folder, a link to a device) or at its old temporary name (a planted link)
// neither stops the start nor is written through, and Help says where the
// guide could not go; SIGTERM, SIGHUP and SIGINT end the program as
// "File" > "Exit" does, also before the start-up load has run.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "model/ProgramPaths.h"
#include "persist_fixture.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timer.h"
#include "resources/HelpGuide.h"

namespace {

namespace fs = std::filesystem;

// The folder the program is started on, made before it starts so that the
// start finds what a case puts there.
std::string ProgramFolderBeforeStart() {
  const std::string folder = platform::hostPath("C:\\Varelium");
  fs::create_directories(folder);
  return folder;
}

std::string TextOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Something put in a file's place before the program starts.
struct Place {
  const char* Name;
  std::function<void(const std::string& path)> Make;
};

void PrintTo(const Place& place, std::ostream* os) { *os << place.Name; }

// ---------------------------------------------------------------------------
// The lock file's place.
// ---------------------------------------------------------------------------

class LockFilePlace : public PersistTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    const std::string folder = ProgramFolderBeforeStart();
    lock_ = folder + "/Varelium.lock";
    elsewhere_ = fs::path(folder).parent_path() / "elsewhere.txt";
    std::ofstream(elsewhere_) << "not a lock\n";
    GetParam().Make(lock_);
    PersistTest::SetUp();
  }
  // The claim of another program on the same folder, run as user uid. It
  // reaches the folder from the drive's root, as the test runner's own
  // folders above it are closed to other users.
  static platform::FolderClaim ClaimAs(uid_t uid) {
    const std::string root = platform::driveRoot();
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(root.c_str()) != 0 || setenv("VARELIUM_DRIVE_C", ".", 1) != 0) _exit(99);
      if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(99);
      _exit(static_cast<int>(platform::claimProgramFolder("Varelium.lock")));
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 99);
    return static_cast<platform::FolderClaim>(WEXITSTATUS(status));
  }
  std::string lock_;
  fs::path elsewhere_;
};

TEST_P(LockFilePlace, KeepsASecondProgramOffTheFolderAndItsDesign) {
  FinishStartupLoad();
  BuildDesign();
  const std::string startup = HostPath(kStartupPath);
  const std::vector<std::uint8_t> before = FileBytes(startup);
  const fs::file_type lockType = fs::symlink_status(lock_).type();
  ForgetRecordedRequests();

  // A second start, as this user and as another one who may reach the folder.
  EXPECT_EQ(RunProgram(), 1) << "a refused start tells its launcher so";
  fs::permissions(fs::path(lock_).parent_path(), fs::perms::all);
  EXPECT_EQ(ClaimAs(65534), platform::FolderClaim::HeldByOther);

  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Varelium is already running with the folder " + platform::hostPath("C:\\Varelium"));
  EXPECT_EQ(FileBytes(startup), before);
  EXPECT_EQ(fs::symlink_status(lock_).type(), lockType);
  EXPECT_EQ(TextOf(elsewhere_.string()), "not a lock\n");

  // The first program saves its own design at exit.
  VareliumForm->Close();
  EXPECT_EQ(FileBytes(startup), EncodeDesignImage());
}

INSTANTIATE_TEST_SUITE_P(
    Places, LockFilePlace,
    ::testing::Values(Place{"FileOfAnotherUser",
                            [](const std::string& p) {
                              // As a start with sudo leaves it: root's, and no one else's to read.
                              std::ofstream(p).close();
                              fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
                            }},
                      Place{"LinkElsewhere",
                            [](const std::string& p) {
                              fs::create_symlink(
                                  fs::path(p).parent_path().parent_path() / "elsewhere.txt", p);
                            }},
                      Place{"Folder", [](const std::string& p) { fs::create_directories(p); }},
                      Place{"Fifo",
                            [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// The guide's place.
// ---------------------------------------------------------------------------

class GuidePlace : public ProgramTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    guide_ = ProgramFolderBeforeStart() + "/VareliumHelp.html";
    GetParam().Make(guide_);
    type_ = fs::symlink_status(guide_).type();
    ProgramTest::SetUp();  // the program starts
  }
  std::string guide_;
  fs::file_type type_ = fs::file_type::none;
};

TEST_P(GuidePlace, NeitherStopsTheStartNorIsReplacedAndHelpSaysWhere) {
  FinishStartupLoad();
  EXPECT_EQ(fs::symlink_status(guide_).type(), type_);

  VareliumForm->HelpMenu1Click(nullptr);

  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Could not run the help application: the user guide could not be written to " + guide_ +
                " (something other than a file is in its place)");
  EXPECT_TRUE(Doubles().ShellOpener.requests.empty());
  EXPECT_EQ(fs::symlink_status(guide_).type(), type_);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GuidePlace,
    ::testing::Values(
        Place{"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        Place{"Folder", [](const std::string& p) { fs::create_directories(p); }},
        Place{"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A link planted at the name earlier programs wrote the guide through, and a
// FIFO at it: the start writes the guide in its place and nothing through
// the link, and Help opens the guide.
class PlantedTemporary : public ProgramTest {
 protected:
  void SetUp() override {
    const std::string folder = ProgramFolderBeforeStart();
    guide_ = folder + "/VareliumHelp.html";
    victim_ = fs::path(folder).parent_path() / "victim.txt";
    std::ofstream(victim_) << "my own notes\n";
    fs::create_symlink(victim_, guide_ + ".new");
    ProgramTest::SetUp();
  }
  std::string guide_;
  fs::path victim_;
};

TEST_F(PlantedTemporary, IsNotWrittenThrough) {
  FinishStartupLoad();

  EXPECT_EQ(TextOf(victim_.string()), "my own notes\n");
  EXPECT_TRUE(fs::is_symlink(guide_ + ".new"));
  EXPECT_EQ(TextOf(guide_), HelpGuideText());
  VareliumForm->HelpMenu1Click(nullptr);
  EXPECT_EQ(Doubles().ShellOpener.requests, std::vector<std::string>{guide_});
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
}

// ---------------------------------------------------------------------------
// SIGTERM, SIGHUP and SIGINT.
// ---------------------------------------------------------------------------

struct EndSignal {
  const char* Name;
  int Number;
};

void PrintTo(const EndSignal& s, std::ostream* os) { *os << s.Name; }

class EndSignalTest : public PersistTest, public ::testing::WithParamInterface<EndSignal> {};

// A changed design, then the signal: the event loop saves it as "File" >
// "Exit" does and ends.
TEST_P(EndSignalTest, SavesTheChangedDesignAndEndsAsExitDoes) {
  FinishStartupLoad();
  BuildDesign();
  const std::string startup = HostPath(kStartupPath);
  ASSERT_NE(FileBytes(startup), EncodeDesignImage());

  ASSERT_EQ(raise(GetParam().Number), 0);  // the handler only notes it
  EXPECT_FALSE(Application->Terminated);
  Application->Run();  // returns once the close has run

  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(FileBytes(startup), EncodeDesignImage());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest,
                         ::testing::Values(EndSignal{"Term", SIGTERM}, EndSignal{"Hup", SIGHUP},
                                           EndSignal{"Int", SIGINT}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A design on disk, and SIGTERM before the start-up load has run: the load
// comes first, so the design saved is the one read, not the start values.
class SignalAtStart : public PersistTest {
 protected:
  void SetUp() override {
    ProgramFolderBeforeStart();
    Settings.LP[2].Cutoff = 55.0f;
    WriteBytes(HostPath(kStartupPath), EncodeDesignImage());
    PersistTest::SetUp();
  }
};

TEST_F(SignalAtStart, LoadsTheDesignFirstAndSavesIt) {
  ASSERT_TRUE(VareliumForm->StartTimer->Enabled);  // the load has not run
  ASSERT_EQ(Settings.LP[2].Cutoff, 32.0f);
  ASSERT_EQ(raise(SIGTERM), 0);
  Application->Run();

  EXPECT_TRUE(Application->Terminated);
  EXPECT_FALSE(VareliumForm->StartTimer->Enabled);
  Settings.LP[2].Cutoff = 1.0f;
  EXPECT_EQ(LoadOrCreateDesignFile(HostPath(kStartupPath)).Status, DesignReadStatus::Read);
  EXPECT_EQ(Settings.LP[2].Cutoff, 55.0f);
}

}  // namespace
