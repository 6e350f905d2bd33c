/*
 * Runs the design canvas: it creates the block parts, passes their mouse events to the installed
 * handler service, and draws, selects and hit-tests the wires. Wires are drawn with an inverting
 * pen, so the same line drawn twice vanishes, and the code must keep track of what is on the
 * canvas. End points and selection live in TerminalTable, while the form remembers the band being
 * dragged and whether the wires are lifted. Painting rebuilds the picture from that state, and a
 * change to a drawn wire must first erase it in its old look and place.
 */
#include "design/DesignForm.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "dsp/NumericConvert.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Services.h"

TDesignForm* DesignForm = nullptr;
TerminalShapeTable TerminalShapes;

template <>
CanvasBlockHandlers& Service<CanvasBlockHandlers>::Default() {
  // A local static is built on first use, so it does not depend on the order in which global
  // objects are initialised.
  static CanvasBlockHandlers none;
  return none;
}

namespace {

// Erasing must repeat the exact colour and width of the drawing: navy at width 1 for a plain wire,
// red at width 2 for a selected one. Any mismatch leaves stray pixels.
constexpr int kWireWidth = 1;
constexpr int kSelectedWireWidth = 2;
// A press closer than this to a wire's sample points selects the wire.
constexpr int kWireHitDistance = 4;

TPoint ToPoint(TermPoint p) { return TPoint(p.x, p.y); }

// Where the paint box's canvas holds canvas point p: the box begins before
// the canvas's start while a block lies there.
TPoint OnBox(const TPaintBox* box, TPoint p) {
  // With the box's Left at -40, canvas x 10 is box x 50.
  return TPoint(p.x - box->GetLeft(), p.y - box->GetTop());
}

// One line in pen mode pmNotXor with the given colour and width, between
// canvas points; the pen's colour, width and mode are as before afterwards.
void XorLine(TPaintBox* box, TPoint from, TPoint to, TColor colour, int width) {
  TCanvas* canvas = box->Canvas;
  const TColor oldColour = canvas->Pen->Color;
  const int oldWidth = canvas->Pen->Width;
  const TPenMode oldMode = canvas->Pen->Mode;
  // The solid brush and pen styles are not put back afterwards, unlike the pen's colour, width and
  // mode.
  canvas->Brush->Style = bsSolid;
  canvas->Pen->Style = psSolid;
  // Each pixel becomes NOT (pen XOR pixel). On white the line therefore shows in its own colour,
  // and drawing the same line again restores what was there before.
  canvas->Pen->Mode = pmNotXor;
  canvas->Pen->Color = colour;
  canvas->Pen->Width = width;
  from = OnBox(box, from);
  to = OnBox(box, to);
  canvas->MoveTo(from.x, from.y);
  canvas->LineTo(to.x, to.y);
  canvas->Pen->Color = oldColour;
  canvas->Pen->Width = oldWidth;
  canvas->Pen->Mode = oldMode;
}

// The wire of a record is on the canvas between its two end points, also
// when a repaint drew it there; its line object then names them too.
void SyncLine(TerminalRecord& r) {
  r.Line->StartPoint = r.WireStart;
  r.Line->EndPoint = r.WireEnd;
}

TPoint LineStart(const TLineElement* line) { return ToPoint(line->StartPoint); }
TPoint LineEnd(const TLineElement* line) { return ToPoint(line->EndPoint); }

// The topmost visible graphic control of `parent`, `except` left out, that
// holds the point (x, y) of the parent's client area. Controls made later lie
// above earlier ones, as the platform paints them and routes the mouse.
const TControl* TopControlAt(const TWinControl& parent, const TControl* except, int x, int y) {
  const auto& controls = parent.Controls();
  // Walks from the last control made to the first, so the first hit is the topmost one.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const TControl* control = *it;
    if (control == except || !control->GetVisible()) continue;
    // Children that are not graphic controls fail the cast and are passed over. HitTest takes
    // coordinates relative to the part, hence the subtraction.
    const auto* part = dynamic_cast<const TGraphicControl*>(control);
    if (part != nullptr && part->HitTest(x - part->GetLeft(), y - part->GetTop())) return part;
  }
  return nullptr;
}

// Must run before the form resource is loaded, so that the paint box class can be created by name.
// The static makes the registration happen once, however many windows are built.
void RegisterDesignClasses() {
  static const bool registered = [] {
    RegisterComponentClass<TDesignPaintBox>("TDesignPaintBox");
    return true;
  }();
  (void)registered;
}

}  // namespace

