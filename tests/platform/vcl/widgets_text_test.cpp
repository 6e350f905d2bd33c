// Memos and list boxes: their lines, the typed-number field's key events,
// leaving a field, and the list's selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Lines and Text are two views of one text. Text puts a CR LF between lines, while Lines->Text()
// also ends the last line with one, and the Qt widget holds plain LF.
TEST(Memo, LinesReadAndWriteTheText) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->Parent = &form;
  EXPECT_EQ(memo->Lines->Count(), 0);
  memo->Lines->Add("Running");
  memo->Lines->Add("Stopped");
  EXPECT_EQ(memo->Lines->Count(), 2);
  EXPECT_EQ(memo->Text(), "Running\r\nStopped");
  EXPECT_EQ(memo->Lines->Strings[1], "Stopped");
  memo->Lines->Strings[0] = "Go";
  memo->Lines->Insert(1, "mid");
  // The lines go from Running, Stopped to Go, Stopped, then Go, mid, Stopped, and deleting index 2
  // leaves Go, mid.
  memo->Lines->Delete(2);
  EXPECT_EQ(memo->Lines->Text(), "Go\r\nmid\r\n");
  EXPECT_EQ(static_cast<QTextEdit*>(memo->GetHandle())->toPlainText(), "Go\nmid");
  memo->Text = "440\r\n";
  EXPECT_EQ(memo->Lines->Count(), 1) << "a final line break adds no line";
  EXPECT_THROW(memo->Lines->Strings[3], EStringListError);
  EXPECT_THROW(memo->Lines->Delete(-1), EStringListError);
  memo->Lines->Clear();
  EXPECT_EQ(memo->Text(), "");
}

TEST(Memo, ChangeRunsForCodeAndTyping) {
  TForm form(nullptr);
  form.Visible = true;
  auto* memo = new TMemo(&form);
  memo->Parent = &form;
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  memo->Text = "32.0";
  // Assigning the text the memo already holds is no change, so the count stays at 1.
  memo->Text = "32.0";
  EXPECT_EQ(changes, 1);
  auto* edit = static_cast<QTextEdit*>(memo->GetHandle());
  // The typed character goes in at the cursor, which must stand at the end for the result to be
  // "32.05".
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "5");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(memo->Text(), "32.05") << "typing keeps the control's text in step";
}

// A memo on a hidden window announces every change at once and shows the
// latest text when the window is shown; a shown memo that changes its one
// line keeps its alignment.
TEST(Memo, HiddenTextChangesAnnounceAtOnceAndShowWhenTheWindowOpens) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->Parent = &form;
  memo->Alignment = taCenter;
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  // The repeated "7.1" changes nothing, so four assignments announce three changes.
  for (const char* text : {"6.7", "7.1", "7.1", "12.5"}) memo->Text = text;
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(memo->Text(), "12.5");
  form.Visible = true;
  EXPECT_EQ(changes, 3) << "showing the window announces nothing again";
  auto* edit = static_cast<QTextEdit*>(memo->GetHandle());
  EXPECT_EQ(edit->toPlainText(), "12.5");
  memo->Text = "3.0";
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(edit->toPlainText(), "3.0");
  // The alignment is read from the text block, because that is where Qt keeps it and where
  // replacing the text could lose it. The mask drops the vertical bits before comparing.
  EXPECT_EQ(edit->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  memo->Text = "a\r\nb";
  EXPECT_EQ(edit->toPlainText(), "a\nb");
  EXPECT_EQ(memo->Lines->Count(), 2);
}

