// Small helpers shared by the platform tests of forms and controls.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Surface.h"

// A windowed control around a plain QPushButton.
class TestButton : public TWinControl {
 public:
  explicit TestButton(TComponent* owner) : TWinControl(owner) {
    auto* b = new QPushButton;
    SetWidget(b);
    QObject::connect(b, &QPushButton::clicked, [this] { Click(); });
    SetBounds(0, 0, 75, 25);
  }
  QPushButton* Button() const { return static_cast<QPushButton*>(GetHandle()); }
};

// A shown, framed white form with a 200x150 client area, its first paint
// done: the window the surface and stacking tests draw and click on.
inline std::unique_ptr<TForm> ShownWhiteForm() {
  auto form = std::make_unique<TForm>(nullptr);
  form->BorderStyle = bsSingle;
  form->ClientWidth = 200;
  form->ClientHeight = 150;
  form->Color = clWhite;
  form->Visible = true;
  Application->ProcessMessages();
  return form;
}

inline QRgb SurfacePixel(TWinControl* c, int x, int y) { return c->Surface()->Image().pixel(x, y); }

// Sends a mouse event to the form's client area at client coordinates.
inline void SendMouse(TForm* form, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons buttons, QPoint at) {
  QWidget* w = form->ClientWidget();
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
