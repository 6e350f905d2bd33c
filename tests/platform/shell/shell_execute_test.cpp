#include "platform/shell/shell_execute.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/drive_paths.h"
#include "tests/support/stand_in_programs.h"

namespace {

namespace fs = std::filesystem;

class ShellExecute : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    base_ = fs::temp_directory_path() / ("shell-" + std::to_string(getpid()));
    fs::create_directories(base_ / "drive_c" / "Varelium");
    setenv("VARELIUM_DRIVE_C", (base_ / "drive_c").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(base_); }

  void touch(const fs::path& file) { std::ofstream(file) << "x"; }

  // A record that leaves the started program to the shell, which reaps it.
  static ShellExecuteInfo openRecord(const char* file, const char* verb = "open") {
    ShellExecuteInfo info{};
    info.cbSize = sizeof(info);
    info.fMask = 0;
    info.lpVerb = verb;
    info.lpFile = file;
    info.lpParameters = "";
    info.nShow = SW_SHOWDEFAULT;
    return info;
  }

  fs::path base_;
};

TEST_F(ShellExecute, MissingFileFailsWithoutStartingAnything) {
  platform::RecordingShellOpener opener;
  platform::ScopedShellOpener use(opener);
  ShellExecuteInfo info = openRecord("C:\\Varelium\\VareliumHlp.chm");
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_FNF);
  EXPECT_TRUE(opener.requests.empty());
}

TEST_F(ShellExecute, OpensTheMappedFileThroughTheOpener) {
  platform::RecordingShellOpener opener;
  platform::ScopedShellOpener use(opener);
  touch(base_ / "drive_c" / "Varelium" / "VareliumHlp.chm");
  ShellExecuteInfo info = openRecord("C:\\Varelium\\VareliumHlp.chm");
  EXPECT_TRUE(ShellExecuteExA(&info));
  // By the Windows convention, values above 32 mean success and the SE_ERR codes lie at or below
  // it.
  EXPECT_GT(info.hInstApp, 32);
  EXPECT_EQ(info.hProcess, nullptr);
  EXPECT_EQ(opener.requests, std::vector<std::string>{
                                 (base_ / "drive_c" / "Varelium" / "VareliumHlp.chm").string()});

  // The file exists and the opener is asked, as the second request shows, so the failure is a
  // missing association and not a missing file.
  opener.succeed = false;  // nothing takes the file
  info = openRecord("C:\\Varelium\\VareliumHlp.chm");
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_NOASSOC);
  EXPECT_EQ(opener.requests.size(), 2u);
}

TEST_F(ShellExecute, AcceptsOnlyTheOpenVerbAndAWellFormedRecord) {
  platform::RecordingShellOpener opener;
  platform::ScopedShellOpener use(opener);
  touch(base_ / "drive_c" / "doc.txt");
  struct Case {
    const char* verb;
    bool opens;
  };
  // The verb is compared as a whole and without regard to case, and a null verb means open. Three
  // of the six cases open, which gives the three requests counted below.
  for (const Case c : {Case{"open", true}, Case{"OPEN", true}, Case{nullptr, true},
                       Case{"print", false}, Case{"runas", false}, Case{"opens", false}}) {
    ShellExecuteInfo info = openRecord("C:\\doc.txt", c.verb);
    EXPECT_EQ(ShellExecuteExA(&info), c.opens) << (c.verb ? c.verb : "(null)");
  }
  EXPECT_EQ(opener.requests.size(), 3u);

  // Malformed records are refused before the opener is reached, so the count stays at 3.
  ShellExecuteInfo wrongSize = openRecord("C:\\doc.txt");
  wrongSize.cbSize = 8;
  EXPECT_FALSE(ShellExecuteExA(&wrongSize));
  ShellExecuteInfo noFile = openRecord(nullptr);
  EXPECT_FALSE(ShellExecuteExA(&noFile));
  EXPECT_FALSE(ShellExecuteExA(nullptr));
  EXPECT_EQ(opener.requests.size(), 3u);
}

TEST_F(ShellExecute, RelativeNamesReachTheOpenerAsAbsolutePaths) {
  platform::RecordingShellOpener opener;
  platform::ScopedShellOpener use(opener);
  // The current folder belongs to the whole process, so it is put back before the check that might
  // fail.
  const fs::path previous = fs::current_path();
  fs::current_path(base_);
  touch(base_ / "-h");  // would read as an option if passed as it is
  ShellExecuteInfo info = openRecord("-h");
  EXPECT_TRUE(ShellExecuteExA(&info));
  fs::current_path(previous);
  EXPECT_EQ(opener.requests, std::vector<std::string>{(base_ / "-h").string()});
}