// --- Wire primitives ---------------------------------------------------------

void DrawWire(TLineElement* line, TPaintBox* box, int x1, int y1, int x2, int y2) {
  // The line object remembers these points because HighlightWire and EraseSelectedWire take no
  // coordinates. Calling this again with the same points erases the wire.
  line->StartPoint = {x1, y1};
  line->EndPoint = {x2, y2};
  XorLine(box, TPoint(x1, y1), TPoint(x2, y2), clNavy, kWireWidth);
}

// Swaps one look for the other, so the wire must be on the canvas in the opposite look and the
// line must hold its true end points. Two calls in a row with the same `on` would leave a wrong
// picture.
void HighlightWire(TLineElement* line, TPaintBox* box, std::uint8_t on) {
  const TPoint from = LineStart(line), to = LineEnd(line);
  if (on == 1) {
    XorLine(box, from, to, clNavy, kWireWidth);  // the plain wire goes
    XorLine(box, from, to, clRed, kSelectedWireWidth);
  } else {
    XorLine(box, from, to, clRed, kSelectedWireWidth);  // the highlight goes
    XorLine(box, from, to, clNavy, kWireWidth);
  }
  // XorLine has just restored the earlier pen mode; this leaves the canvas in inverting mode for
  // whatever draws next.
  box->Canvas->Pen->Mode = pmNotXor;
}

// Expects the highlight to be on the canvas at the line's stored points. Any `selected` other than
// 1 draws nothing, so a plain wire stays, and so do the pen settings.
void EraseSelectedWire(TLineElement* line, TPaintBox* box, std::uint8_t selected) {
  if (selected != 1) return;
  XorLine(box, LineStart(line), LineEnd(line), clRed, kSelectedWireWidth);
  box->Canvas->Pen->Mode = pmNotXor;
  box->Canvas->Pen->Color = clNavy;
  box->Canvas->Pen->Width = kWireWidth;
}

// --- Terminal shapes -----------------------------------------------------------

TShape* TerminalShapeTable::operator[](std::int64_t terminal) const {
  if (!IsTerminalIndex(terminal)) return nullptr;
  // Two blocks share terminal 1, so its pin depends on the current source type: the SingleChanAM
  // pin when that is the source's block, and the EMG pin for any other or unknown type.
  if (terminal == 1) {
    const SourceTypeRow* source = FindSourceType(Settings.SourceType);
    return source != nullptr && source->Block == BlockId::SingleChanAM ? singleChanAmOut1_
                                                                       : emgOut1_;
  }
  return shapes_[static_cast<std::size_t>(terminal)];
}

void TerminalShapeTable::Clear() {
  shapes_.fill(nullptr);
  singleChanAmOut1_ = nullptr;
  emgOut1_ = nullptr;
}

// Ignores numbers out of range. A shape stored here for terminal 1 would not be read, as the
// lookup uses the pair from SetTerminalOne instead.
void TerminalShapeTable::Set(std::int64_t terminal, TShape* shape) {
  if (IsTerminalIndex(terminal)) shapes_[static_cast<std::size_t>(terminal)] = shape;
}

void TerminalShapeTable::SetTerminalOne(TShape* singleChanAm, TShape* emg) {
  singleChanAmOut1_ = singleChanAm;
  emgOut1_ = emg;
}

// --- Paint box -------------------------------------------------------------------

bool TDesignPaintBox::HitTest(int X, int Y) const {
  // The box lies above the block parts and would otherwise take their mouse events. It gives up
  // any point where a visible part lies beneath, so it receives presses on bare canvas and wires
  // only.
  if (!TPaintBox::HitTest(X, Y)) return false;
  const TWinControl* parent = GetParent();
  if (parent == nullptr) return true;
  return TopControlAt(*parent, this, GetLeft() + X, GetTop() + Y) == nullptr;
}

// --- The window --------------------------------------------------------------------

