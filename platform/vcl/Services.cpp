#include "platform/vcl/Services.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <cstdio>
#include <vector>

#include "platform/vcl/ModalLoops.h"

namespace {
// Room the window manager takes in a title bar beside the caption: the
// window's icon and its minimise, maximise and close buttons, with margins.
constexpr int kTitleBarDecorationWidth = 160;

// A box is sized for its text; one with a short text and a longer caption
// would have its caption cut short in the title bar. This widens the box so
// the whole caption fits beside the title bar's own buttons.
void MakeRoomForCaption(QMessageBox& box, const QString& caption) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr || caption.isEmpty()) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarDecorationWidth;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

struct Choice {
  QMessageBox::StandardButton button;
  int id;
};

// The buttons of a box with these flags, the default first.
std::vector<Choice> ChoicesOf(int flags) {
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT},
              {QMessageBox::Retry, IDRETRY},
              {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

// The answer of a box closed without a button (from the title bar, or left
// as the program ends): cancel where there is one, else the default.
int UnansweredChoice(const std::vector<Choice>& choices) {
  for (const Choice& c : choices)
    if (c.id == IDCANCEL) return IDCANCEL;
  return choices.front().id;
}

// Message boxes as Qt dialogs.
class QtMessageBoxes : public MessageBoxService {
 public:
  int Show(const std::string& text, const std::string& caption, int flags) override {
    const std::vector<Choice> choices = ChoicesOf(flags);
    if (ProgramEnding()) {
      // No one is asked any more: the text goes where a logout's or a
      // service manager's log keeps it.
      std::fprintf(stderr, "varelium: %s: %s\n", caption.c_str(), text.c_str());
      return UnansweredChoice(choices);
    }
    QMessageBox box;
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(caption));
    switch (flags & 0xF0) {
      case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
      case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
      case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
      case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
      default:
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    MakeRoomForCaption(box, box.windowTitle());
    const int result = box.exec();
    for (const Choice& c : choices)
      if (result == c.button) return c.id;
    return UnansweredChoice(choices);
  }
};
}  // namespace

template <>
MessageBoxService& Service<MessageBoxService>::Default() {
  static QtMessageBoxes instance;
  return instance;
}

int RecordingMessageBoxes::Show(const std::string& text, const std::string& caption, int flags) {
  calls.push_back({text, caption, flags});
  if (!answers.empty()) {
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  switch (flags & 0xF) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}
