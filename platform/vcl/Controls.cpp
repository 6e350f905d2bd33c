/*
 * Builds the base behaviour of controls on top of Qt: bounds, parents, colours, fonts, stacking,
 * alignment, scaling and input. A graphic control has no widget and is painted on its parent's
 * surface, while a windowed control holds a widget or surface whose filtered Qt events become
 * calls such as MouseDown and KeyDown, and these run the handlers. Setters store the new value
 * first and then call a change hook, which repaints, updates the widget or hands the change down
 * to the children. The parent's child list is also the stacking order, with graphic controls ahead
 * of windowed ones. Alignment is held back while a control is loading, and Loaded then runs it.
 */
#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Surface.h"

namespace {
// Computes a * b / c in 64 bits, rounded to nearest with halves away from zero. MulDiv(5, 3, 2)
// adds h = 1 to 15 and gives 16 / 2 = 8; MulDiv(-5, 3, 2) gives -8, because the division is done
// on magnitudes and the sign put back afterwards. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  const long long h = std::abs(static_cast<long long>(c)) / 2;
  const long long q =
      (p >= 0) == (c >= 0) ? (std::abs(p) + h) / std::abs(c) : -((std::abs(p) + h) / std::abs(c));
  return static_cast<int>(q);
}

// Walks up from c itself, so a form passed in is returned as its own form. The result is null when
// the chain of parents ends without a form.
TForm* FormOf(TControl* c) {
  while (c && !dynamic_cast<TForm*>(c)) c = c->Parent;
  return static_cast<TForm*>(c);
}
}  // namespace

// --- Input mapping ----------------------------------------------------------

TShiftState ShiftStateFromQt(int modifiers, int buttons) {
  // The two masks are separate so that key events can pass 0 for the buttons. For a mouse release
  // Qt's button mask no longer holds the button just let go, so that button is missing from the
  // set MouseUp receives.
  TShiftState s;
  if (modifiers & Qt::ShiftModifier) s << ssShift;
  if (modifiers & Qt::ControlModifier) s << ssCtrl;
  if (modifiers & Qt::AltModifier) s << ssAlt;
  if (buttons & Qt::LeftButton) s << ssLeft;
  if (buttons & Qt::RightButton) s << ssRight;
  if (buttons & Qt::MiddleButton) s << ssMiddle;
  return s;
}

// Returns false and leaves out untouched for other buttons, such as the extra side buttons;
// WidgetEvent then runs no handler for them.
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& out) {
  switch (button) {
    case Qt::LeftButton:
      out = mbLeft;
      return true;
    case Qt::RightButton:
      out = mbRight;
      return true;
    case Qt::MiddleButton:
      out = mbMiddle;
      return true;
    default:
      return false;
  }
}

// Letters give their upper-case code whatever the Shift state: Qt::Key_C gives 'A' + 2 = 'C'. A
// result of 0 means the key has no code here, and WidgetEvent then skips KeyDown and KeyUp for it,
// though the key may still type a character.
uint16_t VirtualKeyFromQt(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return uint16_t('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint16_t('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own, so both map to the same code and Shift is seen in
    // the shift state.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Period:
      return 0xBE;
    case Qt::Key_Comma:
      return 0xBC;
    case Qt::Key_Minus:
      return 0xBD;
    case Qt::Key_Plus:
      return 0xBB;
    default:
      return 0;
  }
}

