// File dialogs, message boxes and text queries through their services, and
// the real modal services once the program is ending.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/shell/drive_paths.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ModalLoops.h"
#include "tests/support/modal_window_watch.h"

namespace {

// Checks what file dialogs, message boxes, text queries and pop-up menus ask of their services and
// what they do with the answers. Most tests put a recording double in place with ServiceOverride,
// queue its answers, make the calls and then read the recorded requests. The others run the Qt
// services, which block, so a timer or a ModalWindowWatch has to be set up before the call. The
// last test also switches the program-ending state, which is shared by all the modal services and
// has to be reset between cases.
TEST(FileDialog, DefaultExtensionIsAppendedOnlyToANameWithout) {
  struct Case {
    const char* defaultExt;
    const char* chosen;
    const char* result;
  };
  // The default extension may come as ".cfg", "*.cfg" or "BMP"; each adds exactly one dot and
  // keeps its letter case, so chart becomes chart.BMP. A dot in a folder name does not count as an
  // extension: /tmp/v1.2/design still gets .cfg.
  for (Case c : {Case{".cfg", "/tmp/design", "/tmp/design.cfg"},
                 Case{"*.cfg", "/tmp/design", "/tmp/design.cfg"},
                 Case{"BMP", "/tmp/chart", "/tmp/chart.BMP"},
                 Case{".bmp", "/tmp/chart.png", "/tmp/chart.png"},
                 Case{".cfg", "/tmp/v1.2/design", "/tmp/v1.2/design.cfg"},
                 Case{"", "/tmp/design", "/tmp/design"}}) {
    // A new double and override for each case keep one case's answers and requests out of the
    // next.
    RecordingFileDialogs dialogs;
    ServiceOverride<FileDialogService> use(&dialogs);
    TSaveDialog d(nullptr);
    d.DefaultExt = c.defaultExt;
    dialogs.answers = {c.chosen};
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, c.result) << c.defaultExt << " " << c.chosen;
  }
}

TEST(FileDialog, RecordsTheRequestAndCancelKeepsTheName) {
  RecordingFileDialogs dialogs;
  ServiceOverride<FileDialogService> use(&dialogs);
  TSaveDialog save(nullptr);
  save.Filter = "Configuration Files|*.cfg|All Files|*.*";
  save.DefaultExt = ".cfg";
  save.Options = TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing};
  save.InitialDir = "C:\\Varelium";
  save.FileName = "old.cfg";
  // An empty optional is the double's way to cancel, as opposed to an empty path.
  dialogs.answers = {std::nullopt};
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName, "old.cfg");
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const FileDialogRequest& r = dialogs.requests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.filter, "Configuration Files|*.cfg|All Files|*.*");
  // The request carries the bare extension: the leading dot of ".cfg" is gone before the service
  // sees it.
  EXPECT_EQ(r.defaultExt, "cfg");
  EXPECT_TRUE(r.options.Contains(ofOverwritePrompt));
  // The drive letter stands for the folder in VARELIUM_DRIVE_C, and backslashes become slashes.
  // The variable must be set, because a std::string cannot be built from a null pointer.
  EXPECT_EQ(r.initialDir, std::string(std::getenv("VARELIUM_DRIVE_C")) + "/Varelium");
  TOpenDialog open(nullptr);
  EXPECT_FALSE(open.Execute()) << "no answer left: cancelled";
  EXPECT_FALSE(dialogs.requests.back().save);
}

