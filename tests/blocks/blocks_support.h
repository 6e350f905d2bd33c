// The design canvas with the block canvas behaviour installed, a recording
// main window, and helpers that press, drag and release on the canvas the
// way the platform delivers mouse events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blocks/BlockCommandHost.h"
#include "blocks/BlockCommands.h"
#include "blocks/CanvasHandlers.h"
#include "design/DesignForm.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Surface.h"
#include "resources/FormResources.h"

// The main window as the block commands see it: records every call.
class RecordingBlockHost : public BlockCommandHost {
 public:
  void StopBtnClick(TObject* Sender) override {
    calls.push_back("StopBtnClick");
    RunState.EngineRunning = 0;
    RunState.StopRequested = 1;
  }
  TForm* BlockWindowForm(BlockWindow window) override {
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second.get();
  }
  void ConfigureSourceFilters() override { calls.push_back("ConfigureSourceFilters"); }
  void DesignBlockFilters() override { calls.push_back("DesignBlockFilters"); }
  void DisconnectTcpInput() override { calls.push_back("DisconnectTcpInput"); }
  void PrepareTcpPacketHeader() override { calls.push_back("PrepareTcpPacketHeader"); }

  // One plain window per window a block can open, counting its shows.
  void MakeWindows() {
    for (const BlockType& row : BlockTypeTable()) {
      const BlockWindow window = row.SettingsWindow;
      if (window == BlockWindow::None || windows.count(window) != 0) continue;
      auto form = std::make_unique<TForm>(nullptr);
      form->OnShow = [this, window](TObject*) { ++shows[window]; };
      windows[window] = std::move(form);
    }
  }

  std::vector<std::string> calls;
  std::map<BlockWindow, std::unique_ptr<TForm>> windows;
  std::map<BlockWindow, int> shows;
};

class BlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TerminalRecord& r : TerminalTable) r = TerminalRecord{};
    CanvasState = CanvasFlags{};
    RunState = RunFlags{};
    static const SettingsStore cleared{};
    Settings = cleared;
    SetStartValuesTVareliumForm();
    RegisterFormResources();
    form = std::make_unique<TDesignForm>(nullptr);
    DesignForm = form.get();
    form->Visible = true;
    InstallBlockCanvasHandlers(host);
    Settle();
  }
  void TearDown() override { form.reset(); }

  static void Settle() {
    for (int i = 0; i < 3; ++i) Application->ProcessMessages();
  }
  QImage Surface() const { return form->Surface()->Image().copy(); }
  // The canvas as a full repaint draws it from the records.
  QImage Repainted() {
    form->DesignPaintBox->Repaint();
    return Surface();
  }
  // After pending paints, the canvas is what a fresh repaint of the records
  // gives.
  ::testing::AssertionResult CanvasMatchesRecords() {
    Settle();
    const QImage live = Surface();
    return SameImage(live, Repainted());
  }
  // Equal images, or where the first difference lies.
  static ::testing::AssertionResult SameImage(const QImage& a, const QImage& b) {
    if (a == b) return ::testing::AssertionSuccess();
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
    int count = 0, fx = -1, fy = -1, lx = -1, ly = -1;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) {
          if (count++ == 0) fx = x, fy = y;
          lx = x, ly = y;
        }
    return ::testing::AssertionFailure()
           << count << " pixels differ, first at (" << fx << ", " << fy << "): " << std::hex
           << a.pixel(fx, fy) << " vs " << b.pixel(fx, fy) << std::dec << ", last at (" << lx
           << ", " << ly << ")";
  }

  void Insert(BlockId id) { InsertCommand(*form, id, host, nullptr); }
  const BlockPartSet& Parts(BlockId id) const { return form->PartsOf(id); }
  TShape* Body(BlockId id) const { return form->BodyOf(id); }
  // The pin of a block by its name ("In1", "Gate", "Out2").
  TShape* Pin(BlockId id, const std::string& name) const {
    const BlockPartSet& set = Parts(id);
    for (int i = 0; i < set.PinCount; ++i)
      if (set.Row->Pins[static_cast<std::size_t>(i)].Name == name) return set.Pins[i];
    ADD_FAILURE() << "no pin " << name;
    return nullptr;
  }
  static QPoint CentreOf(const TControl* c) {
    return QPoint(c->Left + c->Width / 2, c->Top + c->Height / 2);
  }

  // Mouse events through the window's client area, as the platform routes
  // them to the part under the pointer (or to the part holding the press).
  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    QWidget* w = form->ClientWidget();
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, button, button, at);
  }
  void MoveTo(QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
    Mouse(QEvent::MouseMove, Qt::NoButton, held, at);
  }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
  }
  // A left drag from one canvas point to another in a few steps.
  void Drag(QPoint from, QPoint to) {
    Press(from);
    for (int step = 1; step <= 4; ++step) MoveTo(from + (to - from) * step / 4);
    Release(to);
  }
  // A wire dragged from one pin's centre to another's.
  void Wire(TShape* from, TShape* to) { Drag(CentreOf(from), CentreOf(to)); }
  // Inserts the block and drags it by its title bar to (left, top).
  void Put(BlockId id, int left, int top) {
    Insert(id);
    TShape* body = Body(id);
    const QPoint grab(body->Left + 3, body->Top + 3);
    Drag(grab, grab + QPoint(left - body->Left, top - body->Top));
  }

  RecordingBlockHost host;
  RecordingPopupMenus popups;
  ServiceOverride<PopupMenuService> popupOverride{&popups};
  RecordingMessageBoxes messages;
  ServiceOverride<MessageBoxService> messageOverride{&messages};
  std::unique_ptr<TDesignForm> form;
};