// Several cursors share one Qt shape, so the mapping cannot be reversed. crDefault and crArrow
// have no case of their own and end in the default branch as the plain arrow.
Qt::CursorShape CursorShapeOf(TCursor cursor) {
  switch (cursor) {
    case crNone:
      return Qt::BlankCursor;
    case crCross:
      return Qt::CrossCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
    case crVSplit:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
    case crHSplit:
      return Qt::SizeHorCursor;
    case crUpArrow:
      return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
      return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
      return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo:
      return Qt::ForbiddenCursor;
    case crAppStart:
      return Qt::BusyCursor;
    case crHelp:
      return Qt::WhatsThisCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crSizeAll:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// --- TControl ---------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), font_(std::make_unique<TFont>()), Font(font_.get()) {
  // A change made directly to the font ends ParentFont. ParentFontChanged raises
  // updating_from_parent_ while it copies the parent's font, so that the copy does not switch off
  // the very flag that caused it.
  font_->OnChange = [this](TObject*) {
    if (!updating_from_parent_) parent_font_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // The callback captures this, and font_ outlives the destructor body, so the link is cut before
  // anything else is torn down.
  font_->OnChange = nullptr;
  // The graphic and windowed destructors have normally left the parent by now, and RemoveControl
  // cleared parent_ then, so this serves controls derived straight from TControl.
  if (parent_) parent_->RemoveControl(this);
}

// Negative sizes become 0, and unchanged bounds return before any hook or event. That early return
// is what lets Realign settle: a pass that moves nothing asks for no further pass.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  const TRect old = GetBoundsRect();
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  // The hook runs after the new bounds are stored and gets the old ones, because a graphic control
  // has to repaint both places.
  BoundsChanged(old);
  const bool resized = old.Width() != AWidth || old.Height() != AHeight;
  if (parent_ && !Loading()) parent_->ControlPlaceChanged(this);
  // During a running alignment pass this call only notes that another pass is wanted; see Realign.
  if (parent_ && align_ != alNone && !Loading()) parent_->Realign();
  // Fires last, so the handler sees the bounds left after the parent has realigned. A pure move
  // does not fire it.
  if (resized && !Loading()) FireEvent(OnResize, this);
}

void TControl::BoundsChanged(const TRect&) {}

// Adds the current difference between outer and client width. With Width 110 and ClientWidth 100,
// asking for a client width of 200 sets Width to 210.
void TControl::SetClientWidth(int v) { SetWidth(v + (GetWidth() - GetClientWidth())); }
void TControl::SetClientHeight(int v) { SetHeight(v + (GetHeight() - GetClientHeight())); }

TPoint TControl::ClientOrigin() const { return TPoint(); }

// Each level adds its own position and client origin, subtracts its scroll, and hands the result
// to its parent; the topmost control's Left and Top count as screen coordinates. With zero
// origins, x = 5 in a child at Left 10, on a parent at Left 100 scrolled by 30, becomes 15 and
// then 100 + 15 - 30 = 85.
TPoint TControl::ClientToScreen(const TPoint& p) const {
  const TPoint o = ClientOrigin();
  // A scrolled client area shows point p at p less the scroll position.
  QPoint scroll;
  if (const auto* w = dynamic_cast<const TWinControl*>(this); w && w->Surface())
    scroll = w->Surface()->Scroll();
  const TPoint q(GetLeft() + o.x + p.x - scroll.x(), GetTop() + o.y + p.y - scroll.y());
  return parent_ ? parent_->ClientToScreen(q) : q;
}

// The mapping to the screen is a plain shift, so it is undone by subtracting where point (0, 0)
// lands. In the example of ClientToScreen that is 80, and 85 - 80 gives back 5.
TPoint TControl::ScreenToClient(const TPoint& p) const {
  const TPoint z = ClientToScreen(TPoint(0, 0));
  return TPoint(p.x - z.x, p.y - z.y);
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // Goes to the parent's surface directly, because when hiding, visible_ is already false and
  // TGraphicControl::Invalidate would skip the repaint that uncovers what lies beneath.
  if (ControlSurface* s = ParentSurface()) s->Invalidate(QRect(left_, top_, width_, height_));
  if (parent_ && !Loading()) parent_->ControlPlaceChanged(this);
  if (parent_ && align_ != alNone && !Loading()) parent_->Realign();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Invalidate();
}

void TControl::SetParent(TWinControl* p) {
  if (p == parent_) return;
  if (p == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // RemoveControl sets parent_ to null, so the new parent must be stored after this call, not
  // before.
  if (parent_) parent_->RemoveControl(this);
  parent_ = p;
  if (parent_) {
    // parent_ is already set here, which InsertControl relies on when it invalidates a graphic
    // control through its parent's surface.
    parent_->InsertControl(this);
    if (parent_color_) ParentColorChanged();
    if (parent_font_) ParentFontChanged();
    if (align_ != alNone && !Loading()) parent_->Realign();
  }
}

void TControl::SetText(const AnsiString& v) {
  if (v == text_) return;
  text_ = v;
  TextChanged();
}
void TControl::TextChanged() {}

void TControl::SetColor(TColor v) {
  // Setting a colour ends ParentColor even if the colour is the same as before, which is why this
  // comes ahead of the equality check.
  if (!updating_from_parent_) parent_color_ = false;
  if (v == color_) return;
  color_ = v;
  ColorChanged();
}
void TControl::ColorChanged() {}

// Turning this on takes over the parent's colour at once; turning it off keeps the colour the
// control has now.
void TControl::SetParentColor(bool v) {
  parent_color_ = v;
  if (v) ParentColorChanged();
}
void TControl::SetParentFont(bool v) {
  parent_font_ = v;
  if (v) ParentFontChanged();
}

// A parent calls this on its children when its colour changes, and those with ParentColor off
// ignore it. SetColor then runs ColorChanged, so the colour travels on down the tree and stops at
// a control that already has it.
void TControl::ParentColorChanged() {
  if (!parent_color_ || !parent_) return;
  updating_from_parent_ = true;
  SetColor(parent_->Color);
  updating_from_parent_ = false;
}

void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_) return;
  updating_from_parent_ = true;
  font_->Assign(parent_->Font);
  updating_from_parent_ = false;
}

void TControl::FontChanged() {}

void TControl::SetHint(const AnsiString& v) { hint_ = v; }
void TControl::SetShowHint(bool v) { show_hint_ = v; }
void TControl::SetCursor(TCursor v) { cursor_ = v; }

// Realigns for alNone too, so that the siblings take up the space the control gave back. The
// control itself keeps its last bounds.
void TControl::SetAlign(TAlign v) {
  if (v == align_) return;
  align_ = v;
  if (parent_ && !Loading()) parent_->ControlPlaceChanged(nullptr);
  if (parent_ && !Loading()) parent_->Realign();
}

