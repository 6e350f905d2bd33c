#include "platform/vcl/Surface.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/vcl/Forms.h"
#include "platform/vcl/ScreenLimits.h"

namespace {
const QEvent::Type kFlushEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// The event that makes a surface paint its pending area. Qt deletes a posted
// event once it is delivered; its storage is kept for the next one, so a
// surface repainted every turn allocates nothing for it after the first.
class FlushEvent : public QEvent {
 public:
  FlushEvent() : QEvent(kFlushEvent) {}
  static void* operator new(std::size_t size) {
    if (size != sizeof(FlushEvent) || !free_) return ::operator new(size);
    Slot* slot = free_;
    free_ = slot->next;
    return slot;
  }
  static void operator delete(void* p, std::size_t size) {
    if (size != sizeof(FlushEvent)) return ::operator delete(p);
    free_ = new (p) Slot{free_};
  }

 private:
  // Storage of a delivered event, waiting for the next.
  struct Slot {
    Slot* next;
  };
  static inline Slot* free_ = nullptr;
};
}  // namespace

// The surface's own canvas: the whole client area, or the paint pass's clip.
class ControlSurface::Device : public CanvasDevice {
 public:
  explicit Device(ControlSurface& s) : s_(s) {}
  QImage* Image() override {
    if (s_.image_.isNull()) return nullptr;
    return s_.TargetFor(s_.painting_ ? s_.paint_bounds_ : s_.image_.rect());
  }
  TPoint Origin() override { return TPoint(-s_.scroll_.x(), -s_.scroll_.y()); }
  CanvasClip Clip() override {
    if (s_.painting_) return {s_.paint_bounds_, s_.paint_clip_.Rects()};
    return {s_.image_.rect(), {}};
  }
  QRect Extent() override { return s_.image_.rect(); }
  bool ShowImage(const QRect& area, const QImage& image, const QPoint& from) override {
    return ShowWithin(s_, Clip(), area, image, from);
  }
  void Changed(const TRect& r) override {
    s_.ShowChanged(QRect(r.Left, r.Top, r.Width(), r.Height()));
  }

 private:
  ControlSurface& s_;
};

ControlSurface::ControlSurface(TWinControl* owner, QWidget* parent)
    : QWidget(parent),
      owner_(owner),
      device_(std::make_unique<Device>(*this)),
      canvas_(std::make_unique<TCanvas>(device_.get())) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

ControlSurface::~ControlSurface() = default;

bool ShowWithin(ControlSurface& surface, const CanvasClip& clip, const QRect& area,
                const QImage& image, const QPoint& from) {
  if (!surface.HasImage() || clip.parts.size() > 1) return false;
  QRect c = clip.bounds & surface.ImageRect();
  if (clip.parts.size() == 1) c &= clip.parts[0];
  const QRect shown = area & c;
  if (shown.isEmpty()) return false;
  surface.ShowImage(shown, image, from + (shown.topLeft() - area.topLeft()));
  return true;
}

void ControlSurface::ShowImage(const QRect& area, const QImage& image, const QPoint& from) {
  // Images wholly under the new one go; those it covers in part are copied in.
  for (size_t i = shown_images_.size(); i-- > 0;) {
    const Shown& s = shown_images_[i];
    if (!s.area.intersects(area)) continue;
    if (!area.contains(s.area)) CopyIn(s);
    shown_images_.erase(shown_images_.begin() + std::ptrdiff_t(i));
  }
  shown_images_.push_back(Shown{area, image, from});
  ShowChanged(area);
}

void ControlSurface::TakeShownImages(const QRect& area) {
  for (size_t i = shown_images_.size(); i-- > 0;) {
    if (!shown_images_[i].area.intersects(area)) continue;
    CopyIn(shown_images_[i]);
    shown_images_.erase(shown_images_.begin() + std::ptrdiff_t(i));
  }
}

void ControlSurface::CopyIn(const Shown& s) {
  const QRect& a = s.area;
  for (int y = 0; y < a.height(); ++y)
    std::memcpy(
        reinterpret_cast<uint32_t*>(image_.scanLine(a.top() + y)) + a.left(),
        reinterpret_cast<const uint32_t*>(s.image.constScanLine(s.from.y() + y)) + s.from.x(),
        size_t(a.width()) * 4);
}

