// The main window's own commands: the window image commands and a run, the
// shell commands (the guide and the desktop's volume control) with their
// messages, showing the canvas and About.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/DesignForm.h"
#include "engine/RunFlags.h"
#include "model/ProgramPaths.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "program_fixture.h"
#include "resources/HelpGuide.h"
#include "tests/support/stand_in_programs.h"

namespace {

using CommandTest = ProgramTest;
namespace fs = std::filesystem;

TEST_F(CommandTest, CopyFormWithoutARunPutsTheWindowImageOnTheClipboard) {
  VareliumForm->CopyForm1Click(nullptr);

  ASSERT_EQ(Doubles().Clipboard.images.size(), 1u);
  EXPECT_EQ(Doubles().Clipboard.images[0].width, 539);
  EXPECT_EQ(Doubles().Clipboard.images[0].height, 235);
  EXPECT_TRUE(StatusLines().empty());  // no run was started
  EXPECT_EQ(RunState.EngineRunning, 0);
}

TEST_F(CommandTest, SaveFormWritesTheWindowImageAsABitmap) {
  const std::string path = HostPath("C:\\Varelium\\main.bmp");
  Doubles().FileDialogs.answers = {path};

  VareliumForm->SaveForm1Click(nullptr);

  ASSERT_EQ(Doubles().FileDialogs.requests.size(), 1u);
  const FileDialogRequest& asked = Doubles().FileDialogs.requests[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.filter, "Bitmap Files|*.bmp|All Files|*.*");
  EXPECT_EQ(asked.defaultExt, "bmp");
  TBitmap saved;
  saved.LoadFromFile(path);
  EXPECT_EQ(saved.Width, 539);
  EXPECT_EQ(saved.Height, 235);
  EXPECT_TRUE(StatusLines().empty());
}

// A run is started with RUN; inside its message pumping Save Form is chosen
// and its dialog cancelled: the run stops, a new run starts inside the
// command, and once that one is stopped both return.
TEST_F(CommandTest, SaveFormDuringARunWithTheDialogCancelledRestartsTheRunAndWritesNothing) {
  const std::string path = HostPath("C:\\Varelium\\never.bmp");
  VareliumForm->SaveGraphicsDialog->FileName = path;
  Doubles().FileDialogs.answers = {std::nullopt};
  int runningInside = -1;

  QTimer::singleShot(0, [&] {
    // Stops the run that the command starts.
    QTimer::singleShot(300, [&] {
      runningInside = RunState.EngineRunning;
      VareliumForm->StopBtnClick(nullptr);
    });
    VareliumForm->SaveForm1Click(nullptr);
  });
  VareliumForm->StartBtnClick(nullptr);

  EXPECT_EQ(runningInside, 1);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped", "Running", "Stopped"}));
  EXPECT_EQ(Doubles().FileDialogs.requests.size(), 1u);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(RunState.EngineRunning, 0);
}

// What Help says when the desktop's opener cannot be started: the guide's
// path, so that the user can open it by hand.
std::string NoOpenerText(const std::string& guide) {
  return "Could not run the help application\nThe user guide is " + guide +
         ": open it in a web browser.";
}

struct ShellCase {
  const char* name;
  bool guideRemoved;  // since the start
  bool openerTakesIt;
  bool saysNoOpener;
};

void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }

class HelpMenuTest : public ProgramTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(HelpMenuTest, OpensTheHelpFileOrSaysItCouldNot) {
  const ShellCase& c = GetParam();
  const std::string helpFile = HostPath(kHelpFilePath);
  if (c.guideRemoved) fs::remove(helpFile);
  Doubles().ShellOpener.succeed = c.openerTakesIt;

  VareliumForm->HelpMenu1Click(nullptr);

  const auto& boxes = Doubles().MessageBoxes.calls;
  if (c.saysNoOpener) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, NoOpenerText(helpFile));
  } else {
    EXPECT_TRUE(boxes.empty());
  }
  // A guide gone since the start is put back first.
  std::ifstream in(helpFile, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), HelpGuideText());
  EXPECT_EQ(Doubles().ShellOpener.requests, std::vector<std::string>{helpFile});
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpMenuTest,
                         ::testing::Values(ShellCase{"Opened", false, true, false},
                                           ShellCase{"GuideRemovedSinceTheStart", true, true,
                                                     false},
                                           ShellCase{"NothingOpensIt", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop's own opener and mixers: stand-ins on a PATH of the test's own
// record what the program starts.
class DesktopCommandTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    platform::setShellOpener(nullptr);  // the system's, which runs what the PATH finds
  }
  // Pumps events until a box has been shown or 10 s have passed.
  static void PumpUntilABox() {
    for (int i = 0; i < 2000 && Doubles().MessageBoxes.calls.empty(); ++i)
      PumpFor(std::chrono::milliseconds(5));
  }
  StandInPrograms programs_{fs::temp_directory_path() / "programs"};
};