TDesignForm::TDesignForm(TComponent* Owner) : TForm(Owner) {
  RegisterDesignClasses();
  VARELIUM_BIND_HANDLER(FormResize);
  VARELIUM_BIND_HANDLER(DesignPaintBoxPaint);
  VARELIUM_BIND_HANDLER(DesignPaintBoxMouseDown);
  VARELIUM_BIND_HANDLER(ElementPopupMenuPopup);
  VARELIUM_BIND_HANDLER(CopyGrahic1Click);
  VARELIUM_BIND_HANDLER(SaveGraphic1Click);
  VARELIUM_BIND_HANDLER(Exit1Click);
  VARELIUM_BIND_HANDLER(Properties1Click);
  VARELIUM_BIND_HANDLER(Delete1Click);
  VARELIUM_BIND(DesignPaintBox);
  VARELIUM_BIND(MainMenu1);
  VARELIUM_BIND(File1);
  VARELIUM_BIND(CopyGrahic1);
  VARELIUM_BIND(SaveGraphic1);
  VARELIUM_BIND(N2);
  VARELIUM_BIND(Exit1);
  VARELIUM_BIND(ElementPopupMenu);
  VARELIUM_BIND(Properties1);
  VARELIUM_BIND(N1);
  VARELIUM_BIND(Delete1);
  VARELIUM_BIND(SaveGraphicsDialog);
  // Comes after the class registration and the bindings, and before the first use of
  // DesignPaintBox below.
  LoadFormResource("TDesignForm");

  // Every block's parts, hidden; the paint box goes above them so that the
  // wires it paints lie where the inverting pen puts them between paints.
  parts_.Create(*this);
  // Needs the controls that Create has just made, since it stores handlers in them.
  BindPartHandlers();
  DesignPaintBox->BringToFront();

  // Made before the window gets its size below, so that a resize raised there finds an image to
  // adjust.
  CanvasBitmap = new TBitmap;
  CanvasBitmap->SetSize(DesignPaintBox->Width, DesignPaintBox->Height);
  Height = 480;
  Width = 640;
  TCanvas* canvas = DesignPaintBox->Canvas;
  canvas->Pen->Width = 1;
  canvas->Pen->Color = clNavy;
  canvas->Brush->Color = clNavy;
  canvas->Brush->Style = bsSolid;

  InitTerminalTable();
}

TDesignForm::~TDesignForm() {
  // The parts and menus go while the window is still whole: the main menu
  // takes its bar back from the form.
  DestroyComponents();
  // The bitmap has no owner, so DestroyComponents does not free it.
  delete CanvasBitmap;
  CanvasBitmap = nullptr;
  // Cleared only when it names this window, so destroying another instance leaves the global
  // pointer valid.
  if (DesignForm == this) DesignForm = nullptr;
}

// Gives every part its mouse events and also registers them by name for MouseHandler and
// MouseMoveHandler. The lambdas capture the block id and pin index by value, because the loop
// variables are gone when an event arrives. They ask for the service at each event, so handlers
// installed after the window was built take effect without binding again.
void TDesignForm::BindPartHandlers() {
  for (const BlockType& row : BlockTypeTable()) {
    const BlockId id = row.Id;
    const BlockPartSet& set = parts_.Of(id);
    const TMouseEvent down = [this, id](TObject* Sender, TMouseButton Button, TShiftState Shift,
                                        int X, int Y) {
      Service<CanvasBlockHandlers>::Get().BlockMouseDown(*this, id, Sender, Button, Shift, X, Y);
    };
    const TMouseMoveEvent move = [this, id](TObject* Sender, TShiftState Shift, int X, int Y) {
      Service<CanvasBlockHandlers>::Get().BlockMouseMove(*this, id, Sender, Shift, X, Y);
    };
    const TMouseEvent up = [this, id](TObject* Sender, TMouseButton Button, TShiftState Shift,
                                      int X, int Y) {
      Service<CanvasBlockHandlers>::Get().BlockMouseUp(*this, id, Sender, Button, Shift, X, Y);
    };
    const std::string block = BodyName(row);
    Bind(block + "MouseDown", down);
    Bind(block + "MouseMove", move);
    Bind(block + "MouseUp", up);
    // Body, title bar, caption and pin labels share one set of handlers, so a block can be grabbed
    // by any of them; the pins get their own below.
    auto grip = [&](TControl* part) {
      part->OnMouseDown = down;
      part->OnMouseMove = move;
      part->OnMouseUp = up;
    };
    grip(set.Body);
    grip(set.Header);
    grip(set.Caption);
    for (int i = 0; i < set.PinCount; ++i) grip(set.PinLabels[i]);

    for (int i = 0; i < set.PinCount; ++i) {
      const TMouseEvent pinDown = [this, id, i](TObject* Sender, TMouseButton Button,
                                                TShiftState Shift, int X, int Y) {
        Service<CanvasBlockHandlers>::Get().PinMouseDown(*this, id, i, Sender, Button, Shift, X, Y);
      };
      const TMouseMoveEvent pinMove = [this, id, i](TObject* Sender, TShiftState Shift, int X,
                                                    int Y) {
        Service<CanvasBlockHandlers>::Get().PinMouseMove(*this, id, i, Sender, Shift, X, Y);
      };
      const TMouseEvent pinUp = [this, id, i](TObject* Sender, TMouseButton Button,
                                              TShiftState Shift, int X, int Y) {
        Service<CanvasBlockHandlers>::Get().PinMouseUp(*this, id, i, Sender, Button, Shift, X, Y);
      };
      const std::string pin = PinName(row, row.Pins[static_cast<std::size_t>(i)]);
      Bind(pin + "MouseDown", pinDown);
      Bind(pin + "MouseMove", pinMove);
      Bind(pin + "MouseUp", pinUp);
      set.Pins[i]->OnMouseDown = pinDown;
      set.Pins[i]->OnMouseMove = pinMove;
      set.Pins[i]->OnMouseUp = pinUp;
    }
  }
}

