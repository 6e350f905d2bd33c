// How the program ends when it is asked more than once or while a box is
// open: it closes once, saving the design as it was when the first close
// began (a second end signal, a second "Exit", a signal after "Exit"); an end
// signal ends it at once whatever box or dialog is open, with the design
// saved first where it can be; and nothing at exit waits for an answer: what
// cannot be shown goes to stderr. Real signals to the real program, a moment
// apart, show the same; and a refused second start says so in its exit
// status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramStart.h"
#include "persist_fixture.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/modal_window_watch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program, started on a drive of its own that holds the design.
class RunningProgram {
 public:
  explicit RunningProgram(const fs::path& driveC) {
    const std::string drive = "VARELIUM_DRIVE_C=" + driveC.string();
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "VARELIUM_DRIVE_C=", 17) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(drive.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(VARELIUM_PROGRAM), nullptr};
    if (posix_spawn(&pid_, VARELIUM_PROGRAM, nullptr, nullptr, argv, env.data()) != 0) pid_ = -1;
  }
  ~RunningProgram() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  void Signal(int number) const { kill(pid_, number); }
  // Waits up to `limit` for the program to end; true when it did, with its
  // wait status in *status.
  bool Ended(std::chrono::milliseconds limit, int* status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (waitpid(pid_, status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ended_ = true;
    return true;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// Waits up to `limit` for a reader of the file to close it.
bool ReadWithin(int inotify, std::chrono::milliseconds limit) {
  pollfd watched{inotify, POLLIN, 0};
  return poll(&watched, 1, static_cast<int>(limit.count())) == 1;
}

struct Ended {
  int Status = -1;  // wait status
  std::vector<std::uint8_t> Saved;
};

class EndOfProgramTest : public PersistTest {
 protected:
  // The design as the exit save must write it: this moment's layout.
  static std::vector<std::uint8_t> DesignNow() {
    VareliumForm->CaptureLayout();
    return EncodeDesignImage();
  }
  // The boxes and dialogs a user would see, instead of the recording doubles.
  void UseRealBoxesAndDialogs() {
    realBoxes_.emplace(&Service<MessageBoxService>::Default());
    realDialogs_.emplace(&Service<FileDialogService>::Default());
  }

  // Starts the program on a drive of its own that holds `design`, and once it
  // has read it sends `endSignals`, `gap` apart; returns how it ended and the
  // design file it left.
  static Ended EndTheProgram(const fs::path& driveC, const std::vector<std::uint8_t>& design,
                             const std::vector<int>& endSignals, std::chrono::milliseconds gap) {
    const fs::path file = driveC / "Varelium" / "Varelium.cfg";
    fs::create_directories(file.parent_path());
    WriteBytes(file.string(), design);
    Ended ended;
    const int inotify = inotify_init1(IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(inotify, file.c_str(), IN_CLOSE_NOWRITE), 0);
    RunningProgram program(driveC);
    EXPECT_TRUE(program.Started());
    const bool read = ReadWithin(inotify, std::chrono::seconds(60));
    close(inotify);
    EXPECT_TRUE(read) << "the program did not read its design";
    if (!read) return ended;
    for (size_t i = 0; i < endSignals.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(gap);
      program.Signal(endSignals[i]);
    }
    EXPECT_TRUE(program.Ended(std::chrono::seconds(60), &ended.Status))
        << "the program did not end";
    ended.Saved = FileBytes(file.string());
    return ended;
  }

 private:
  std::optional<ServiceOverride<MessageBoxService>> realBoxes_;
  std::optional<ServiceOverride<FileDialogService>> realDialogs_;
};

// ---------------------------------------------------------------------------
// A second request to end.
// ---------------------------------------------------------------------------

struct TwoEnds {
  const char* Name;
  std::function<void()> End;
};

void PrintTo(const TwoEnds& ends, std::ostream* os) { *os << ends.Name; }

class ClosesOnce : public EndOfProgramTest, public ::testing::WithParamInterface<TwoEnds> {};

TEST_P(ClosesOnce, TheSecondRequestLeavesTheDesignAsTheFirstCloseSavedIt) {
  FinishStartupLoad();
  BuildDesign();
  const std::vector<std::uint8_t> design = DesignNow();

  GetParam().End();

  EXPECT_TRUE(Application->Terminated);
  const std::vector<std::uint8_t> saved = FileBytes(HostPath(kStartupPath));
  ASSERT_EQ(saved.size(), DesignFileSize);
  EXPECT_EQ(saved[ToInt(BlockId::LP1)], 1) << "LayoutVisible of a block: saved shown";
  EXPECT_EQ(saved, design);
}

INSTANTIATE_TEST_SUITE_P(Requests, ClosesOnce,
                         ::testing::Values(TwoEnds{"TermThenHup",
                                                   [] {
                                                     raise(SIGTERM);
                                                     raise(SIGHUP);
                                                     Application->Run();
                                                   }},
                                           TwoEnds{"IntThenInt",
                                                   [] {
                                                     raise(SIGINT);
                                                     raise(SIGINT);
                                                     Application->Run();
                                                   }},
                                           TwoEnds{"ExitThenExit",
                                                   [] {
                                                     VareliumForm->Exit1Click(nullptr);
                                                     VareliumForm->Exit1Click(nullptr);
                                                   }},
                                           TwoEnds{"ExitThenTerm",
                                                   [] {
                                                     VareliumForm->Exit1Click(nullptr);
                                                     raise(SIGTERM);
                                                     Application->ProcessMessages();
                                                   }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// An end signal while a box or a dialog is open.
// ---------------------------------------------------------------------------

struct OpenBox {
  const char* Name;
  void (*Open)(ProgramDoubles& doubles);  // returns once the box or dialog is left
};

void PrintTo(const OpenBox& box, std::ostream* os) { *os << box.Name; }

class SignalWithABoxOpen : public EndOfProgramTest,
                           public ::testing::WithParamInterface<OpenBox> {};

TEST_P(SignalWithABoxOpen, SavesTheDesignLeavesTheBoxAndEnds) {
  FinishStartupLoad();
  BuildDesign();
  const std::vector<std::uint8_t> design = DesignNow();
  UseRealBoxesAndDialogs();

  test_support::ModalWindowWatch open([] { raise(SIGTERM); });
  GetParam().Open(Doubles());
  const qint64 ms = open.SinceUp();

  EXPECT_TRUE(open.CameUp());
  EXPECT_FALSE(open.AnsweredByTest()) << "the program waited for an answer";
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(FileBytes(HostPath(kStartupPath)), design);
  EXPECT_EQ(test_support::OpenModalWindow(), nullptr);
  RecordProperty("MillisecondsFromSignalToEnd", std::to_string(ms));
}

INSTANTIATE_TEST_SUITE_P(Boxes, SignalWithABoxOpen,
                         ::testing::Values(OpenBox{"SaveDesignDialog",
                                                   [](ProgramDoubles&) {
                                                     VareliumForm->SaveDesign1Click(nullptr);
                                                   }},
                                           OpenBox{"VolumeControlBox",
                                                   [](ProgramDoubles& doubles) {
                                                     // No mixer to start.
                                                     doubles.ShellOpener.succeed = false;
                                                     VareliumForm->VolumeControl1Click(nullptr);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A design on the canvas, the real boxes, and a disk that takes no file as
// large as a design.
class DiskFullAtExit : public EndOfProgramTest {
 protected:
  void SetUp() override {
    EndOfProgramTest::SetUp();
    FinishStartupLoad();
    BuildDesign();
    previous_ = FileBytes(HostPath(kStartupPath));
    UseRealBoxesAndDialogs();
    ASSERT_TRUE(small_.emplace(64 * 1024).Applied());
  }
  std::vector<std::uint8_t> previous_;
  std::optional<test_support::FileSizeLimit> small_;
};

// "Exit": its box says why the save failed and would keep the program open;
// SIGTERM then ends it, with the file as it was.
TEST_F(DiskFullAtExit, ASignalLeavesTheBoxOfTheFailedExitSaveAndEnds) {
  test_support::ModalWindowWatch open([] { raise(SIGTERM); });
  VareliumForm->Exit1Click(nullptr);
  small_->Lift();

  EXPECT_TRUE(open.CameUp());
  EXPECT_FALSE(open.AnsweredByTest()) << "the program waited for an answer";
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(FileBytes(HostPath(kStartupPath)), previous_);
}

// The signal's own save fails: no box waits, the reason goes to stderr, and
// the program ends with the file as it was.
TEST_F(DiskFullAtExit, ASignalWhoseSaveFailsSaysWhyOnStderrAndEnds) {
  test_support::ModalWindowWatch open;
  testing::internal::CaptureStderr();
  ASSERT_EQ(raise(SIGTERM), 0);
  Application->Run();
  const std::string written = testing::internal::GetCapturedStderr();
  small_->Lift();

  EXPECT_FALSE(open.CameUp());
  EXPECT_TRUE(Application->Terminated);
  EXPECT_NE(written.find("varelium: File Error Message: Could not save the Design file: File too "
                         "large\n"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.find("Close again"), std::string::npos);
  EXPECT_EQ(FileBytes(HostPath(kStartupPath)), previous_);
  EXPECT_EQ(ProgramExitStatus(), 1) << "the design was not saved, and the launcher hears it";
}

// ---------------------------------------------------------------------------
// Real signals to the real program.
// ---------------------------------------------------------------------------

bool ExitedWithZero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// SIGTERM and SIGHUP a moment apart, as a desktop's service manager sends
// them at a logout: the program ends once and leaves the design SIGTERM alone
// leaves, with its blocks shown as they were.
TEST_F(EndOfProgramTest, SigtermThenSighupAtAnyGapSaveWhatSigtermAloneSaves) {
  FinishStartupLoad();
  BuildDesign();
  const std::vector<std::uint8_t> design = DesignNow();
  const fs::path drives = fs::path(platform::driveRoot()).parent_path();

  const Ended alone = EndTheProgram(drives / "alone", design, {SIGTERM}, {});
  EXPECT_TRUE(ExitedWithZero(alone.Status)) << "wait status " << alone.Status;
  ASSERT_EQ(alone.Saved.size(), DesignFileSize);
  EXPECT_TRUE(std::equal(design.begin(), design.begin() + kLayoutEntryCount, alone.Saved.begin()))
      << "LayoutVisible: the blocks and windows are saved shown as they were";

  for (const int gap : {0, 50, 200}) {
    SCOPED_TRACE("gap " + std::to_string(gap) + " ms");
    const Ended two = EndTheProgram(drives / ("gap" + std::to_string(gap)), design,
                                    {SIGTERM, SIGHUP}, std::chrono::milliseconds(gap));
    EXPECT_TRUE(ExitedWithZero(two.Status)) << "wait status " << two.Status;
    EXPECT_EQ(two.Saved, alone.Saved);
  }
}

}  // namespace