// True only if the control and every ancestor are visible. A visible control without a parent
// counts as showing.
bool TControl::Showing() const {
  if (!visible_) return false;
  return parent_ ? parent_->Showing() : true;
}

ControlSurface* TControl::ParentSurface() const { return parent_ ? parent_->Surface() : nullptr; }

void TControl::BringToFront() {
  if (!parent_) return;
  parent_->ChangeZOrder(this, true);
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  parent_->ChangeZOrder(this, false);
  Invalidate();
}
void TControl::Invalidate() {}
void TControl::Repaint() {}
// A control without a widget lives on its parent's surface, so pending painting is flushed there.
void TControl::Update() {
  if (ControlSurface* s = ParentSurface()) s->FlushPending();
}

void TControl::Click() { FireEvent(OnClick, this); }
void TControl::DblClick() { FireEvent(OnDblClick, this); }
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FireEvent(OnMouseDown, this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  FireEvent(OnMouseMove, this, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FireEvent(OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::ChangeScale(int M, int D) {
  if (M == D) return;
  const int x = MulDiv(left_, M, D), y = MulDiv(top_, M, D);
  // Scales the right and bottom edges and subtracts, rather than scaling the size, so that
  // touching controls still touch. At 3/2, a control at 1 with width 1 gets edges 2 and 3, so
  // width 1, and its neighbour at 2 also starts at 3; scaling the width alone would give 2 and an
  // overlap.
  const int w = MulDiv(left_ + width_, M, D) - x, h = MulDiv(top_ + height_, M, D) - y;
  SetBounds(x, y, w, h);
  // A font taken from the parent is left alone, since it follows when the parent's font is scaled;
  // scaling it here as well would also end ParentFont.
  if (!parent_font_) Font->Size = MulDiv(Font->Size, M, D);
}

// Returns false and changes nothing when the given component cannot hold controls.
bool TControl::SetParentComponent(TComponent* parent) {
  auto* w = dynamic_cast<TWinControl*>(parent);
  if (!w) return false;
  SetParent(w);
  return true;
}

void TControl::Loaded() { TComponent::Loaded(); }

namespace {
const std::initializer_list<std::pair<const char*, TCursor>> kCursorNames = {
    {"crDefault", crDefault},     {"crNone", crNone},           {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam},         {"crSizeNESW", crSizeNESW},
    {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},
    {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
    {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},       {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},     {"crNo", crNo},
    {"crAppStart", crAppStart},   {"crHelp", crHelp},           {"crHandPoint", crHandPoint},
    {"crSizeAll", crSizeAll}};
}  // namespace

// Values are assigned through the properties, so the setters' side effects apply in the order the
// resource lists them: reading Color ends ParentColor, while a later ParentColor of true replaces
// the colour again. "Font.Size" goes to the font as "Size", and its result is returned. Names
// unknown here go to TComponent.
bool TControl::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Left")
    Left = r.Int(v);
  else if (name == "Top")
    Top = r.Int(v);
  else if (name == "Width")
    Width = r.Int(v);
  else if (name == "Height")
    Height = r.Int(v);
  else if (name == "ClientWidth")
    ClientWidth = r.Int(v);
  else if (name == "ClientHeight")
    ClientHeight = r.Int(v);
  else if (name == "Visible")
    Visible = r.Boolean(v);
  else if (name == "Enabled")
    Enabled = r.Boolean(v);
  else if (name == "Caption" || name == "Text")
    Caption = r.String(v);
  else if (name == "Color")
    Color = r.Color(v);
  else if (name == "ParentColor")
    ParentColor = r.Boolean(v);
  else if (name == "ParentFont")
    ParentFont = r.Boolean(v);
  else if (name == "Hint")
    Hint = r.String(v);
  else if (name == "ShowHint")
    ShowHint = r.Boolean(v);
  else if (name == "ParentShowHint")
    r.Boolean(v);  // hints follow ShowHint alone
  else if (name == "Cursor")
    Cursor = r.Enum<TCursor>(v, kCursorNames);
  else if (name == "Align")
    Align = r.Enum<TAlign>(v, {{"alNone", alNone},
                               {"alTop", alTop},
                               {"alBottom", alBottom},
                               {"alLeft", alLeft},
                               {"alRight", alRight},
                               {"alClient", alClient}});
  else if (name.starts_with("Font."))
    return font_->ReadProperty(name.substr(5), v, r);
  else if (name == "OnClick")
    OnClick = r.Handler<TNotifyEvent>(v);
  else if (name == "OnDblClick")
    OnDblClick = r.Handler<TNotifyEvent>(v);
  else if (name == "OnMouseDown")
    OnMouseDown = r.Handler<TMouseEvent>(v);
  else if (name == "OnMouseMove")
    OnMouseMove = r.Handler<TMouseMoveEvent>(v);
  else if (name == "OnMouseUp")
    OnMouseUp = r.Handler<TMouseEvent>(v);
  else if (name == "OnResize")
    OnResize = r.Handler<TNotifyEvent>(v);
  else
    return TComponent::ReadProperty(name, v, r);
  // Reached after each branch that assigned or skipped a value; the font and TComponent branches
  // return their own result instead.
  return true;
}

// --- TGraphicControl ---------------------------------------------------------

// A graphic control's canvas: the parent's surface, shifted to the control
// (and by the surface's scroll position) and clipped to it (and to the paint
// pass under way).
class TGraphicControl::Device : public CanvasDevice {
 public:
  // Keeps only the control and looks up the parent's surface on each call, so the same canvas
  // still works after the control moves to another parent.
  explicit Device(TGraphicControl& c) : c_(c) {}
  // Gives null when there is no parent surface or it has no image yet. The target is requested for
  // the clipped area only.
  QImage* Image() override {
    ControlSurface* s = c_.ParentSurface();
    return s && s->HasImage() ? s->TargetFor(Clip().bounds) : nullptr;
  }
  TPoint Origin() override {
    const QPoint scroll = Scroll();
    return TPoint(c_.Left - scroll.x(), c_.Top - scroll.y());
  }
  // Outside a paint pass the clip is the control's rectangle within the surface image. During a
  // pass it is cut down to the pass's bounds as well, and the pass's own rectangles are handed on.
  // Without a surface the clip is empty.
  CanvasClip Clip() override {
    ControlSurface* s = c_.ParentSurface();
    if (!s) return {};
    const TPoint o = Origin();
    const QRect own = QRect(o.x, o.y, c_.Width, c_.Height) & s->ImageRect();
    if (!s->Painting()) return {own, {}};
    return {own & s->PaintBounds(), s->PaintClip().Rects()};
  }
  // The extent is that of the whole surface image, not of the control; Clip does the narrowing.
  QRect Extent() override {
    ControlSurface* s = c_.ParentSurface();
    return s ? s->ImageRect() : QRect();
  }
  bool ShowImage(const QRect& area, const QImage& image, const QPoint& from) override {
    ControlSurface* s = c_.ParentSurface();
    return s && ShowWithin(*s, Clip(), area, image, from);
  }
  void Changed(const TRect& r) override {
    if (ControlSurface* s = c_.ParentSurface())
      s->ImageChanged(QRect(r.Left, r.Top, r.Width(), r.Height()));
  }

 private:
  QPoint Scroll() const {
    const ControlSurface* s = c_.ParentSurface();
    return s ? s->Scroll() : QPoint();
  }
  TGraphicControl& c_;
};

// The canvas is built from device_, so device_ must stay declared ahead of Canvas in the class:
// members are initialised in declaration order, whatever this list says.
TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner),
      device_(std::make_unique<Device>(*this)),
      Canvas(new TCanvas(device_.get())) {}

TGraphicControl::~TGraphicControl() {
  // Leave the parent before the canvas goes, so nothing paints with it.
  if (GetParent()) GetParent()->RemoveControl(this);
  // Deleted by hand while device_, which the canvas draws through, still exists; device_ goes
  // after the destructor body.
  delete Canvas;
}

void TGraphicControl::Invalidate() {
  if (!visible_) return;
  if (ControlSurface* s = ParentSurface()) s->Invalidate(QRect(left_, top_, width_, height_));
}

void TGraphicControl::Repaint() {
  if (!visible_) return;
  if (ControlSurface* s = ParentSurface()) {
    s->Invalidate(QRect(left_, top_, width_, height_));
    s->FlushPending();
  }
}

// The control has no widget that Qt could move, so the old place is repainted to remove its
// picture and the new one to show it.
void TGraphicControl::BoundsChanged(const TRect& old) {
  if (!visible_) return;
  if (ControlSurface* s = ParentSurface()) {
    s->Invalidate(QRect(old.Left, old.Top, old.Width(), old.Height()));
    s->Invalidate(QRect(left_, top_, width_, height_));
  }
}

void TGraphicControl::FontChanged() { Invalidate(); }
void TGraphicControl::ColorChanged() { Invalidate(); }
void TGraphicControl::TextChanged() { Invalidate(); }

// --- TWinControl ---------------------------------------------------------------

// Turns a widget's mouse, key and focus events into the control's events.
class WidgetEventFilter : public QObject {
 public:
  explicit WidgetEventFilter(TWinControl* c) : c_(c) {}
  // Returning true stops the event before the widget sees it. After Detach the result is false, so
  // events go straight to the widget.
  bool eventFilter(QObject* watched, QEvent* event) override {
    return c_ && c_->WidgetEvent(watched, event);
  }
  // A control being destroyed hears nothing more (focus leaving its
  // widgets must not reach its handlers).
  void Detach() { c_ = nullptr; }

 private:
  // Null once the control has begun its destruction.
  TWinControl* c_;
};

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), filter_(std::make_unique<WidgetEventFilter>(this)) {}

TWinControl::~TWinControl() {
  filter_->Detach();
  // Must happen in this destructor: RemoveControl uses dynamic_cast to recognise a windowed
  // control, and by the time ~TControl runs the object no longer counts as one, so its widget
  // would stay attached to the parent's.
  if (GetParent()) GetParent()->RemoveControl(this);
  // Children next (each leaves this list as it goes), then the widget.
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    delete c;
  }
  if (widget_) {
    // widget_ is cleared before the delete, so code that runs while the widget is going finds
    // none. If Qt destroyed the widget earlier, the destroyed connection has already set widget_
    // to null and nothing is deleted twice.
    QWidget* w = widget_;
    widget_ = nullptr;
    delete w;
  }
}