// The program installed its guide at start; Help Menu hands it to the
// desktop's opener, and says so when the desktop has none.
TEST_F(DesktopCommandTest, HelpMenuOpensTheInstalledGuideWithTheDesktopsOpener) {
  const std::string guide = HostPath(kHelpFilePath);
  std::ifstream in(guide, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), HelpGuideText());
  EXPECT_NE(HelpGuideText().find("<title>Varelium User Guide</title>"), std::string_view::npos);
  programs_.Add("xdg-open");

  VareliumForm->HelpMenu1Click(nullptr);
  EXPECT_EQ(programs_.WaitForStarts(1),
            (std::vector<std::vector<std::string>>{{"xdg-open", guide}}));
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());

  fs::remove(programs_.Folder() / "bin" / "xdg-open");
  VareliumForm->HelpMenu1Click(nullptr);
  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text, NoOpenerText(guide));
}

// The program's threads, as the system lists them.
std::size_t ThreadCount() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), {}));
}

// An opener that keeps running (a browser in the foreground) is not waited
// for: every press answers at once, and no thread is left per opener.
TEST_F(DesktopCommandTest, HelpReturnsAtOnceWhileItsOpenersKeepRunning) {
  programs_.Add("xdg-open",
                "i=0; while [ ! -e \"$STAND_INS/close\" ] && [ $i -lt 1000 ]; do "
                "sleep 0.02; i=$((i+1)); done");
  VareliumForm->HelpMenu1Click(nullptr);
  programs_.WaitForStarts(1);
  const std::size_t threads = ThreadCount();

  for (int press = 2; press <= 6; ++press) {
    QElapsedTimer answer;
    answer.start();
    VareliumForm->HelpMenu1Click(nullptr);
    EXPECT_LT(answer.elapsed(), 1000) << "press " << press;
  }
  EXPECT_EQ(programs_.WaitForStarts(6).size(), 6u);
  EXPECT_LE(ThreadCount(), threads);

  // Openers that end well say nothing.
  std::ofstream(programs_.Folder() / "close") << "";
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
}

// An opener that starts but fails (no browser behind it): a box says so
// with the guide's path, and what the opener printed stays off the
// program's terminal.
TEST_F(DesktopCommandTest, HelpWhoseOpenerFailsSaysSoWithTheGuidesPath) {
  const std::string guide = HostPath(kHelpFilePath);
  programs_.Add("xdg-open",
                "for i in 1 2 3 4 5 6 7 8 9 10; do echo \"xdg-open: no method available\" >&2; "
                "done; exit 3");
  const fs::path terminal = programs_.Folder() / "terminal.txt";
  const int savedError = dup(STDERR_FILENO);
  const int captured = open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(captured, STDERR_FILENO);

  VareliumForm->HelpMenu1Click(nullptr);
  PumpUntilABox();

  dup2(savedError, STDERR_FILENO);
  close(captured);
  close(savedError);
  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text,
            "Could not run the help application: xdg-open ended with exit status 3\nThe user "
            "guide is " +
                guide + ": open it in a web browser.");
  std::ifstream in(terminal);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).find("no method"),
            std::string::npos);
}

TEST_F(DesktopCommandTest, VolumeControlWhoseMixerFailsSaysSo) {
  programs_.Add("kmix", "echo 'kmix: cannot reach the sound server' >&2; exit 1");

  VareliumForm->VolumeControl1Click(nullptr);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());  // the command did not wait
  PumpUntilABox();

  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text,
            "Could not run the Volume Control: kmix ended with exit status 1");
}