// The system opener runs whatever "xdg-open" the PATH finds; these tests put
// a stand-in of their own there, which exits with $OPENER_STATUS.
class SystemOpener : public ShellExecute {
 protected:
  void SetUp() override {
    ShellExecute::SetUp();
    programs_.emplace(base_ / "programs");
    programs_->Add("xdg-open", "exit \"${OPENER_STATUS:-0}\"");
    unsetenv("OPENER_STATUS");
  }
  // The next test of the process finds the PATH it started with.
  void TearDown() override {
    programs_.reset();
    ShellExecute::TearDown();
  }

  // Optional, because the programs can only be set up once SetUp has made the folder and must be
  // gone before TearDown removes it.
  std::optional<StandInPrograms> programs_;
};

TEST_F(SystemOpener, PassesTheFileAsOneArgumentThatNoShellReads) {
  // The name holds quotes, a semicolon and two forms of command substitution. If a shell read it,
  // the touch would leave a file named pwned in the current folder.
  const std::string name = "it's $(touch pwned); rm x \"q\" `id`.chm";
  const fs::path file = base_ / "drive_c" / "Varelium" / name;
  touch(file);
  const fs::path previous = fs::current_path();
  // Makes base_ the place where a command run from the name would leave its file, which is where
  // the last check looks.
  fs::current_path(base_);
  const std::string programPath = "C:\\Varelium\\" + name;
  ShellExecuteInfo info = openRecord(programPath.c_str());
  const bool opened = ShellExecuteExA(&info);
  fs::current_path(previous);

  EXPECT_TRUE(opened);
  // The opener runs on its own after the call returns, so its start has to be waited for. The
  // record must hold the program's name and exactly one argument.
  EXPECT_EQ(programs_->WaitForStarts(1),
            (std::vector<std::vector<std::string>>{{"xdg-open", file.string()}}));
  EXPECT_FALSE(fs::exists(base_ / "pwned"));
}

TEST_F(SystemOpener, MissingFileStartsNoOpener) {
  ShellExecuteInfo info = openRecord("C:\\Varelium\\VareliumHlp.chm");
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_FNF);
  EXPECT_TRUE(programs_->Started().empty());
}

// The opener is never waited for: the call returns once it is started, and
// how it ended (its verdict on the file) comes from the process it hands
// over.
TEST_F(SystemOpener, HandsOverTheStartedOpenerWhoseEndGivesItsVerdict) {
  touch(base_ / "drive_c" / "doc.txt");
  struct Case {
    const char* status;
    const char* failure;
  };
  // The call succeeds in both cases, even when the opener later exits with 3; only the process it
  // hands over tells them apart.
  for (const Case c : {Case{"0", ""}, Case{"3", "ended with exit status 3"}}) {
    SCOPED_TRACE(c.status);
    setenv("OPENER_STATUS", c.status, 1);
    ShellExecuteInfo info = openRecord("C:\\doc.txt");
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    ASSERT_TRUE(ShellExecuteExA(&info));
    EXPECT_EQ(info.hInstApp, SE_OPENED);
    // The handle is a StartedProgram that now belongs to the caller, so it is owned here and
    // deleted at the end of each case.
    std::unique_ptr<platform::StartedProgram> opener(
        static_cast<platform::StartedProgram*>(info.hProcess));
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->Name(), "xdg-open");
    EXPECT_GE(opener->EndDescriptor(), 0);
    std::optional<int> status;
    // Ended() gives no value while the program runs, so it is polled: at most 1000 tries of 10 ms,
    // about ten seconds.
    for (int i = 0; i < 1000 && !status; ++i) {
      status = opener->Ended();
      if (!status) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(platform::programFailure(*status), c.failure);
  }
}

// An opener that keeps running (a browser in the foreground) does not hold
// the call; once let go it is still reaped when it ends.
TEST_F(SystemOpener, ReturnsAtOnceWhileTheOpenerKeepsRunning) {
  touch(base_ / "drive_c" / "doc.txt");
  programs_->Add("xdg-open", "sleep 3");
  const auto before = std::chrono::steady_clock::now();
  ShellExecuteInfo info = openRecord("C:\\doc.txt");
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  ASSERT_TRUE(ShellExecuteExA(&info));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  std::unique_ptr<platform::StartedProgram> opener(
      static_cast<platform::StartedProgram*>(info.hProcess));
  // Asking does not wait either: with the opener still asleep the answer is empty.
  EXPECT_FALSE(opener->Ended().has_value());
}

