#include "blocks/CanvasHandlers.h"

#include <algorithm>

#include "blocks/BlockCommandHost.h"
#include "blocks/BlockCommands.h"
#include "blocks/PartGeometry.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Services.h"

namespace {

TerminalRecord& Record(TerminalId terminal) { return TerminalTable[ToInt(terminal)]; }

const PinSlot& SlotOf(const BlockType& row, int pin) {
  return row.Pins[static_cast<std::size_t>(pin)];
}

void ColourHeld(const BlockPartSet& set, TColor colour) {
  set.Body->Brush->Color = colour;
  for (int i = 0; i < set.PinCount; ++i) set.PinLabels[i]->Color = colour;
}

// A drop reaches a pin only where the canvas shows it: the pin is the
// topmost part under the drop point, which this gives (null for none). So a
// pin of a block not on the canvas, or one that another block's body
// covers, takes no wire, and of pins that coincide only the one on top does.
const TControl* ShownPartAt(const TDesignForm& form, TPoint p) { return form.PartAt(p.x, p.y); }

// The pin that takes a drop at p: the first record, in terminal order, of a
// present block whose pin (`shape`) is the part shown at p and whose hit box
// (`bounds`) holds p, of those `takes` accepts; -1 for none. A drop from an
// output looks for inputs (InShape, InBounds), one from an input for outputs.
template <class Takes>
int DropTarget(const TDesignForm& form, TPoint p, TShape* TerminalRecord::*shape,
               TermRect TerminalRecord::*bounds, Takes takes) {
  const TControl* shown = ShownPartAt(form, p);
  for (int i = 0; shown != nullptr && i < kTerminalCount; ++i) {
    const TerminalRecord& r = TerminalTable[i];
    if (Holds(r.*bounds, p) && r.Present == 1 && takes(r) && r.*shape == shown) return i;
  }
  return -1;
}

bool IsOwnInput(const BlockType& row, std::int32_t terminal) {
  for (const PinSlot& pin : row.Pins) {
    if (pin.IsInput && ToInt(pin.Terminal) == terminal) return true;
  }
  return false;
}

std::int32_t OwnOutput(const BlockType& row) {
  for (const PinSlot& pin : row.Pins) {
    if (!pin.IsInput) return ToInt(pin.Terminal);
  }
  return -1;
}

TPoint DropPoint(const TShape* pin, int X, int Y) { return TPoint(X + pin->Left, Y + pin->Top); }

TPoint ToPoint(TermPoint p) { return TPoint(p.x, p.y); }

// Records a wire on input record `in`, driven by output `driver` whose pin is
// `outPin`; the wire runs from `start` (the pin the drag began at) to `end`.
void ConnectWire(TerminalRecord& in, int driver, TShape* outPin, TermPoint start, TermPoint end) {
  in.Connected = 1;
  in.WireSelected = 0;
  in.OutLink = driver;
  in.OutShape = outPin;
  in.WireStart = start;
  in.WireEnd = end;
  in.InBuffer = TerminalTable[driver].OutBuffer;
}

// --- Wiring from an output pin ------------------------------------------------------

void OutputPinPress(TDesignForm& form, TShape* pin, TShiftState Shift) {
  form.UnselectWires();
  form.StartBand(ToPoint(CentreOf(pin)));
  CanvasState.MouseDragging = 1;
  if (Shift.Contains(ssLeft)) pin->Brush->Color = clRed;
}

// The free input shown under the drop point takes the wire (from a source or
// processing output, unless it is one of the block's own); the output's
// InLink names it. The band goes and the new wire is drawn once.
void OutputPinRelease(TDesignForm& form, const BlockType& row, int pin, int X, int Y) {
  TShape* shape = form.PartsOf(row.Id).Pins[pin];
  const int o = ToInt(SlotOf(row, pin).Terminal);
  TerminalRecord& out = TerminalTable[o];
  const TPoint p = DropPoint(shape, X, Y);
  const int target = DropTarget(
      form, p, &TerminalRecord::InShape, &TerminalRecord::InBounds, [&](const TerminalRecord& r) {
        return r.Connected == 0 && !(row.RefusesOwnWires && IsOwnInput(row, r.InNumber));
      });
  form.EraseBand(out.Line);
  if (target >= 0) {
    TerminalRecord& r = TerminalTable[target];
    CanvasState.DropConnected = 1;
    ConnectWire(r, o, shape, CentreOf(shape), CentreOf(r.InShape));
    out.InLink = target;
    if (row.Family == BlockFamily::Source) {
      r.InLevel = 1;
      r.OutLevel = 2;
      out.OutLevel = 1;
    }
    form.DrawRecordWire(target);
  }
  CanvasState.DropConnected = 0;
  CanvasState.MouseDragging = 0;
  shape->Brush->Color = clYellow;
}

// --- Wiring from an input pin ---------------------------------------------------------

void InputPinPress(TDesignForm& form, const BlockType& row, int pin, TShiftState Shift) {
  TShape* shape = form.PartsOf(row.Id).Pins[pin];
  form.UnselectWires();
  if (Record(SlotOf(row, pin).Terminal).Connected == 0) {
    form.StartBand(ToPoint(CentreOf(shape)));
    CanvasState.MouseDragging = 1;
  }
  if (Shift.Contains(ssLeft)) shape->Brush->Color = clRed;
}

// A free input takes the wire of the output shown under the drop point (the
// block's own output refused). The band goes and the wire is drawn once.
void InputPinRelease(TDesignForm& form, const BlockType& row, int pin, int X, int Y) {
  TShape* shape = form.PartsOf(row.Id).Pins[pin];
  const int k = ToInt(SlotOf(row, pin).Terminal);
  TerminalRecord& own = TerminalTable[k];
  const TPoint p = DropPoint(shape, X, Y);
  if (own.Connected == 0) {
    const std::int32_t ownOutput = row.RefusesOwnWires ? OwnOutput(row) : -1;
    const int driver = DropTarget(form, p, &TerminalRecord::OutShape, &TerminalRecord::OutBounds,
                                  [&](const TerminalRecord& r) {
                                    return !(row.RefusesOwnWires && r.OutNumber == ownOutput);
                                  });
    form.EraseBand(own.Line);
    if (driver >= 0) {
      const TerminalRecord& out = TerminalTable[driver];
      CanvasState.DropConnected = 1;
      ConnectWire(own, driver, out.OutShape, CentreOf(shape), CentreOf(out.OutShape));
      form.DrawRecordWire(k);
      CanvasState.DropConnected = 0;
    }
  } else {
    form.EraseBand(own.Line);
  }
  CanvasState.MouseDragging = 0;
  shape->Brush->Color = clYellow;
}

// --- The design window's plug -----------------------------------------------------------

class BlockCanvasBehaviour : public CanvasBlockHandlers {
 public:
  BlockCommandHost* host = nullptr;