// The control owns the widget from here on and deletes it in its destructor. The filter is the
// context of the connection, so the connection ends with the filter.
void TWinControl::SetWidget(QWidget* widget) {
  widget_ = widget;
  QObject::connect(widget, &QObject::destroyed, filter_.get(), [this] { widget_ = nullptr; });
  widget->installEventFilter(filter_.get());
  // Without tracking, Qt reports mouse moves only while a button is held down.
  widget->setMouseTracking(true);
  ApplyCommonWidgetState();
}

// For widgets nested in the control's own widget. WidgetEvent converts their mouse positions to
// the coordinates of widget_, so handlers see a single coordinate system.
void TWinControl::WatchWidget(QWidget* inner) {
  inner->installEventFilter(filter_.get());
  inner->setMouseTracking(true);
}

void TWinControl::CreateSurfaceWidget() {
  auto* surface = new ControlSurface(this);
  AdoptSurface(surface, surface);
}

// The surface may be the control's widget itself or sit inside another one. In the second case
// each gets its own destroyed connection, since either pointer has to be cleared when its object
// goes.
void TWinControl::AdoptSurface(ControlSurface* surface, QWidget* widget) {
  surface_ = surface;
  QObject::connect(surface, &QObject::destroyed, filter_.get(), [this] { surface_ = nullptr; });
  // The surface routes its own mouse events; the filter sees keys and focus.
  surface->installEventFilter(filter_.get());
  widget_ = widget;
  if (widget != surface)
    QObject::connect(widget, &QObject::destroyed, filter_.get(), [this] { widget_ = nullptr; });
  else
    QObject::connect(surface, &QObject::destroyed, filter_.get(), [this] { widget_ = nullptr; });
  ApplyCommonWidgetState();
}