// A typed frequency field: key presses turn the text red and let only digits,
// '.', backspace and Enter through; releasing Enter validates.
struct FrequencyField : ::testing::Test {
  // Declared before the form, so it is destroyed after it and remains usable for handlers that run
  // while the form goes away.
  std::vector<std::string> validated;
  TForm form{nullptr};
  TMemo* field = nullptr;
  TMemo* other = nullptr;
  // The form is destroyed after this, and a field losing focus then could still run OnExit.
  // Clearing the handler keeps Validate from touching a field that is being destroyed.
  void TearDown() override { field->OnExit = nullptr; }
  void SetUp() override {
    form.Visible = true;
    field = new TMemo(&form);
    field->Parent = &form;
    // With this off, Enter inserts no line break even though the key press handler below lets '\r'
    // through.
    field->WantReturns = false;
    field->Font->Color = clAqua;
    other = new TMemo(&form);
    other->Parent = &form;
    other->Top = 100;
    field->OnKeyPress = [this](TObject*, char& key) {
      // The colour changes before the key is judged, so a refused letter turns the text red as
      // well.
      field->Font->Color = clRed;
      const bool pass = (key >= '0' && key <= '9') || key == '.' || key == '\b' || key == '\r';
      if (!pass) key = 0;
    };
    // Key-up delivers a virtual key code and not a character, hence VK_RETURN here and '\r' above.
    field->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState) {
      if (key == VK_RETURN) Validate("enter");
    };
    field->OnExit = [this](TObject*) { Validate("exit"); };
  }
  // Records the trigger and the text at that moment, then sets the colour back, which marks the
  // entry as accepted.
  void Validate(const std::string& how) {
    validated.push_back(how + ":" + std::string(field->Text));
    field->Font->Color = clAqua;
  }
  QTextEdit* Edit() const { return static_cast<QTextEdit*>(field->GetHandle()); }
};

TEST_F(FrequencyField, LettersNeverAppearAndEnterValidatesWithoutALineBreak) {
  field->SetFocus();
  // The letters are dropped one by one, so "2a0x4.8" leaves "204.8". Backspace then removes the 8,
  // and Enter validates "204." as it stands.
  QTest::keyClicks(Edit(), "2a0x4.8");
  EXPECT_EQ(field->Text(), "204.8");
  EXPECT_EQ(field->Font->Color(), clRed) << "typing turns the text red";
  QTest::keyClick(Edit(), Qt::Key_Backspace);
  QTest::keyClick(Edit(), Qt::Key_Return);
  // A single entry shows that Enter validated once and that the field was not left.
  EXPECT_EQ(validated, (std::vector<std::string>{"enter:204."}));
  EXPECT_EQ(field->Text(), "204.") << "Enter in a one-line field inserts no line break";
  EXPECT_EQ(field->Font->Color(), clAqua);
  // The colour must reach the widget's palette and not only the Font object.
  EXPECT_EQ(Edit()->palette().color(QPalette::Text), QColor(0, 255, 255));
}

TEST_F(FrequencyField, HandlerMayReplaceTheTypedCharacter) {
  // This replaces the fixture's filter. Whatever the handler leaves in key is what gets inserted,
  // so ',' arrives as '.'.
  field->OnKeyPress = [](TObject*, char& key) {
    if (key == ',') key = '.';
  };
  field->SetFocus();
  QTest::keyClicks(Edit(), "1,5");
  EXPECT_EQ(field->Text(), "1.5");
}

TEST_F(FrequencyField, LeavingTheFieldValidates) {
  // Qt moves keyboard focus only within the active window, so without this the change of field
  // might not raise the exit event.
  QApplication::setActiveWindow(form.GetHandle()->window());
  field->SetFocus();
  QTest::keyClicks(Edit(), "99");
  other->SetFocus();
  EXPECT_EQ(validated, (std::vector<std::string>{"exit:99"}));
}

TEST(ListBox, ItemsAndSelection) {
  TForm form(nullptr);
  form.Visible = true;
  auto* list = new TListBox(&form);
  list->Parent = &form;
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  for (const char* s : {"Running", "Stopped", "Design file retrieved"}) list->Items->Add(s);
  EXPECT_EQ(list->Items->Count(), 3);
  EXPECT_EQ(list->Items->Strings[2], "Design file retrieved");
  EXPECT_EQ(list->ItemIndex(), -1);
  list->ItemIndex = 1;
  EXPECT_EQ(list->ItemIndex(), 1);
  // The list has three items, so 7 is out of range. The earlier choice of 1 is dropped rather than
  // kept.
  list->ItemIndex = 7;
  EXPECT_EQ(list->ItemIndex(), -1) << "an index past the end selects nothing";
  EXPECT_EQ(clicks, 0) << "a choice made by code does not click";
  QListWidget* w = list->List();
  // Item views take mouse input on their viewport, and visualItemRect gives coordinates relative
  // to it.
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(2)).center());
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  // The search ignores case: "stopped" finds "Stopped" at index 1.
  EXPECT_EQ(list->Items->IndexOf("stopped"), 1);
  // Emptying the list also drops the selection made by the click.
  list->Items->Clear();
  EXPECT_EQ(list->Items->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
}

}  // namespace
