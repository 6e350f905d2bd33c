// The mouse on the program's design window, as a user moves it: events on
// the window's client area at points of what is in view, which the platform
// routes to the block part under the pointer (or to the part holding the
// press). Points on the canvas are canvas coordinates; InView gives where the
// window shows one, which differs once the canvas is scrolled.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <string>

#include "app/VareliumForm.h"
#include "design/DesignForm.h"
#include "model/BlockIds.h"

namespace canvas_mouse {

inline void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
  QWidget* w = DesignForm->ClientWidget();
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
inline void Click(QPoint at) {
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}
// A left drag in four moves, points in view.
inline void Drag(QPoint from, QPoint to) {
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
  for (int step = 1; step <= 4; ++step)
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + (to - from) * step / 4);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}
// One turn of the wheel over the canvas (120 is a notch; negative turns down
// or right), with Shift held or not.
inline void Wheel(QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* w = DesignForm->ClientWidget();
  const QPointF at(100, 100);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}
// Where the window shows a canvas point.
inline QPoint InView(QPoint canvas) {
  const TPoint at = DesignForm->ShownAt(canvas.x(), canvas.y());
  return QPoint(at.x, at.y);
}
// The centre of a part, canvas coordinates.
inline QPoint Centre(const TControl* c) {
  return QPoint(c->Left + c->Width / 2, c->Top + c->Height / 2);
}
inline TShape* Pin(BlockId id, const std::string& name) {
  const BlockPartSet& set = DesignForm->PartsOf(id);
  for (int i = 0; i < set.PinCount; ++i)
    if (set.Row->Pins[static_cast<std::size_t>(i)].Name == name) return set.Pins[i];
  ADD_FAILURE() << "no pin " << name;
  return nullptr;
}
// Inserts the block from the Insert menu and drags it by its title bar to
// (left, top) of the canvas.
inline void Put(BlockId id, int left, int top) {
  VareliumForm->InsertBlock(id, nullptr);
  TShape* body = DesignForm->BodyOf(id);
  const QPoint grab = InView(QPoint(body->Left + 3, body->Top + 3));
  Drag(grab, grab + QPoint(left - body->Left, top - body->Top));
  ASSERT_EQ(body->Left, left);
  ASSERT_EQ(body->Top, top);
}

}  // namespace canvas_mouse