TMouseEvent TDesignForm::MouseHandler(const std::string& name) const {
  const std::any* handler = FindHandler(name);
  if (handler == nullptr) return {};
  // The pointer form of any_cast yields null on a type mismatch, so the name of a move handler
  // gives an empty event here, just as an unknown name does.
  const auto* event = std::any_cast<TMouseEvent>(handler);
  return event ? *event : TMouseEvent{};
}

TMouseMoveEvent TDesignForm::MouseMoveHandler(const std::string& name) const {
  const std::any* handler = FindHandler(name);
  if (handler == nullptr) return {};
  const auto* event = std::any_cast<TMouseMoveEvent>(handler);
  return event ? *event : TMouseMoveEvent{};
}

// --- Canvas core ----------------------------------------------------------------------

void TDesignForm::DrawRecordWire(int n) {
  // Toggles the wire: it appears if absent and vanishes if drawn. To erase, call this before
  // changing the record's end points or selection, because both decide which line is drawn. Either
  // branch also copies the end points into the line object.
  TerminalRecord& r = TerminalTable[n];
  if (r.WireSelected == 1) {
    r.Line->StartPoint = r.WireStart;
    r.Line->EndPoint = r.WireEnd;
    XorLine(DesignPaintBox, ToPoint(r.WireStart), ToPoint(r.WireEnd), clRed, kSelectedWireWidth);
  } else {
    DrawWire(r.Line, DesignPaintBox, r.WireStart.x, r.WireStart.y, r.WireEnd.x, r.WireEnd.y);
  }
}

// Works in pairs: the first call lifts the connected wires off the canvas, the second puts them
// back at the end points the records hold by then. The flag tells PaintWires which half is under
// way, so an unpaired call would leave the wires missing from later repaints.
void TDesignForm::RedrawAllWires() {
  for (int n = 1; n < kTerminalCount; ++n) {
    if (TerminalTable[n].Connected == 1) DrawRecordWire(n);
  }
  wiresLifted_ = !wiresLifted_;
}

void TDesignForm::UnselectWires() {
  for (int n = 1; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    if (r.Connected == 1 && r.WireSelected == 1) {
      r.WireSelected = 0;
      // HighlightWire reads its ends from the line object, which PaintWires does not update, so
      // they are refreshed first.
      SyncLine(r);
      HighlightWire(r.Line, DesignPaintBox, 0);
    }
  }
}

// Samples 200 points along the wire, from its start in steps of 1/200 of its length, and returns
// the smallest distance, truncated to whole pixels and at most 1000. For a wire from (0, 0) to
// (200, 0) the samples lie at x 0 to 199, and a press at (50, 3) gives 3. The end point itself is
// not sampled.
int TDesignForm::DistanceToWire(int x, int y, TPoint start, TPoint end) {
  const auto dx = static_cast<float>((double(end.x) - start.x) * 0.005);
  const auto dy = static_cast<float>((double(end.y) - start.y) * 0.005);
  int result = 1000;
  for (int i = 0; i < 200; ++i) {
    const auto px = static_cast<float>(i * static_cast<double>(dx) + start.x);
    const auto py = static_cast<float>(i * static_cast<double>(dy) + start.y);
    const double ex = static_cast<double>(px) - x;
    const double ey = static_cast<double>(py) - y;
    const int d = TruncToInt(std::sqrt(ex * ex + ey * ey));
    result = std::min(result, d);
  }
  return result;
}

