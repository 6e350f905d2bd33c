#include "platform/vcl/ModalLoops.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace {
bool ending = false;
}  // namespace

void LeaveModalLoops() {
  ending = true;
  // A dialog or a menu that is hidden leaves the loop its exec runs; the
  // exec returns once control is back in that loop.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && (window->isModal() || qobject_cast<QMenu*>(window) != nullptr))
      window->hide();
}

bool ProgramEnding() { return ending; }

void ForgetProgramEnding() { ending = false; }