// Volume Control starts the first desktop mixer on the PATH, whichever
// Windows variant is set, and does not wait for it: the command returns and
// the program's events go on while the mixer still runs. The hidden menu's
// marks stay as they were.
TEST_F(DesktopCommandTest, VolumeControlStartsTheDesktopMixerWithoutWaitingForIt) {
  const fs::path closeMixer = programs_.Folder() / "close-mixer";
  const fs::path mixerEnded = programs_.Folder() / "mixer-ended";
  // Runs until the test closes it (10 s at most), then leaves a mark.
  programs_.Add("kmix",
                "i=0; while [ ! -e \"$STAND_INS/close-mixer\" ] && [ $i -lt 500 ]; do "
                "sleep 0.02; i=$((i+1)); done; : > \"$STAND_INS/mixer-ended\"");
  programs_.Add("xfce4-mixer");
  int ticks = 0;
  TTimer timer(nullptr);
  timer.Interval = 10;
  timer.OnTimer = [&](TObject*) { ++ticks; };

  for (const int variant : {4, 5}) {
    SCOPED_TRACE(variant);
    fs::remove(closeMixer);
    fs::remove(mixerEnded);
    Settings.WindowsVariant = variant;
    const size_t before = programs_.Started().size();

    VareliumForm->VolumeControl1Click(nullptr);
    // The program's events go on: a timer ticks while the mixer runs.
    const int ticksBefore = ticks;
    for (int i = 0; i < 400 && ticks == ticksBefore; ++i) PumpFor(std::chrono::milliseconds(5));

    EXPECT_EQ(programs_.WaitForStarts(before + 1).size(), before + 1);
    EXPECT_EQ(programs_.Started().back(), std::vector<std::string>{"kmix"});
    EXPECT_FALSE(fs::exists(mixerEnded));  // still running after the command returned
    EXPECT_GT(ticks, ticksBefore);
    std::ofstream(closeMixer) << "";
    for (int i = 0; i < 400 && !fs::exists(mixerEnded); ++i) PumpFor(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_TRUE(VareliumForm->WindowsXP1->Checked);
  EXPECT_FALSE(VareliumForm->Windows20001->Checked);
}

TEST_F(DesktopCommandTest, VolumeControlThatCannotStartSaysSo) {
  programs_.Add("xdg-open");  // an opener, but no mixer

  VareliumForm->VolumeControl1Click(nullptr);

  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text, "Could not run the Volume Control");
  EXPECT_TRUE(programs_.Started().empty());
}

TEST_F(CommandTest, ShowDesignShowsTheCanvasWindow) {
  ASSERT_FALSE(DesignForm->Visible);
  VareliumForm->ShowDesign1Click(nullptr);
  EXPECT_TRUE(DesignForm->Visible);
}

TEST_F(CommandTest, StatusListKeepsTheLatestThousandLinesWithTheNewestInSight) {
  QListWidget* list = VareliumForm->MsgList->List();
  for (const int added : {3, 30, 1200}) {
    SCOPED_TRACE(added);
    VareliumForm->ClrMsgBtnClick(nullptr);
    for (int n = 0; n < added; ++n)
      VareliumForm->AddStatusLine(("line " + std::to_string(n)).c_str());
    Application->ProcessMessages();

    const std::vector<std::string> lines = StatusLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(std::min(added, 1000)));
    EXPECT_EQ(lines.front(), "line " + std::to_string(std::max(0, added - 1000)));
    EXPECT_EQ(lines.back(), "line " + std::to_string(added - 1));
    const QRect newest = list->visualRect(list->model()->index(list->count() - 1, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(newest))
        << "newest line at y " << newest.y() << " in a list " << list->viewport()->height()
        << " high";
  }
}

// "Help" > "About" chosen while a run goes on: one box with an OK button
// and the version, and the run goes on around it (unlike the image
// commands, About neither stops nor restarts it).
TEST_F(CommandTest, AboutDuringARunShowsTheVersionAndLeavesTheRunGoing) {
  FinishStartupLoad();
  VareliumForm->ClrMsgBtnClick(nullptr);
  auto* about = dynamic_cast<TMenuItem*>(VareliumForm->FindComponent("About1"));
  ASSERT_NE(about, nullptr);
  std::int64_t turnsAtBox = -1;
  std::int32_t runningAfterBox = -1;
  StopTheNextRunWhen([&] {
    if (turnsAtBox < 0 && RunState.TurnsCompleted >= 2) {
      turnsAtBox = RunState.TurnsCompleted;
      about->Click();
      runningAfterBox = RunState.EngineRunning;
    }
    return turnsAtBox >= 0 && RunState.TurnsCompleted >= turnsAtBox + 3;
  });
  VareliumForm->StartBtnClick(nullptr);

  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  const auto& box = Doubles().MessageBoxes.calls[0];
  EXPECT_EQ(box.caption, "About Varelium");
  EXPECT_NE(box.text.find("1.52"), std::string::npos);
  EXPECT_EQ(box.flags & 0xF, MB_OK);
  EXPECT_EQ(runningAfterBox, 1);
  EXPECT_GE(RunState.TurnsCompleted, turnsAtBox + 3);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
}

}  // namespace