void TDesignForm::BuildTerminalShapeTable() {
  TerminalShapes.Clear();
  for (const BlockType& row : BlockTypeTable()) {
    const BlockPartSet& set = parts_.Of(row.Id);
    for (int i = 0; i < set.PinCount; ++i) {
      const TerminalId terminal = row.Pins[static_cast<std::size_t>(i)].Terminal;
      // Terminal 1 is left out because two blocks claim it; both pins are recorded after the loop.
      if (ToInt(terminal) != 1) TerminalShapes.Set(ToInt(terminal), set.Pins[i]);
    }
  }
  // Takes pin 0 in each of these two rows as the terminal 1 output, so that pin must stay first in
  // their pin lists.
  TerminalShapes.SetTerminalOne(parts_.Of(BlockId::SingleChanAM).Pins[0],
                                parts_.Of(BlockId::EMG).Pins[0]);
}

const TControl* TDesignForm::PartAt(int x, int y) const {
  // Leaves out the paint box, which lies on top and would hide the parts.
  return TopControlAt(*this, DesignPaintBox, x, y);
}

TPoint TDesignForm::ShownAt(int x, int y) const {
  // With the horizontal bar at 200, canvas x 700 shows at window x 500.
  return TPoint(x - HorzScrollBar->Position, y - VertScrollBar->Position);
}

void TDesignForm::StartBand(TPoint at) {
  // Removes a band left from an earlier drag, which would otherwise stay on the canvas once its
  // points are overwritten.
  if (bandShown_) XorLine(DesignPaintBox, BandStart, BandEnd, clNavy, kWireWidth);
  BandStart = at;
  BandEnd = at;
  // The new band has no length, so nothing needs drawing, yet it counts as shown and the first
  // MoveBand treats it like any other.
  bandShown_ = true;
}

void TDesignForm::MoveBand(TLineElement* line, TPoint to) {
  // Drawing at the old end erases the band; only then may BandEnd change. The second draw leaves
  // the new points in the line object.
  if (bandShown_) DrawWire(line, DesignPaintBox, BandStart.x, BandStart.y, BandEnd.x, BandEnd.y);
  BandEnd = to;
  DrawWire(line, DesignPaintBox, BandStart.x, BandStart.y, BandEnd.x, BandEnd.y);
  bandShown_ = true;
}

void TDesignForm::EraseBand(TLineElement* line) {
  // With no band on the canvas, the inverting draw below would add a line instead of removing one.
  if (!bandShown_) return;
  DrawWire(line, DesignPaintBox, BandStart.x, BandStart.y, BandEnd.x, BandEnd.y);
  bandShown_ = false;
}

void TDesignForm::PaintWires() {
  // Lifted wires are skipped: the second RedrawAllWires call will draw them, and painting them
  // here too would make that call erase them.
  if (!wiresLifted_) {
    for (int n = 1; n < kTerminalCount; ++n) {
      const TerminalRecord& r = TerminalTable[n];
      if (r.Connected != 1) continue;
      if (r.WireSelected == 1) {
        XorLine(DesignPaintBox, ToPoint(r.WireStart), ToPoint(r.WireEnd), clRed,
                kSelectedWireWidth);
      } else {
        // Uses XorLine rather than DrawWire, so the line objects keep their old points; SyncLine
        // makes up for that when a wire is selected or unselected.
        XorLine(DesignPaintBox, ToPoint(r.WireStart), ToPoint(r.WireEnd), clNavy, kWireWidth);
      }
    }
  }
  // The band is painted even while the wires are lifted, since it has its own flag.
  if (bandShown_) XorLine(DesignPaintBox, BandStart, BandEnd, clNavy, kWireWidth);
}

// --- Handlers ------------------------------------------------------------------------------