// The setters touch a widget only if one exists, so values set earlier are pushed to the new
// widget here.
void TWinControl::ApplyCommonWidgetState() {
  if (!widget_) return;
  widget_->setEnabled(GetEnabled());
  widget_->setFont(Font->ToQFont());
  widget_->setToolTip(GetShowHint() ? QString::fromStdString(GetHint()) : QString());
  widget_->setCursor(CursorShapeOf(GetCursor()));
  ApplyColorToWidget();
  // A control without a parent is neither placed nor shown here; SetVisible likewise leaves a
  // parentless widget's visibility alone.
  if (GetParent()) {
    GetParent()->PlaceChildWidget(this);
    widget_->setVisible(visible_);
  }
  if (surface_ == widget_ && surface_) surface_->SetClientSize(width_, height_);
}

void TWinControl::ApplyColorToWidget() {
  // A surface gets no palette; ColorChanged and FontChanged repaint it instead.
  if (!widget_ || widget_ == surface_) return;
  QPalette pal = widget_->palette();
  const QColor c = QColor::fromRgb(ColorToQRgb(color_));
  pal.setColor(QPalette::Window, c);
  pal.setColor(QPalette::Base, c);
  pal.setColor(QPalette::Button, c);
  // The text colour comes from the font, which is why FontChanged calls this method too.
  const QColor text = QColor::fromRgb(ColorToQRgb(Font->Color));
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::ButtonText, text);
  widget_->setPalette(pal);
}

void TWinControl::InsertControl(TControl* c) {
  auto* wc = dynamic_cast<TWinControl*>(c);
  if (wc) {
    // The end of the list is the top of the stack, and raise() below gives the widget the same
    // place among its Qt siblings.
    controls_.push_back(c);
    if (wc->widget_ && ClientWidget()) {
      // Qt hides a widget when its parent changes, so its visibility has to be set again after
      // this.
      wc->widget_->setParent(ClientWidget());
      PlaceChildWidget(wc);
      wc->widget_->setVisible(wc->visible_);
      wc->widget_->raise();
    }
  } else {
    // Graphic controls stay below every windowed sibling.
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [](TControl* x) { return dynamic_cast<TWinControl*>(x) != nullptr; });
    // Placing it before the first windowed control puts it on top of the other graphic ones:
    // adding g3 to [g1, g2, w1] gives [g1, g2, g3, w1].
    controls_.insert(it, c);
    c->Invalidate();
  }
  if (!Loading()) ControlPlaceChanged(c);
}

// Does nothing for a control not in the list, so destructors may call it at more than one level.
void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  if (surface_) {
    surface_->ControlRemoved(c);
    // Only a visible graphic control leaves a picture on the surface to be repainted; a windowed
    // one takes its widget away with it.
    if (c->visible_ && !dynamic_cast<TWinControl*>(c))
      surface_->Invalidate(QRect(c->left_, c->top_, c->width_, c->height_));
  }
  if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->widget_) {
    wc->widget_->hide();
    // Detaches the widget from the Qt parent, which would otherwise delete it along with its own
    // children, although it belongs to the removed control.
    wc->widget_->setParent(nullptr);
  }
  c->parent_ = nullptr;
  ControlPlaceChanged(c);
}

