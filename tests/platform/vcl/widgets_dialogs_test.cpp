// File dialogs, message boxes and text queries through their services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace {

TEST(FileDialog, DefaultExtensionIsAppendedOnlyToANameWithout) {
  struct Case {
    const char* defaultExt;
    const char* chosen;
    const char* result;
  };
  for (Case c : {Case{".cfg", "/tmp/design", "/tmp/design.cfg"},
                 Case{"*.cfg", "/tmp/design", "/tmp/design.cfg"},
                 Case{"BMP", "/tmp/chart", "/tmp/chart.BMP"},
                 Case{".bmp", "/tmp/chart.png", "/tmp/chart.png"},
                 Case{".cfg", "/tmp/v1.2/design", "/tmp/v1.2/design.cfg"},
                 Case{"", "/tmp/design", "/tmp/design"}}) {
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
  dialogs.answers = {std::nullopt};
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName, "old.cfg");
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const FileDialogRequest& r = dialogs.requests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.filter, "Configuration Files|*.cfg|All Files|*.*");
  EXPECT_EQ(r.defaultExt, "cfg");
  EXPECT_TRUE(r.options.Contains(ofOverwritePrompt));
  EXPECT_EQ(r.initialDir, std::string(std::getenv("VARELIUM_DRIVE_C")) + "/Varelium");
  TOpenDialog open(nullptr);
  EXPECT_FALSE(open.Execute()) << "no answer left: cancelled";
  EXPECT_FALSE(dialogs.requests.back().save);
}

TEST(FileDialog, FiltersBecomeQtNameFilters) {
  EXPECT_EQ(QtNameFilters("Configuration Files|*.cfg|All Files|*.*"),
            (std::vector<std::string>{"Configuration Files (*.cfg)", "All Files (*)"}));
  EXPECT_EQ(QtNameFilters("Images|*.bmp;*.png"),
            (std::vector<std::string>{"Images (*.bmp *.png)"}));
  EXPECT_TRUE(QtNameFilters("").empty());
  EXPECT_EQ(QtNameFilters("Odd|"), (std::vector<std::string>{"Odd ()"}));
}

TEST(MessageBoxes, AnsweredAndRecordedByTheDouble) {
  RecordingMessageBoxes boxes;
  ServiceOverride<MessageBoxService> use(&boxes);
  boxes.answers = {IDNO};
  EXPECT_EQ(MessageBox("Overwrite?", "Save", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Frequency must be greater than 1 Hz and less than 2048 Hz",
                        "Frequency Set", MB_OK),
            IDOK);
  Application->Title = "Varelium";
  ShowMessage("Could not run the help application");
  ASSERT_EQ(boxes.calls.size(), 3u);
  EXPECT_EQ(boxes.calls[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes.calls[1].caption, "Frequency Set");
  EXPECT_EQ(boxes.calls[2].text, "Could not run the help application");
  EXPECT_EQ(boxes.calls[2].caption, "Varelium");
  EXPECT_EQ(boxes.calls[2].flags, MB_OK);
}

TEST(InputQueries, ConfirmReplacesTheValueCancelKeepsIt) {
  RecordingInputQuery queries;
  ServiceOverride<InputQueryService> use(&queries);
  queries.answers = {"1090", std::nullopt};
  AnsiString port = "1080";
  EXPECT_TRUE(InputQuery("UDP Local Port", "Port", port));
  EXPECT_EQ(port, "1090");
  EXPECT_FALSE(InputQuery("UDP Local Port", "Port", port));
  EXPECT_EQ(port, "1090");
  ASSERT_EQ(queries.calls.size(), 2u);
  EXPECT_EQ(queries.calls[0].caption, "UDP Local Port");
  EXPECT_EQ(queries.calls[0].prompt, "Port");
  EXPECT_EQ(queries.calls[0].value, "1080") << "the dialog is pre-filled with the current text";
}

TEST(DialogServices, RealServicesAreQtDialogs) {
  EXPECT_NE(dynamic_cast<QtFileDialogs*>(&Service<FileDialogService>::Get()), nullptr);
  EXPECT_NE(dynamic_cast<QtInputQuery*>(&Service<InputQueryService>::Get()), nullptr);
  EXPECT_EQ(dynamic_cast<RecordingMessageBoxes*>(&Service<MessageBoxService>::Get()), nullptr);
}

}  // namespace