void TDesignForm::FormResize(TObject* Sender) {
  // A resize can arrive while the window is still being built, before the box or the image exists.
  if (CanvasBitmap == nullptr || DesignPaintBox == nullptr) return;
  // The paint box spans every block, also those beyond the window; the
  // image is of what the window shows of it.
  CanvasBitmap->Width = std::min<int>(DesignPaintBox->Width, ClientWidth);
  CanvasBitmap->Height = std::min<int>(DesignPaintBox->Height, ClientHeight);
}

void TDesignForm::DesignPaintBoxPaint(TObject* Sender) {
  // While a block moves, its move step erases and redraws the wires itself.
  if (::CanvasState.BlockMoving == 0) PaintWires();
}

void TDesignForm::DesignPaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                          int X, int Y) {
  // The press in canvas coordinates.
  X += DesignPaintBox->Left;
  // Wire end points are canvas coordinates, while the event's are relative to the box, which may
  // begin at a negative position.
  Y += DesignPaintBox->Top;
  ::CanvasState.SelectedBlock = 0;
  // A left press first drops any selection, then selects at most one wire: the lowest numbered
  // record within reach. On bare canvas it just unselects.
  if (Shift.Contains(ssLeft)) {
    UnselectWires();
    for (int n = 1; n < kTerminalCount; ++n) {
      TerminalRecord& r = TerminalTable[n];
      if (r.Connected != 1) continue;
      // Distances are truncated, so 0 to 3 hit and 4 misses.
      if (DistanceToWire(X, Y, ToPoint(r.WireStart), ToPoint(r.WireEnd)) < kWireHitDistance) {
        r.WireSelected = 1;
        SyncLine(r);
        HighlightWire(r.Line, DesignPaintBox, 1);
        break;
      }
    }
  }
  // A right press leaves the wire selection as it is. The menu is placed by adding the window's
  // corner to the press position after scrolling.
  if (Shift.Contains(ssRight)) {
    const TPoint at = ShownAt(X, Y);
    ElementPopupMenu->Popup(Left + at.x, Top + at.y);
  }
}

void TDesignForm::ElementPopupMenuPopup(TObject* Sender) {
  // Zero means the menu was opened on the canvas rather than a block, as the canvas press clears
  // the number first.
  if (::CanvasState.SelectedBlock == 0) return;
  DesignPaintBox->Repaint();
  // The two calls cancel out on the canvas and in the lifted flag, and refresh the end points in
  // the line objects of connected wires. Their number must stay even.
  RedrawAllWires();
  RedrawAllWires();
}

void TDesignForm::CopyCanvasToBitmap() {
  // The part in view, on the paint box's canvas.
  const TPoint at = OnBox(DesignPaintBox, TPoint(HorzScrollBar->Position, VertScrollBar->Position));
  const int left = at.x, top = at.y;
  // With the box's Left at -40 and the bar at 100, the copy starts at box x 140.
  CopySourceRect = Rect(left, top, left + std::min<int>(DesignPaintBox->Width, ClientWidth),
                        top + std::min<int>(DesignPaintBox->Height, ClientHeight));
  CopyDestRect = Rect(0, 0, CanvasBitmap->Width, CanvasBitmap->Height);
  // CopyRect stretches when the rectangles differ in size. FormResize sizes the bitmap by the same
  // rule as the source, so the scale stays 1 if it has run since the box last changed size.
  CanvasBitmap->Canvas->CopyRect(CopyDestRect, DesignPaintBox->Canvas, CopySourceRect);
}

void TDesignForm::CopyGrahic1Click(TObject* Sender) {
  CopyCanvasToBitmap();
  Clipboard()->Assign(CanvasBitmap);
}

void TDesignForm::SaveGraphic1Click(TObject* Sender) {
  // Copied before the dialog opens, so the image shows the canvas as it was at the click.
  // Cancelling writes no file.
  CopyCanvasToBitmap();
  if (SaveGraphicsDialog->Execute()) CanvasBitmap->SaveToFile(SaveGraphicsDialog->FileName);
}

// Hides the window without destroying it, so the design and its parts remain in memory.
void TDesignForm::Exit1Click(TObject* Sender) { Visible = false; }

void TDesignForm::Properties1Click(TObject* Sender) {
  // The service is looked up at the click, so the command goes to whichever handlers are installed
  // then.
  Service<CanvasBlockHandlers>::Get().Properties(*this, Sender);
}

void TDesignForm::Delete1Click(TObject* Sender) {
  Service<CanvasBlockHandlers>::Get().Delete(*this, Sender);
}