// Left and Top are positions in the unscrolled area, so the scroll is subtracted for the widget
// alone: a child at Left 50 under a scroll of 20 has its widget at 30, and its Left stays 50.
void TWinControl::PlaceChildWidget(TWinControl* child) {
  if (!child->widget_) return;
  const QPoint scroll = surface_ ? surface_->Scroll() : QPoint();
  child->widget_->setGeometry(child->left_ - scroll.x(), child->top_ - scroll.y(), child->width_,
                              child->height_);
}

void TWinControl::BoundsChanged(const TRect& old) {
  if (GetParent()) GetParent()->PlaceChildWidget(this);
  if (surface_ && surface_ == widget_) surface_->SetClientSize(width_, height_);
  // Children are placed relative to this control, so a move without a change of size needs no
  // realignment.
  if ((old.Width() != width_ || old.Height() != height_) && !Loading()) Realign();
}

void TWinControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (widget_ && GetParent()) widget_->setVisible(v);
  if (GetParent() && !Loading()) GetParent()->ControlPlaceChanged(this);
  if (GetParent() && GetAlign() != alNone && !Loading()) GetParent()->Realign();
}

void TWinControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (widget_) widget_->setEnabled(v);
}

// The hint is stored even while ShowHint is off; the tooltip then stays empty, and
// SetShowHint(true) brings the stored text in.
void TWinControl::SetHint(const AnsiString& v) {
  TControl::SetHint(v);
  if (widget_) widget_->setToolTip(GetShowHint() ? QString::fromStdString(v) : QString());
}

void TWinControl::SetShowHint(bool v) {
  TControl::SetShowHint(v);
  if (widget_) widget_->setToolTip(v ? QString::fromStdString(GetHint()) : QString());
}

void TWinControl::SetCursor(TCursor v) {
  TControl::SetCursor(v);
  if (widget_) widget_->setCursor(CursorShapeOf(v));
}

void TWinControl::FontChanged() {
  if (widget_) {
    widget_->setFont(Font->ToQFont());
    ApplyColorToWidget();
  }
  if (surface_) surface_->InvalidateAll();
  // Loops over a copy, since handling the change in a child may alter the list.
  for (TControl* c : std::vector<TControl*>(controls_)) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  ApplyColorToWidget();
  if (surface_) surface_->InvalidateAll();
  for (TControl* c : std::vector<TControl*>(controls_)) c->ParentColorChanged();
}

void TWinControl::TextChanged() {}

// Reorders only within the control's own group. From [g1, g2, w1, w2], g1 to the front gives [g2,
// g1, w1, w2], and w2 to the back gives [g1, g2, w2, w1]. The first windowed position is searched
// for after the erase, which invalidates iterators.
void TWinControl::ChangeZOrder(TControl* c, bool toFront) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  const bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
  // Graphic controls occupy the front of the list, windowed ones the back.
  auto firstWindowed = std::find_if(controls_.begin(), controls_.end(), [](TControl* x) {
    return dynamic_cast<TWinControl*>(x) != nullptr;
  });
  if (windowed)
    controls_.insert(toFront ? controls_.end() : firstWindowed, c);
  else
    controls_.insert(toFront ? firstWindowed : controls_.begin(), c);
}

void TWinControl::BringToFront() {
  if (GetParent()) GetParent()->ChangeZOrder(this, true);
  if (widget_) widget_->raise();
}

void TWinControl::SendToBack() {
  if (GetParent()) GetParent()->ChangeZOrder(this, false);
  if (widget_) widget_->lower();
}

void TWinControl::Invalidate() {
  if (surface_)
    surface_->InvalidateAll();
  else if (widget_)
    widget_->update();
}

void TWinControl::Repaint() {
  // Invalidate only queues the painting; Update then carries it out before returning.
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (surface_)
    surface_->FlushPending();
  else if (widget_)
    widget_->repaint();
}

TCanvas* TWinControl::SurfaceCanvas() const { return surface_ ? surface_->Canvas() : nullptr; }

void TWinControl::SetFocus() {
  // Focus goes only to a control that can take it; otherwise nothing happens.
  if (widget_ && Showing() && GetEnabled()) widget_->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return widget_ && widget_->hasFocus(); }

void TWinControl::SetTabStop(bool v) { tab_stop_ = v; }

// Key is passed by reference: a handler that sets it to 0 swallows the key, and WidgetEvent then
// keeps it from the widget. KeyPress and KeyUp follow the same rule.
void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  FireEvent(OnKeyDown, this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) { FireEvent(OnKeyPress, this, Key); }
void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) { FireEvent(OnKeyUp, this, Key, Shift); }
void TWinControl::DoEnter() { FireEvent(OnEnter, this); }
void TWinControl::DoExit() { FireEvent(OnExit, this); }