TEST(ProgramFailure, SaysHowAProgramFailedAndNothingForAWillfulEnd) {
  struct Case {
    int waitStatus;
    const char* failure;
  };
  // These are raw wait statuses: the exit code sits in the second byte, so 1 << 8 is exit status
  // 1, and a bare signal number means death by that signal. A crash such as signal 11 gets a text,
  // while TERM, HUP, INT and KILL count as a deliberate end and give none.
  for (const Case c :
       {Case{0, ""}, Case{1 << 8, "ended with exit status 1"},
        Case{127 << 8, "ended with exit status 127"}, Case{SIGSEGV, "was ended by signal 11"},
        Case{SIGTERM, ""}, Case{SIGHUP, ""}, Case{SIGINT, ""}, Case{SIGKILL, ""}}) {
    EXPECT_EQ(platform::programFailure(c.waitStatus), c.failure) << c.waitStatus;
  }
}

TEST_F(SystemOpener, FailsWhenThereIsNoOpener) {
  touch(base_ / "drive_c" / "doc.txt");
  // The document exists, so with the opener gone the result is a missing association, the same as
  // when an opener refuses the file.
  fs::remove(programs_->Folder() / "bin" / "xdg-open");
  ShellExecuteInfo info = openRecord("C:\\doc.txt");
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_NOASSOC);
}

TEST(WindowsVolumeControl, IsTheMixerProgramInAWindowsFolderOfDriveC) {
  struct Case {
    const char* path;
    bool mixer;
  };
  // Drive, folder and file name must all match, in any case. The name is compared whole: a .txt
  // added at the end or an X put in front makes it another file, and so does the right name in the
  // program's own folder.
  for (const Case c :
       {Case{"C:\\WINDOWS\\SNDVOL32.EXE", true}, Case{"C:\\WINDOWS\\SYSTEM32\\SNDVOL32.EXE", true},
        Case{"C:\\WINNT\\SYSTEM32\\SNDVOL32.EXE", true},
        Case{"c:\\winnt\\system32\\sndvol32.exe", true}, Case{"C:\\Varelium\\SNDVOL32.EXE", false},
        Case{"C:\\WINNT\\SYSTEM32\\SNDVOL32.EXE.txt", false},
        Case{"C:\\WINNT\\SYSTEM32\\XSNDVOL32.EXE", false},
        Case{"D:\\WINNT\\SYSTEM32\\SNDVOL32.EXE", false}, Case{"SNDVOL32.EXE", false}}) {
    EXPECT_EQ(platform::namesWindowsVolumeControl(c.path), c.mixer) << c.path;
  }
}

// The mixer program stands for the desktop's volume control: the first of
// the usual mixers on the PATH is started, whatever else is there, and no
// file on drive C is needed.
TEST_F(SystemOpener, TheWindowsMixerStartsTheFirstDesktopMixerOnThePath) {
  using Command = std::vector<std::string>;
  struct Case {
    std::vector<std::string> onPath;
    Command started;  // empty: none, and the call fails
  };
  // The choice follows a fixed ranking, not the order of the list: kmix is named first in the
  // first case but pavucontrol wins. Together the cases put kmix behind pavucontrol,
  // pavucontrol-qt and gnome-control-center, and ahead of mate-volume-control, with xfce4-mixer
  // last. The GNOME program also needs an argument to show its sound page.
  const Case cases[] = {
      {{"kmix", "pavucontrol", "xfce4-mixer"}, {"pavucontrol"}},
      {{"kmix", "pavucontrol-qt"}, {"pavucontrol-qt"}},
      {{"xfce4-mixer", "gnome-control-center", "kmix"}, {"gnome-control-center", "sound"}},
      {{"mate-volume-control", "kmix"}, {"kmix"}},
      {{"xfce4-mixer", "mate-volume-control"}, {"mate-volume-control"}},
      {{"xfce4-mixer"}, {"xfce4-mixer"}},
      {{"alsamixer", "xdg-open"}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets a numbered folder of its own, so starts recorded in one case cannot be
    // counted in the next.
    StandInPrograms programs(base_ / ("mixers" + std::to_string(++n)));
    for (const std::string& name : c.onPath) programs.Add(name);
    ShellExecuteInfo info = openRecord("C:\\WINNT\\SYSTEM32\\SNDVOL32.EXE");
    const bool started = ShellExecuteExA(&info);
    SCOPED_TRACE(c.onPath.front());
    if (c.started.empty()) {
      EXPECT_FALSE(started);
      EXPECT_EQ(info.hInstApp, SE_ERR_FNF);
      // Neither alsamixer nor the general opener is used as a fallback, though both are on the
      // PATH in this case.
      EXPECT_TRUE(programs.Started().empty());
    } else {
      EXPECT_TRUE(started);
      EXPECT_GT(info.hInstApp, 32);
      EXPECT_EQ(programs.WaitForStarts(1), std::vector<Command>{c.started});
    }
  }
}

}  // namespace
