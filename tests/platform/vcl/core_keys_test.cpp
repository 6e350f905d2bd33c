// Keys reach windowed controls as key-down, key-press and key-up events; a
// handler can swallow or change a key, and a form with KeyPreview sees them
// first.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>
#include <vector>

#include "tests/platform/vcl/core_support.h"

namespace {

// Presses and releases a key on a widget, with the text it types.
void Type(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

class TestEdit : public TWinControl {
 public:
  explicit TestEdit(TComponent* owner) : TWinControl(owner) {
    SetWidget(new QLineEdit);
    SetBounds(10, 10, 120, 22);
  }
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(GetHandle()); }
};

TEST(Keys, HandlersSeeSwallowAndChangeKeys) {
  TForm form(nullptr);
  auto* edit = new TestEdit(&form);
  edit->Parent = &form;
  form.Visible = true;
  std::vector<std::string> log;
  form.KeyPreview = true;
  form.OnKeyPress = [&](TObject* sender, char& key) {
    log.push_back(std::string("form:") + key);
    EXPECT_EQ(sender, &form);
  };
  edit->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN) log.push_back("return");
    if (shift.Contains(ssShift)) log.push_back("shift");
  };
  edit->OnKeyPress = [&](TObject*, char& key) {
    if (key == 'x')
      key = 0;  // swallowed
    else if (key == 'a')
      key = 'A';  // changed
  };
  edit->OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) {
    if (key == 'Z') log.push_back("up Z");
  };
  Type(edit->Edit(), Qt::Key_1, "1");
  Type(edit->Edit(), Qt::Key_X, "x");
  Type(edit->Edit(), Qt::Key_2, "2");
  Type(edit->Edit(), Qt::Key_A, "a");
  EXPECT_EQ(edit->Edit()->text().toStdString(), "12A");
  // The edit ignores Enter, so it travels on to the form: handled once.
  Type(edit->Edit(), Qt::Key_Return, "\r");
  Type(edit->Edit(), Qt::Key_Z, "Z", Qt::ShiftModifier);
  const std::vector<std::string> want = {"form:1",  "form:x", "form:2", "form:a", "return",
                                         "form:\r", "shift",  "form:Z", "up Z"};
  EXPECT_EQ(log, want);
}

}  // namespace