void ControlSurface::PaintRect(QPainter& p, const QRect& r, size_t next) const {
  for (; next < shown_images_.size(); ++next) {
    const Shown& s = shown_images_[next];
    const QRect c = r & s.area;
    if (c.isEmpty()) continue;
    p.drawImage(c, s.image, c.translated(s.from - s.area.topLeft()));
    // The rest of r: the bands above and below c, and beside it.
    const QRect parts[4] = {QRect(QPoint(r.left(), r.top()), QPoint(r.right(), c.top() - 1)),
                            QRect(QPoint(r.left(), c.bottom() + 1), QPoint(r.right(), r.bottom())),
                            QRect(QPoint(r.left(), c.top()), QPoint(c.left() - 1, c.bottom())),
                            QRect(QPoint(c.right() + 1, c.top()), QPoint(r.right(), c.bottom()))};
    for (const QRect& part : parts)
      if (part.isValid()) PaintRect(p, part, next + 1);
    return;
  }
  p.drawImage(r, image_, r);
}

void ControlSurface::SetClientSize(int width, int height) {
  // The image never outgrows the largest screen, whatever size was asked.
  width = std::clamp(width, 0, MaxWindowWidth());
  height = std::clamp(height, 0, MaxWindowHeight());
  if (width == image_.width() && height == image_.height()) return;
  TakeShownImages(image_.rect());
  QImage next;
  if (width > 0 && height > 0) {
    next = QImage(width, height, QImage::Format_RGB32);
    next.fill(ColorToQRgb(owner_->Color));
    const int w = std::min(width, image_.width()), h = std::min(height, image_.height());
    for (int y = 0; y < h; ++y)
      std::memcpy(next.scanLine(y), image_.constScanLine(y), size_t(w) * 4);
  }
  image_ = std::move(next);
  pending_.Clear();
  InvalidateAll();
}

void ControlSurface::ScrollTo(QPoint at) {
  if (at == scroll_) return;
  // What is shown moves as a whole: every pixel is painted again for the
  // new place, so the image never holds pixels of two scroll positions.
  TakeShownImages(image_.rect());
  scroll_ = at;
  pending_.Clear();
  InvalidateAll();
  FlushPending();
}

void ControlSurface::Invalidate(const QRect& r) {
  const QRect c = r.translated(-scroll_) & image_.rect();
  if (c.isEmpty()) return;
  pending_.Add(c);
  PostFlush();
}

void ControlSurface::PostFlush() {
  if (flush_posted_) return;
  flush_posted_ = true;
  QCoreApplication::postEvent(this, new FlushEvent);
}

void ControlSurface::FlushPending() {
  // A repaint asked for inside a paint pass waits for the next flush.
  if (painting_ || pending_.Empty()) return;
  paint_clip_ = pending_;
  pending_.Clear();
  PaintClipArea();
}

void ControlSurface::PaintClipArea() {
  paint_clip_.IntersectWith(image_.rect());
  if (paint_clip_.Empty()) return;
  paint_bounds_ = paint_clip_.Bounds();
  TakeShownImages(paint_bounds_);
  painting_ = true;
  const uint32_t background = ColorToQRgb(owner_->Color);
  for (const QRect& r : paint_clip_.Rects())
    for (int y = r.top(); y <= r.bottom(); ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(image_.scanLine(y));
      std::fill(row + r.left(), row + r.right() + 1, background);
    }
  try {
    owner_->PaintWindow(canvas_.get());
  } catch (...) {
    HandleHandlerException();
  }
  // By index: a paint handler may change the list.
  const auto& controls = owner_->Controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    auto* g = dynamic_cast<TGraphicControl*>(controls[i]);
    if (!g || !g->Visible || g->Width <= 0 || g->Height <= 0) continue;
    const QRect shown = QRect(g->Left, g->Top, g->Width, g->Height).translated(-scroll_);
    if (!paint_clip_.Intersects(shown)) continue;
    try {
      g->Paint();
    } catch (...) {
      HandleHandlerException();
    }
  }
  painting_ = false;
  paint_clip_.Clear();
  ShowChanged(paint_bounds_);
  paint_bounds_ = QRect();
}

void ControlSurface::ShowChanged(const QRect& r) {
  // Qt ignores updates of hidden widgets and paints a widget whole when it
  // is shown, so nothing needs remembering while hidden.
  if (r.isEmpty() || !isVisible() || !updatesEnabled() || shown_.contains(r)) return;
  shown_ |= r;
  update(shown_);
}

bool ControlSurface::event(QEvent* e) {
  if (e->type() == kFlushEvent) {
    flush_posted_ = false;
    FlushPending();
    return true;
  }
  return QWidget::event(e);
}

void ControlSurface::paintEvent(QPaintEvent* e) {
  // Qt paints everything asked for so far in this event.
  shown_ = QRect();
  if (!painting_) FlushPending();
  // Only the asked-for rectangles are copied, not their bounding rectangle.
  QPainter p(this);
  for (const QRect& r : e->region()) PaintRect(p, r, 0);
}

void ControlSurface::resizeEvent(QResizeEvent*) { SetClientSize(width(), height()); }

// --- Mouse -----------------------------------------------------------------