  void BlockMouseDown(TDesignForm& form, BlockId block, TObject* Sender, TMouseButton Button,
                      TShiftState Shift, int X, int Y) override {
    BlockPress(form, block, Sender, Button, Shift, X, Y);
  }
  void BlockMouseMove(TDesignForm& form, BlockId block, TObject* Sender, TShiftState Shift, int X,
                      int Y) override {
    BlockDrag(form, block, Shift, X, Y);
  }
  void BlockMouseUp(TDesignForm& form, BlockId block, TObject* Sender, TMouseButton Button,
                    TShiftState Shift, int X, int Y) override {
    BlockRelease(form, block);
  }
  void PinMouseDown(TDesignForm& form, BlockId block, int pin, TObject* Sender, TMouseButton Button,
                    TShiftState Shift, int X, int Y) override {
    PinPress(form, block, pin, Shift);
  }
  void PinMouseMove(TDesignForm& form, BlockId block, int pin, TObject* Sender, TShiftState Shift,
                    int X, int Y) override {
    PinDrag(form, block, pin, X, Y);
  }
  void PinMouseUp(TDesignForm& form, BlockId block, int pin, TObject* Sender, TMouseButton Button,
                  TShiftState Shift, int X, int Y) override {
    PinRelease(form, block, pin, X, Y);
  }
  void Properties(TDesignForm& form, TObject* Sender) override {
    if (host != nullptr) PropertiesCommand(form, *host, Sender);
  }
  void Delete(TDesignForm& form, TObject* Sender) override {
    if (host != nullptr) DeleteCommand(form, *host, Sender);
  }
};

}  // namespace

// --- Pressing, dragging and releasing a block ---------------------------------------------

void BlockPress(TDesignForm& form, BlockId block, TObject* Sender, TMouseButton Button,
                TShiftState Shift, int X, int Y) {
  const BlockPartSet& set = form.PartsOf(block);
  CanvasState.SelectedBlock = ToInt(block);
  form.GrabPoint = TPoint(X, Y);
  form.UnselectWires();
  CanvasState.MouseDragging = 1;
  ColourHeld(set, clTeal);
  if (!Shift.Contains(ssRight)) return;
  const TShape* body = set.Body;
  const TPoint at = form.ShownAt(body->Left + body->Width / 2, body->Top + body->Height / 2);
  form.ElementPopupMenu->Popup(form.Left + at.x, form.Top + at.y);
  BlockRelease(form, block);
}