TEST(FileDialog, OpensInTheProgramFolderThenInTheLastFolderUsed) {
  const std::string drive = std::getenv("VARELIUM_DRIVE_C");
  platform::createProgramFolder("C:\\Varelium");
  RecordingFileDialogs dialogs;
  ServiceOverride<FileDialogService> use(&dialogs);
  TOpenDialog load(nullptr);
  TSaveDialog save(nullptr);
  TSaveDialog chosenFolder(nullptr);
  chosenFolder.InitialDir = "/srv/designs";
  // One queue serves all three dialogs in the order of the calls below: load is cancelled, save
  // gets a full path, load gets a bare name, and the last two are cancelled.
  dialogs.answers = {std::nullopt, "/tmp/mine/a.cfg", "b.cfg", std::nullopt, std::nullopt};

  EXPECT_FALSE(load.Execute());  // cancelled: no folder was used
  EXPECT_TRUE(save.Execute());
  EXPECT_TRUE(load.Execute());  // a bare name tells no folder
  EXPECT_FALSE(save.Execute());
  EXPECT_FALSE(chosenFolder.Execute());

  // A request is recorded with the folder known before its answer. So the save that returns
  // /tmp/mine/a.cfg still opened in the program folder, and only the next request shows /tmp/mine.
  ASSERT_EQ(dialogs.requests.size(), 5u);
  EXPECT_EQ(dialogs.requests[0].initialDir, drive + "/Varelium");
  EXPECT_EQ(dialogs.requests[1].initialDir, drive + "/Varelium");
  EXPECT_EQ(dialogs.requests[2].initialDir, "/tmp/mine") << "the last folder, in any dialog";
  EXPECT_EQ(dialogs.requests[3].initialDir, "/tmp/mine");
  EXPECT_EQ(dialogs.requests[4].initialDir, "/srv/designs") << "a dialog's own folder holds";
}

TEST(FileDialog, FiltersBecomeQtNameFilters) {
  // "*.*" turns into "*", because as a Qt pattern it would leave out names without a dot.
  EXPECT_EQ(QtNameFilters("Configuration Files|*.cfg|All Files|*.*"),
            (std::vector<std::string>{"Configuration Files (*.cfg)", "All Files (*)"}));
  // Semicolons between patterns become spaces, the separator Qt expects inside the brackets.
  EXPECT_EQ(QtNameFilters("Images|*.bmp;*.png"),
            (std::vector<std::string>{"Images (*.bmp *.png)"}));
  EXPECT_TRUE(QtNameFilters("").empty());
  // A label with nothing after its bar still gives one entry, with an empty pattern list.
  EXPECT_EQ(QtNameFilters("Odd|"), (std::vector<std::string>{"Odd ()"}));
}