namespace {
// A key the focused widget ignores travels on to its parents as the same
// event object; only the first control it reaches handles it.
bool AlreadySeen(QEvent* e) {
  static const QEvent* last = nullptr;
  static QEvent::Type lastType = QEvent::None;
  static quint64 lastStamp = 0;
  static int lastKey = 0;
  auto* k = static_cast<QKeyEvent*>(e);
  // The address alone proves nothing, as a later event may reuse it, so type, timestamp and key
  // must match too. The statics are shared by all controls, which is what lets a parent recognise
  // an event its child has handled.
  if (e == last && e->type() == lastType && k->timestamp() == lastStamp && k->key() == lastKey)
    return true;
  last = e;
  lastType = e->type();
  lastStamp = k->timestamp();
  lastKey = k->key();
  return false;
}

// The character a key press types, as the classic key-press event sees it.
char CharOf(const QKeyEvent* k) {
  const QString t = k->text();
  // Characters up to 255 are taken as they are. Longer text or higher code points fall through to
  // the switch, and keys such as arrows end as 0, meaning that no character was typed.
  if (t.size() == 1 && t[0].unicode() < 256) return static_cast<char>(t[0].unicode());
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    case Qt::Key_Backspace:
      return '\b';
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
      return '\t';
    default:
      return 0;
  }
}
}  // namespace

// Returns true only when a handler swallowed a key or replaced its character; mouse and focus
// events go on to the widget after the handlers have run.
bool TWinControl::WidgetEvent(QObject* watched, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(watched);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      // The surface routes its own mouse events, so handling them here would run the handlers
      // twice.
      if (watched == surface_ || !w || !widget_) return false;
      auto* m = static_cast<QMouseEvent*>(e);
      QPoint p = m->position().toPoint();
      if (w != widget_) p = w->mapTo(widget_, p);
      const TShiftState shift = ShiftStateFromQt(m->modifiers(), m->buttons());
      TMouseButton button;
      if (e->type() == QEvent::MouseMove) {
        MouseMove(shift, p.x(), p.y());
      } else if (MouseButtonOf(m->button(), button)) {
        if (e->type() == QEvent::MouseButtonPress) {
          MouseDown(button, shift, p.x(), p.y());
        } else if (e->type() == QEvent::MouseButtonRelease) {
          MouseUp(button, shift, p.x(), p.y());
        } else {
          // Qt sends a double click in place of the second press, so MouseDown is run here as
          // well, with ssDouble added; otherwise that press would go unreported. DblClick comes
          // first and is for the left button only.
          if (button == mbLeft) DblClick();
          MouseDown(button, TShiftState(shift) << ssDouble, p.x(), p.y());
        }
      }
      return false;
    }
    case QEvent::KeyPress: {
      // The replacement event sent further down passes through this same filter and has to reach
      // the widget without running the handlers again.
      if (resending_key_ || AlreadySeen(e)) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      TForm* form = FormOf(this);
      // With KeyPreview on, the form sees the key before the control. It is left out when this
      // control is the form, so its handler does not run twice.
      TWinControl* preview = form && form != this && form->KeyPreview ? form : nullptr;
      const TShiftState shift = ShiftStateFromQt(k->modifiers(), 0);
      if (uint16_t vk = VirtualKeyFromQt(k->key())) {
        if (preview) {
          preview->KeyDown(vk, shift);
          // A form handler that clears the key also prevents the control's KeyDown, the KeyPress
          // step and the widget's own handling. Changing it to another code affects only what the
          // control's KeyDown receives, as the character is still taken from the Qt event.
          if (vk == 0) return true;
        }
        KeyDown(vk, shift);
        if (vk == 0) return true;
      }
      char ch = CharOf(k);
      // Keys that type nothing, such as arrows, go on to the widget with no KeyPress.
      if (ch == 0) return false;
      const char typed = ch;
      if (preview) {
        preview->KeyPress(ch);
        if (ch == 0) return true;
      }
      KeyPress(ch);
      if (ch == 0) return true;
      // A char may be signed, so the new event goes through unsigned char: a byte of 0xE9 held as
      // -23 becomes character 233 again.
      if (ch != typed) {
        // A handler changed the character: the widget gets the new one.
        QKeyEvent replaced(QEvent::KeyPress, 0, k->modifiers(),
                           QString(QChar(static_cast<unsigned char>(ch))));
        // sendEvent returns only after delivery, so the flag covers exactly the resent event.
        resending_key_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        resending_key_ = false;
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease: {
      if (resending_key_ || AlreadySeen(e)) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      TForm* form = FormOf(this);
      TWinControl* preview = form && form != this && form->KeyPreview ? form : nullptr;
      const TShiftState shift = ShiftStateFromQt(k->modifiers(), 0);
      uint16_t vk = VirtualKeyFromQt(k->key());
      if (vk == 0) return false;
      if (preview) {
        preview->KeyUp(vk, shift);
        if (vk == 0) return true;
      }
      KeyUp(vk, shift);
      return vk == 0;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      // Window activation and pop-ups move no focus between controls.
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      if (e->type() == QEvent::FocusIn)
        DoEnter();
      else
        DoExit();
      // Returning false lets the widget handle its own focus change, such as showing its caret.
      return false;
    }
    default:
      return false;
  }
}