TControl* ControlSurface::ControlAt(const QPoint& p) const {
  const auto& controls = owner_->Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    auto* g = dynamic_cast<TGraphicControl*>(*it);
    if (!g || !g->Visible || !g->Enabled) continue;
    if (g->HitTest(p.x() - g->Left, p.y() - g->Top)) return g;
  }
  return nullptr;
}

TControl* ControlSurface::TargetAt(const QPoint& p) const {
  TControl* c = ControlAt(p);
  return c ? c : owner_;
}

TPoint ControlSurface::Local(TControl* c, const QPoint& p) const {
  if (c == owner_) return TPoint(p.x(), p.y());
  return TPoint(p.x() - c->Left, p.y() - c->Top);
}

void ControlSurface::ControlRemoved(TControl* c) {
  if (capture_ == c) capture_ = nullptr;
  if (click_target_ == c) click_target_ = nullptr;
  for (TControl*& d : dispatching_)
    if (d == c) d = nullptr;
}

void ControlSurface::UpdateCursor(TControl* hover) {
  TCursor c = hover->Cursor;
  if (c == crDefault && hover != owner_) c = owner_->Cursor;
  setCursor(CursorShapeOf(c));
}

namespace {
// Keeps a slot for the control being dispatched to; the surface clears it
// when the control goes away during a handler.
struct DispatchSlot {
  std::vector<TControl*>& stack;
  size_t index;
  DispatchSlot(std::vector<TControl*>& s, TControl* c) : stack(s), index(s.size()) {
    s.push_back(c);
  }
  ~DispatchSlot() { stack.resize(index); }
  TControl* get() const { return stack[index]; }
};
}  // namespace

void ControlSurface::mousePressEvent(QMouseEvent* e) {
  TMouseButton button;
  if (!MouseButtonOf(e->button(), button)) return;
  const QPoint p = e->position().toPoint() + scroll_;
  // A press with no other button held starts afresh: a capture left over
  // from a release that went elsewhere (a pop-up menu took it) is dropped.
  if ((e->buttons() & ~e->button()) == Qt::NoButton) SetCapture(nullptr);
  TControl* t = Captured() ? Captured() : TargetAt(p);
  SetCapture(t);
  if (button == mbLeft) click_target_ = t;
  const TPoint l = Local(t, p);
  DispatchSlot slot(dispatching_, t);
  t->MouseDown(button, ShiftStateFromQt(e->modifiers(), e->buttons()), l.x, l.y);
}

void ControlSurface::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint() + scroll_;
  if (e->buttons() == Qt::NoButton) SetCapture(nullptr);
  TControl* t = Captured() ? Captured() : TargetAt(p);
  if (!Captured()) UpdateCursor(t);
  const TPoint l = Local(t, p);
  DispatchSlot slot(dispatching_, t);
  t->MouseMove(ShiftStateFromQt(e->modifiers(), e->buttons()), l.x, l.y);
}

void ControlSurface::mouseReleaseEvent(QMouseEvent* e) {
  TMouseButton button;
  if (!MouseButtonOf(e->button(), button)) return;
  const QPoint p = e->position().toPoint() + scroll_;
  TControl* t = Captured() ? Captured() : TargetAt(p);
  if (e->buttons() == Qt::NoButton) SetCapture(nullptr);
  const TPoint l = Local(t, p);
  bool click = false;
  if (button == mbLeft) {
    click =
        click_target_ == t && l.x >= 0 && l.y >= 0 && l.x < t->ClientWidth && l.y < t->ClientHeight;
    click_target_ = nullptr;
  }
  DispatchSlot slot(dispatching_, t);
  if (click) t->Click();
  if (slot.get()) t->MouseUp(button, ShiftStateFromQt(e->modifiers(), e->buttons()), l.x, l.y);
}

void ControlSurface::mouseDoubleClickEvent(QMouseEvent* e) {
  TMouseButton button;
  if (!MouseButtonOf(e->button(), button)) return;
  const QPoint p = e->position().toPoint() + scroll_;
  TControl* t = Captured() ? Captured() : TargetAt(p);
  SetCapture(t);
  const TPoint l = Local(t, p);
  DispatchSlot slot(dispatching_, t);
  if (button == mbLeft) t->DblClick();
  if (slot.get())
    t->MouseDown(button, ShiftStateFromQt(e->modifiers(), e->buttons()) << ssDouble, l.x, l.y);
}

void ControlSurface::wheelEvent(QWheelEvent* e) {
  auto* form = dynamic_cast<TForm*>(owner_);
  const QPoint delta = e->angleDelta();
  if (form != nullptr &&
      form->WindowWheel(delta.x(), delta.y(), e->modifiers() & Qt::ShiftModifier))
    e->accept();
  else
    e->ignore();
}