TEST(MessageBoxes, AnsweredAndRecordedByTheDouble) {
  RecordingMessageBoxes boxes;
  ServiceOverride<MessageBoxService> use(&boxes);
  boxes.answers = {IDNO};
  EXPECT_EQ(MessageBox("Overwrite?", "Save", MB_YESNO | MB_ICONQUESTION), IDNO);
  // The only queued answer went to the call above. With none left, the double answers this MB_OK
  // box with IDOK.
  EXPECT_EQ(MessageBoxA(nullptr, "Frequency must be greater than 1 Hz and less than 2048 Hz",
                        "Frequency Set", MB_OK),
            IDOK);
  // Set before ShowMessage, which takes no caption and shows this title instead.
  Application->Title = "Varelium";
  ShowMessage("Could not run the help application");
  Application->MessageBox("Varelium\nVersion 1.52", "About Varelium", MB_OK);
  Application->MessageBox("No caption of its own", "", MB_OK);
  // The free functions, ShowMessage and the Application method all end in the same service, so
  // their calls share one list in call order.
  ASSERT_EQ(boxes.calls.size(), 5u);
  EXPECT_EQ(boxes.calls[3].caption, "About Varelium");
  EXPECT_EQ(boxes.calls[4].caption, "Varelium") << "the program's title";
  EXPECT_EQ(boxes.calls[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes.calls[1].caption, "Frequency Set");
  EXPECT_EQ(boxes.calls[2].text, "Could not run the help application");
  EXPECT_EQ(boxes.calls[2].caption, "Varelium");
  EXPECT_EQ(boxes.calls[2].flags, MB_OK);
}

// The real box, answered by a timer once it is up: it must leave room in
// its title bar for the whole caption beside the window's own buttons.
TEST(MessageBoxes, QtBoxIsWideEnoughForItsCaption) {
  for (const char* caption : {"About Varelium", "A much longer caption of a message box"}) {
    int width = 0, needed = 0;
    // Queued before Show, which blocks: the timer fires in the box's own event loop, and both
    // widths are taken while the box is still up.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QFont titleFont = box->font();
      titleFont.setBold(true);
      width = box->width();
      // Measures the caption in bold and adds 150 pixels for the title bar's buttons.
      needed = QFontMetrics(titleFont).horizontalAdvance(caption) + 150;
      // Pressing OK closes the box and lets Show return IDOK.
      qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(Service<MessageBoxService>::Get().Show("Varelium\nVersion 1.52", caption, MB_OK),
              IDOK);
    EXPECT_GE(width, needed) << caption;
  }
}

TEST(InputQueries, ConfirmReplacesTheValueCancelKeepsIt) {
  RecordingInputQuery queries;
  ServiceOverride<InputQueryService> use(&queries);
  queries.answers = {"1090", std::nullopt};
  AnsiString port = "1080";
  EXPECT_TRUE(InputQuery("UDP Local Port", "Port", port));
  EXPECT_EQ(port, "1090");
  EXPECT_FALSE(InputQuery("UDP Local Port", "Port", port));
  // Cancel keeps the last confirmed text, 1090, and does not go back to the 1080 the test began
  // with.
  EXPECT_EQ(port, "1090");
  ASSERT_EQ(queries.calls.size(), 2u);
  EXPECT_EQ(queries.calls[0].caption, "UDP Local Port");
  EXPECT_EQ(queries.calls[0].prompt, "Port");
  EXPECT_EQ(queries.calls[0].value, "1080") << "the dialog is pre-filled with the current text";
}

TEST(DialogServices, RealServicesAreQtDialogs) {
  // No override is in scope here, so Get returns the default service.
  EXPECT_NE(dynamic_cast<QtFileDialogs*>(&Service<FileDialogService>::Get()), nullptr);
  EXPECT_NE(dynamic_cast<QtInputQuery*>(&Service<InputQueryService>::Get()), nullptr);
  EXPECT_EQ(dynamic_cast<RecordingMessageBoxes*>(&Service<MessageBoxService>::Get()), nullptr);
}

// Once the program is ending, the real modal services wait for no one: the
// one that is open is left as if cancelled, and one asked for later answers
// at once without a window; a box's text goes to stderr instead.
TEST(ModalLoops, OnceTheProgramEndsTheOpenOneIsLeftAndLaterOnesAnswerAtOnce) {
  TForm owner(nullptr);
  auto* popup = new TPopupMenu(&owner);
  auto* item = new TMenuItem(&owner);
  item->Caption = "Properties";
  popup->Items->Add(item);
  struct Case {
    const char* Name;
    // True when the service's result is its own form of cancel: IDCANCEL, a false Execute, an
    // unchanged text or a null item.
    std::function<bool()> AnsweredAsCancelled;  // runs the real service
  };
  // Each function runs twice, so the dialog and the port text are made afresh inside it and
  // nothing carries over from the first run.
  const Case cases[] = {
      {"MessageBox",
       [] {
         return Service<MessageBoxService>::Get().Show("Could not run the Volume Control",
                                                       "Varelium", MB_OKCANCEL) == IDCANCEL;
       }},
      {"FileDialog",
       [] {
         TSaveDialog dialog(nullptr);
         return !dialog.Execute();
       }},
      {"TextQuery",
       [] {
         AnsiString port = "1080";
         return !InputQuery("UDP Local Port", "Port", port) && port == "1080";
       }},
      {"PopupMenu",
       [&] { return Service<PopupMenuService>::Get().Choose(popup, 10, 10) == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The previous case left the program marked as ending. Without this reset the next service
    // would answer at once and its window would never come up.
    ForgetProgramEnding();
    {
      // The watch has to exist before the blocking call, since it is what leaves the loop once the
      // window is up. The inner block ends it before the second watch starts.
      test_support::ModalWindowWatch open([] { LeaveModalLoops(); });
      EXPECT_TRUE(c.AnsweredAsCancelled());
      EXPECT_TRUE(open.CameUp());
      EXPECT_FALSE(open.AnsweredByTest());
      EXPECT_EQ(test_support::OpenModalWindow(), nullptr);
    }
    // No reset comes before this second run: it relies on the ending state left by
    // LeaveModalLoops.
    test_support::ModalWindowWatch later;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(c.AnsweredAsCancelled());
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(later.CameUp());
    // The line on stderr is the program name, the caption and the text, joined by colons. The
    // other three services must write nothing.
    EXPECT_EQ(written, std::string(c.Name) == "MessageBox"
                           ? "varelium: Varelium: Could not run the Volume Control\n"
                           : "");
  }
  // Clears the state left by the last case, so that Terminate alone accounts for the result below.
  ForgetProgramEnding();
  Application->Terminate();
  EXPECT_TRUE(ProgramEnding()) << "the application's end is one";
}

}  // namespace