void TWinControl::Realign() {
  if (Loading()) return;
  if (realigning_) {
    // A handler run by the pass under way (a child's OnResize) moved or
    // sized an aligned child: once the pass is done, it runs again.
    realign_again_ = true;
    return;
  }
  realigning_ = true;
  // Each pass puts every aligned child where its alignment says; a handler
  // that keeps fighting its alignment is given up on after a few passes.
  constexpr int kMaxPasses = 4;
  // SetBounds on a child that really moves calls Realign too, so a pass that changed something is
  // followed by another. The loop normally ends with a pass that finds everything in place.
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    realign_again_ = false;
    AlignChildren();
    if (!realign_again_) break;
  }
  realigning_ = false;
}

// Each aligned child takes its strip from what is left of rc, in the order top, bottom, left,
// right, client. In a 200 by 100 area, a top of 20, a bottom of 10 and a left of 50 leave the
// client child at (50, 20) with size 150 by 70.
void TWinControl::AlignChildren() {
  TRect rc = AlignClientRect();
  auto collect = [this](TAlign a) {
    std::vector<TControl*> v;
    // Hidden children take up no space, which is why SetVisible realigns the parent.
    for (TControl* c : controls_)
      if (c->GetAlign() == a && c->visible_) v.push_back(c);
    return v;
  };
  auto top = collect(alTop);
  // Sorting by current position keeps the order seen on screen, and the stable sort leaves ties in
  // list order.
  std::stable_sort(top.begin(), top.end(),
                   [](TControl* a, TControl* b) { return a->top_ < b->top_; });
  for (TControl* c : top) {
    c->SetBounds(rc.Left, rc.Top, rc.Width(), c->height_);
    // Uses the height the child has after SetBounds, since an OnResize handler may have changed
    // it.
    rc.Top += c->height_;
  }
  auto bottom = collect(alBottom);
  // Sorted by lower edge, largest first, so the child nearest the bottom keeps the outermost
  // place.
  std::stable_sort(bottom.begin(), bottom.end(), [](TControl* a, TControl* b) {
    return a->top_ + a->height_ > b->top_ + b->height_;
  });
  for (TControl* c : bottom) {
    c->SetBounds(rc.Left, rc.Bottom - c->height_, rc.Width(), c->height_);
    rc.Bottom -= c->height_;
  }
  auto left = collect(alLeft);
  std::stable_sort(left.begin(), left.end(),
                   [](TControl* a, TControl* b) { return a->left_ < b->left_; });
  for (TControl* c : left) {
    // Top and bottom children may together exceed the area: 60 and 60 in a height of 100 leave rc
    // at -20, and the side children then get height 0.
    c->SetBounds(rc.Left, rc.Top, c->width_, std::max(0, rc.Height()));
    rc.Left += c->width_;
  }
  auto right = collect(alRight);
  std::stable_sort(right.begin(), right.end(), [](TControl* a, TControl* b) {
    return a->left_ + a->width_ > b->left_ + b->width_;
  });
  for (TControl* c : right) {
    c->SetBounds(rc.Right - c->width_, rc.Top, c->width_, std::max(0, rc.Height()));
    rc.Right -= c->width_;
  }
  // Client children do not reduce rc, so several of them get the same rectangle and lie on top of
  // one another.
  for (TControl* c : collect(alClient))
    c->SetBounds(rc.Left, rc.Top, std::max(0, rc.Width()), std::max(0, rc.Height()));
}

void TWinControl::ChangeScale(int M, int D) {
  if (M == D) return;
  const bool was = realigning_;
  // While this is set, the Realign calls caused by each moved child return at once, so no child is
  // realigned among half-scaled siblings.
  realigning_ = true;  // one realignment at the end
  for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(M, D);
  // Scales this control's own bounds and font. A changed font reaches the children with ParentFont
  // through FontChanged, which is why they skipped their own.
  TControl::ChangeScale(M, D);
  // Restores the earlier value instead of false, so that a call made during an alignment pass
  // leaves that pass marked as running, and the Realign below just requests another one.
  realigning_ = was;
  Realign();
}

void TWinControl::ScaleBy(int M, int D) { ChangeScale(M, D); }

// Handles the names that only windowed controls have and leaves the rest to TControl, whose result
// is returned.
bool TWinControl::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "TabOrder")
    TabOrder = r.Int(v);
  else if (name == "TabStop")
    TabStop = r.Boolean(v);
  else if (name == "OnEnter")
    OnEnter = r.Handler<TNotifyEvent>(v);
  else if (name == "OnExit")
    OnExit = r.Handler<TNotifyEvent>(v);
  else if (name == "OnKeyDown")
    OnKeyDown = r.Handler<TKeyEvent>(v);
  else if (name == "OnKeyPress")
    OnKeyPress = r.Handler<TKeyPressEvent>(v);
  else if (name == "OnKeyUp")
    OnKeyUp = r.Handler<TKeyEvent>(v);
  else
    return TControl::ReadProperty(name, v, r);
  return true;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Makes up for the alignment skipped during loading. It follows the base call because Realign
  // does nothing while Loading() is true.
  Realign();
}
