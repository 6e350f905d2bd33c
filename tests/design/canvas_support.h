// A design canvas window for the canvas tests: its embedded resource, shown
// on the virtual screen, with helpers to read its surface.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <memory>
#include <string>

#include "design/DesignForm.h"
#include "model/SettingsStore.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Surface.h"
#include "resources/FormResources.h"

// The canvas window's layout as the program embeds it, so the tests find it
// wherever the build and the test run are.
inline void RegisterDesignFormResource() { RegisterFormResources(); }

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests may share a process when run by hand.
    for (TerminalRecord& r : TerminalTable) r = TerminalRecord{};
    CanvasState = CanvasFlags{};
    RegisterDesignFormResource();
    form = std::make_unique<TDesignForm>(nullptr);
    DesignForm = form.get();
    form->Visible = true;
    Settle();
  }
  void TearDown() override { form.reset(); }

  // Lets every pending paint happen.
  static void Settle() {
    for (int i = 0; i < 3; ++i) Application->ProcessMessages();
  }
  QImage Surface() const { return form->Surface()->Image().copy(); }
  TColor PixelAt(int x, int y) const { return QRgbToColor(form->Surface()->Image().pixel(x, y)); }
  // The canvas as a full repaint draws it from the records.
  QImage Repainted() {
    form->DesignPaintBox->Repaint();
    return Surface();
  }
  // Presses, moves and releases through the window's client area.
  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at) {
    QWidget* w = form->ClientWidget();
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  std::unique_ptr<TDesignForm> form;
};

// A wire recorded on input record `input` from `from` to `to`, as a design
// load leaves it: in the records, on the canvas from the next repaint.
inline void RecordWire(int input, TPoint from, TPoint to) {
  TerminalRecord& r = TerminalTable[input];
  r.Connected = 1;
  r.WireStart = {from.x, from.y};
  r.WireEnd = {to.x, to.y};
}
