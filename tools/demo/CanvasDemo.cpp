/*
 * Places seven blocks on the design canvas, wires them and leaves one wire selected, driving the
 * canvas with synthetic mouse events. ShowCanvasDemo creates the form and installs the canvas
 * handlers first, because the presses, moves and releases sent afterwards are meant for them.
 * Blocks are inserted by command and then dragged into place; wires are drags between pin centres,
 * so each block must be placed before a wire names it.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>

#include "blocks/BlockCommandHost.h"
#include "blocks/BlockCommands.h"
#include "blocks/CanvasHandlers.h"
#include "design/DesignForm.h"
#include "model/SettingsStore.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "resources/FormResources.h"
#include "tools/demo/Demo.h"

namespace {

// The rest of the program as the block commands see it: nothing behind it,
// as the demo only places and wires blocks.
class QuietHost : public BlockCommandHost {
 public:
  void StopBtnClick(TObject*) override {}
  // A command that asks for a block's window gets null here, as the demo creates the design form
  // alone.
  TForm* BlockWindowForm(BlockWindow) override { return nullptr; }
  void ConfigureSourceFilters() override {}
  void DesignBlockFilters() override {}
  void DisconnectTcpInput() override {}
  void PrepareTcpPacketHeader() override {}
};

// Drives the canvas with mouse events through its client area, as a user's
// hand would.
class CanvasHand {
 public:
  CanvasHand(TDesignForm& form, BlockCommandHost& host) : form_(form), host_(host) {}

  void Put(BlockId id, int left, int top) {
    InsertCommand(form_, id, host_, nullptr);
    TShape* body = form_.BodyOf(id);
    // The grab point lies 3 pixels inside the body and cancels out of the move: a body at (50, 50)
    // sent to (160, 20) is grabbed at (53, 53) and released at (163, 23).
    const QPoint grab(body->Left + 3, body->Top + 3);
    Drag(grab, grab + QPoint(left - body->Left, top - body->Top));
  }
  void Wire(BlockId from, const char* fromPin, BlockId to, const char* toPin) {
    Drag(CentreOf(Pin(from, fromPin)), CentreOf(Pin(to, toPin)));
  }
  // Selects the wire between two pins by a click on its middle.
  void Select(BlockId from, const char* fromPin, BlockId to, const char* toPin) {
    const QPoint middle = (CentreOf(Pin(from, fromPin)) + CentreOf(Pin(to, toPin))) / 2;
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, middle);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, middle);
  }

 private:
  TShape* Pin(BlockId id, const std::string& name) const {
    const BlockPartSet& set = form_.PartsOf(id);
    for (int i = 0; i < set.PinCount; ++i)
      if (set.Row->Pins[static_cast<std::size_t>(i)].Name == name) return set.Pins[i];
    // A name that matches no pin falls back to the body, so a misspelt pin drags from the block's
    // centre instead of failing.
    return set.Body;
  }
  static QPoint CentreOf(const TControl* c) {
    return QPoint(c->Left + c->Width / 2, c->Top + c->Height / 2);
  }
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    QWidget* w = form_.ClientWidget();
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack and each step is
    // handled before the next is sent.
    QApplication::sendEvent(w, &e);
  }
  void Drag(QPoint from, QPoint to) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    // Moves at a quarter, half, three quarters and the full way; the last lands exactly on the
    // release point.
    for (int step = 1; step <= 4; ++step)
      Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + (to - from) * step / 4);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
  }

  TDesignForm& form_;
  BlockCommandHost& host_;
};

}  // namespace

void ShowCanvasDemo() {
  // Static, so the host given to the canvas handlers outlives this function while the window stays
  // open.
  static QuietHost host;
  RegisterStandardClasses();
  RegisterFormResources();
  SetStartValuesTVareliumForm();
  Application->CreateForm(DesignForm);
  DesignForm->Left = 40;
  DesignForm->Top = 40;
  DesignForm->Visible = true;
  InstallBlockCanvasHandlers(host);
  Application->ProcessMessages();

  CanvasHand hand(*DesignForm, host);
  hand.Put(BlockId::EightChanAMMix, 10, 10);
  hand.Put(BlockId::BP1, 160, 20);
  hand.Put(BlockId::BP2, 160, 110);
  hand.Put(BlockId::Reward1, 290, 20);
  hand.Put(BlockId::Suppress1, 290, 110);
  hand.Put(BlockId::Scope1, 430, 10);
  hand.Put(BlockId::FFT1, 290, 240);
  hand.Wire(BlockId::EightChanAMMix, "Out1", BlockId::BP1, "In1");
  hand.Wire(BlockId::EightChanAMMix, "Out2", BlockId::BP2, "In1");
  hand.Wire(BlockId::BP1, "Out1", BlockId::Reward1, "In1");
  // This wire is drawn backwards, from the input to the output that feeds it.
  hand.Wire(BlockId::Suppress1, "In1", BlockId::BP2, "Out1");
  hand.Wire(BlockId::Suppress1, "Gate", BlockId::BP1, "Out1");
  hand.Wire(BlockId::Reward1, "Out1", BlockId::Scope1, "In1");
  hand.Wire(BlockId::Suppress1, "Out1", BlockId::Scope1, "In2");
  hand.Wire(BlockId::FFT1, "In1", BlockId::EightChanAMMix, "Out5");
  hand.Wire(BlockId::FFT1, "In2", BlockId::Reward1, "Out1");
  hand.Select(BlockId::EightChanAMMix, "Out5", BlockId::FFT1, "In1");
}