void BlockDrag(TDesignForm& form, BlockId block, TShiftState Shift, int X, int Y) {
  if (!Shift.Contains(ssLeft) || CanvasState.MouseDragging != 1) return;
  const BlockPartSet& set = form.PartsOf(block);
  const BlockType& row = *set.Row;
  TShape* body = set.Body;
  CanvasState.BlockMoving = 1;
  form.RedrawAllWires();
  // A drag stops at the canvas's left and top edges; a block a design file
  // put beyond one of them stops where it is on that side, so that a press
  // alone never moves it.
  const int left = body->Left, top = body->Top;
  body->Left = std::max(X + left - form.GrabPoint.x, std::min(left, 0));
  body->Top = std::max(Y + top - form.GrabPoint.y, std::min(top, 0));
  form.LayoutBlock(block);
  for (int i = 0; i < set.PinCount; ++i) {
    TerminalRecord& r = Record(SlotOf(row, i).Terminal);
    if (SlotOf(row, i).IsInput) {
      r.InBounds = HitBoxOf(set.Pins[i]);
    } else {
      r.OutBounds = HitBoxOf(set.Pins[i]);
    }
  }
  body->Repaint();
  // Wires ending at the block's own inputs, in pin order.
  for (int i = 0; i < set.PinCount; ++i) {
    if (!SlotOf(row, i).IsInput) continue;
    TerminalRecord& r = Record(SlotOf(row, i).Terminal);
    if (r.Connected != 1 || r.OutShape == nullptr) continue;
    const TermPoint input = CentreOf(set.Pins[i]);
    const TermPoint driver = CentreOf(r.OutShape);
    r.WireStart = row.MovedInputWireStartsAtDriver ? driver : input;
    r.WireEnd = row.MovedInputWireStartsAtDriver ? input : driver;
  }
  // Wires leaving the block's own outputs, found in the inputs they drive.
  for (int n = 1; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    if (r.Connected != 1 || r.InShape == nullptr) continue;
    for (int i = 0; i < set.PinCount; ++i) {
      const PinSlot& slot = SlotOf(row, i);
      if (slot.IsInput || r.OutLink != ToInt(slot.Terminal)) continue;
      r.WireStart = CentreOf(r.InShape);
      r.WireEnd = CentreOf(set.Pins[i]);
    }
  }
  form.RedrawAllWires();
  CanvasState.BlockMoving = 0;
}

void BlockRelease(TDesignForm& form, BlockId block) {
  const BlockPartSet& set = form.PartsOf(block);
  CanvasState.MouseDragging = 0;
  form.RedrawAllWires();
  ColourHeld(set, clSkyBlue);
  set.Body->Repaint();
  form.RedrawAllWires();
}

// --- Pins -------------------------------------------------------------------------------------

void PinPress(TDesignForm& form, BlockId block, int pin, TShiftState Shift) {
  const BlockPartSet& set = form.PartsOf(block);
  if (SlotOf(*set.Row, pin).IsInput) {
    InputPinPress(form, *set.Row, pin, Shift);
  } else {
    OutputPinPress(form, set.Pins[pin], Shift);
  }
}

void PinDrag(TDesignForm& form, BlockId block, int pin, int X, int Y) {
  const BlockPartSet& set = form.PartsOf(block);
  const PinSlot& slot = SlotOf(*set.Row, pin);
  TerminalRecord& own = Record(slot.Terminal);
  if (CanvasState.MouseDragging != 1) return;
  if (slot.IsInput && own.Connected != 0) return;
  form.MoveBand(own.Line, DropPoint(set.Pins[pin], X, Y));
}

void PinRelease(TDesignForm& form, BlockId block, int pin, int X, int Y) {
  const BlockPartSet& set = form.PartsOf(block);
  if (SlotOf(*set.Row, pin).IsInput) {
    InputPinRelease(form, *set.Row, pin, X, Y);
  } else {
    OutputPinRelease(form, *set.Row, pin, X, Y);
  }
}

void InstallBlockCanvasHandlers(BlockCommandHost& host) {
  static BlockCanvasBehaviour behaviour;
  behaviour.host = &host;
  Service<CanvasBlockHandlers>::Replace(&behaviour);
}
