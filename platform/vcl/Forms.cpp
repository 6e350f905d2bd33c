#include "platform/vcl/Forms.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>

#include "platform/shell/wake_up.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ModalLoops.h"
#include "platform/vcl/ScreenLimits.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Surface.h"

TApplication* Application = new TApplication();
TScreen* Screen = new TScreen();

FormFrame FrameOf(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return {0, 0};
    case bsSingle:
      return {3, 19};
    case bsDialog:
      return {3, 19};
    case bsToolWindow:
      return {3, 16};
    case bsSizeToolWin:
      return {4, 16};
    case bsSizeable:
    default:
      return {4, 19};
  }
}

// The top-level window of a form: the menu bar (if any) above the client
// surface, the scroll bars (when shown) right of and below it.
// Window-manager moves, resizes and close requests go to the form.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {
    setAttribute(Qt::WA_QuitOnClose, false);
  }
  void Layout() {
    const int menu = form_->MenuHeight();
    const int right = form_->vert_scroll_.shown_ ? kScrollBarSize : 0;
    const int below = form_->horz_scroll_.shown_ ? kScrollBarSize : 0;
    const int w = std::max(0, width() - right);
    const int h = std::max(0, height() - menu - below);
    if (form_->menu_bar_) form_->menu_bar_->setGeometry(0, 0, width(), menu);
    if (ControlSurface* s = form_->Surface()) {
      s->setGeometry(0, menu, w, h);
      s->SetClientSize(w, h);
    }
    if (QScrollBar* bar = form_->horz_scroll_.bar_) {
      bar->setGeometry(0, menu + h, w, below);
      bar->setVisible(below > 0);
    }
    if (QScrollBar* bar = form_->vert_scroll_.bar_) {
      bar->setGeometry(w, menu, right, h);
      bar->setVisible(right > 0);
    }
    if (QWidget* corner = form_->scroll_corner_) {
      corner->setGeometry(w, menu + h, right, below);
      corner->setVisible(right > 0 && below > 0);
    }
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    form_->WindowCloseRequested();
  }
  void moveEvent(QMoveEvent*) override {
    if (!form_->setting_geometry_) form_->WindowMoved(geometry().x(), geometry().y());
  }
  void resizeEvent(QResizeEvent*) override {
    Layout();
    if (!form_->setting_geometry_) form_->WindowResized(width(), height());
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange) form_->WindowActivated(isActiveWindow());
    QWidget::changeEvent(e);
  }

 private:
  TForm* form_;
};

// --- TForm ------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), window_(new FormWindow(this)) {
  auto* surface = new ControlSurface(this, window_);
  AdoptSurface(surface, window_);
  for (TControlScrollBar* s : {&horz_scroll_, &vert_scroll_}) {
    s->bar_ = new QScrollBar(s->horizontal_ ? Qt::Horizontal : Qt::Vertical, window_);
    s->bar_->setSingleStep(kScrollStep);
    s->bar_->setFocusPolicy(Qt::NoFocus);
    s->bar_->hide();
    QObject::connect(s->bar_, &QScrollBar::valueChanged, window_,
                     [this, s](int value) { ScrollBarMoved(*s, value); });
    // While its thumb is held the bar keeps its range; letting go may end
    // a reach that only the view gave.
    QObject::connect(s->bar_, &QScrollBar::sliderReleased, window_, [this] { AdjustScrollBars(); });
  }
  scroll_corner_ = new QWidget(window_);
  scroll_corner_->setAutoFillBackground(true);
  scroll_corner_->hide();
  visible_ = false;
  parent_color_ = false;
  color_ = clBtnFace;
  ApplyWindowFlags();
  SetBounds(0, 0, 320, 240);
}

void TForm::BeforeDestruction() {
  if (destroy_notified_) return;
  destroy_notified_ = true;
  FireEvent(OnDestroy, this);
}

TForm::~TForm() {
  // Owned components (menus, timers, controls) go while this is still a
  // form, so they can detach themselves from it.
  DestroyComponents();
  if (menu_bar_) {
    menu_bar_->hide();
    menu_bar_->setParent(nullptr);
  }
}

void TForm::AfterConstruction() {
  if (created_) return;
  created_ = true;
  FireEvent(OnCreate, this);
  if (visible_from_resource_) SetVisible(true);
}

QWidget* TForm::Window() const { return window_; }

int TForm::MenuHeight() const { return menu_bar_ ? kMenuBarHeight : 0; }

int TForm::GetLeft() const { return left_; }
int TForm::GetTop() const { return top_; }

int TForm::FrameClientWidth() const {
  return std::max(0, width_ - 2 * FrameOf(border_style_).border);
}

int TForm::FrameClientHeight() const {
  const FormFrame f = FrameOf(border_style_);
  return std::max(0, height_ - f.caption - 2 * f.border - MenuHeight());
}

int TForm::GetClientWidth() const {
  return std::max(0, FrameClientWidth() - (vert_scroll_.shown_ ? kScrollBarSize : 0));
}

int TForm::GetClientHeight() const {
  return std::max(0, FrameClientHeight() - (horz_scroll_.shown_ ? kScrollBarSize : 0));
}

TPoint TForm::ClientOrigin() const {
  const FormFrame f = FrameOf(border_style_);
  return TPoint(f.border, f.caption + f.border + MenuHeight());
}

QWidget* TForm::ClientWidget() const { return Surface(); }

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // No window grows beyond what the largest screen could show.
  AWidth = std::clamp(AWidth, 0, MaxWindowWidth());
  AHeight = std::clamp(AHeight, 0, MaxWindowHeight());
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  const TRect old = GetBoundsRect();
  const int oldClientW = GetClientWidth(), oldClientH = GetClientHeight();
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  ApplyGeometry();
  BoundsChanged(old);
  if ((GetClientWidth() != oldClientW || GetClientHeight() != oldClientH) && !Loading()) {
    Realign();
    FireEvent(OnResize, this);
    AdjustScrollBars();
  }
}

void TForm::BoundsChanged(const TRect&) {}

void TForm::ApplyGeometry() {
  const FormFrame f = FrameOf(border_style_);
  const int w = std::max(0, width_ - 2 * f.border);
  const int h = std::max(0, height_ - f.caption - 2 * f.border);
  setting_geometry_ = true;
  const bool fixed = border_style_ == bsSingle || border_style_ == bsDialog ||
                     border_style_ == bsToolWindow || border_style_ == bsNone;
  if (fixed) {
    window_->setFixedSize(w, h);
  } else {
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  window_->setGeometry(left_ + f.border, top_ + f.caption + f.border, w, h);
  window_->Layout();
  setting_geometry_ = false;
}

void TForm::WindowMoved(int x, int y) {
  const FormFrame f = FrameOf(border_style_);
  left_ = x - f.border;
  top_ = y - f.caption - f.border;
}

void TForm::WindowResized(int clientWidth, int clientHeight) {
  const FormFrame f = FrameOf(border_style_);
  const int w = clientWidth + 2 * f.border, h = clientHeight + f.caption + 2 * f.border;
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  if (!Loading()) {
    Realign();
    FireEvent(OnResize, this);
    AdjustScrollBars();
  }
}

void TForm::WindowActivated(bool active) {
  if (active)
    FireEvent(OnActivate, this);
  else
    FireEvent(OnDeactivate, this);
}

void TForm::WindowCloseRequested() { Close(); }

// --- Scrolling ----------------------------------------------------------------

void TControlScrollBar::SetPosition(int v) {
  const int view = horizontal_ ? form_.GetClientWidth() : form_.GetClientHeight();
  v = std::clamp(v, start_, std::max(start_, range_ - view));
  if (v == position_) return;
  position_ = v;
  form_.ScrollToPositions();
  if (bar_ && !bar_->isSliderDown()) form_.AdjustScrollBars();
}

void TForm::ScrollBarMoved(TControlScrollBar& bar, int value) {
  if (!syncing_scroll_bars_) bar.SetPosition(value);
}

void TForm::ScrollToPositions() {
  ControlSurface* s = Surface();
  if (s == nullptr) return;
  s->ScrollTo(QPoint(horz_scroll_.position_, vert_scroll_.position_));
  for (TControl* c : Controls())
    if (auto* w = dynamic_cast<TWinControl*>(c)) PlaceChildWidget(w);
  syncing_scroll_bars_ = true;
  horz_scroll_.bar_->setValue(horz_scroll_.position_);
  vert_scroll_.bar_->setValue(vert_scroll_.position_);
  syncing_scroll_bars_ = false;
}

bool TForm::WindowWheel(int deltaX, int deltaY, bool shift) {
  // A vertical wheel turned with Shift held scrolls sideways.
  if (shift && deltaX == 0) std::swap(deltaX, deltaY);
  // One notch (120) scrolls as many steps as the desktop's wheel setting
  // asks for lines; finer wheels add up until they reach a pixel.
  const int perNotch = QApplication::wheelScrollLines() * kScrollStep;
  auto scroll = [&](TControlScrollBar& bar, int delta, int& rest) {
    if (delta == 0 || !bar.shown_) return false;
    const long long turned = static_cast<long long>(delta) * perNotch + rest;
    const long long pixels = turned / 120;
    rest = static_cast<int>(turned % 120);
    const long long to = std::clamp(bar.position_ - pixels, static_cast<long long>(INT_MIN),
                                    static_cast<long long>(INT_MAX));
    bar.SetPosition(static_cast<int>(to));
    return true;
  };
  const bool sideways = scroll(horz_scroll_, deltaX, wheel_rest_x_);
  const bool down = scroll(vert_scroll_, deltaY, wheel_rest_y_);
  return sideways || down;
}

void TForm::ControlPlaceChanged(TControl* c) {
  // Aligned controls fill what the others span; they reach nothing.
  if (c == nullptr || c->GetAlign() == alNone) ScheduleScrollBars();
}

namespace {
// How far the controls that keep their own place reach: left and up to the
// least Left and Top where one lies before 0 (else 0), right and down to the
// farthest edge; far enough for every place a stored design can hold, and
// no sum of a place and a size can overflow.
// A form that does not scroll (AutoScroll = False) reaches nothing.
TRect ReachOf(const TWinControl& form, bool autoScroll) {
  if (!autoScroll) return TRect(0, 0, 0, 0);
  long long left = 0, top = 0, right = 0, bottom = 0;
  for (const TControl* c : form.Controls()) {
    if (!c->GetVisible() || c->GetAlign() != alNone) continue;
    left = std::min(left, static_cast<long long>(c->GetLeft()));
    top = std::min(top, static_cast<long long>(c->GetTop()));
    right = std::max(right, static_cast<long long>(c->GetLeft()) + c->GetWidth());
    bottom = std::max(bottom, static_cast<long long>(c->GetTop()) + c->GetHeight());
  }
  auto limit = [](long long v) {
    constexpr long long kMaxReach = INT_MAX / 4;
    return static_cast<int>(std::clamp(v, -kMaxReach, kMaxReach));
  };
  return TRect(limit(left), limit(top), limit(right), limit(bottom));
}
// How far the client area reaches on one axis: as far as the controls, and
// always over the view from 0 (the usual view); as far as the edges of the
// view where they lie farther out, so that what is in view stays in view (a
// control moved back in or a window made larger leaves the view where it is
// until the user scrolls).
struct Extent {
  int start, end;
};
Extent ExtentOf(int reachStart, int reachEnd, int position, int view) {
  return {std::min(reachStart, position), std::max(reachEnd, std::max(position, 0) + view)};
}
}  // namespace

TRect TForm::AlignClientRect() const {
  const TRect reach = ReachOf(*this, auto_scroll_);
  const Extent x = ExtentOf(reach.Left, reach.Right, horz_scroll_.position_, GetClientWidth());
  const Extent y = ExtentOf(reach.Top, reach.Bottom, vert_scroll_.position_, GetClientHeight());
  return TRect(x.start, y.start, x.end, y.end);
}

void TForm::ScheduleScrollBars() {
  if (scroll_scheduled_ || Loading()) return;
  scroll_scheduled_ = true;
  // Run from the event loop: a control moves inside handlers (and while
  // the form is destroyed), where realigning and resize events must wait.
  // A queued call to the window is dropped with it.
  QMetaObject::invokeMethod(
      window_,
      [this] {
        scroll_scheduled_ = false;
        AdjustScrollBars();
      },
      Qt::QueuedConnection);
}

void TForm::AdjustScrollBars() {
  if (Loading()) return;
  if (adjusting_scroll_) {
    adjust_scroll_again_ = true;
    return;
  }
  adjusting_scroll_ = true;
  // A resize handler that moves controls asks again; one that keeps
  // fighting its scroll bars is given up on after a few passes.
  constexpr int kMaxPasses = 4;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    adjust_scroll_again_ = false;
    AdjustScrollBarsOnce();
    if (!adjust_scroll_again_) break;
  }
  adjusting_scroll_ = false;
}

void TForm::AdjustScrollBarsOnce() {
  const TRect reach = ReachOf(*this, auto_scroll_);
  const int frameW = FrameClientWidth(), frameH = FrameClientHeight();
  const int posX = horz_scroll_.position_, posY = vert_scroll_.position_;
  // Each bar takes room from the other's side, so each may make the other
  // needed: settle both.
  bool barX = false, barY = false;
  for (int i = 0; i < 2; ++i) {
    barX = reach.Left < 0 || reach.Right > frameW - (barY ? kScrollBarSize : 0) || posX != 0;
    barY = reach.Top < 0 || reach.Bottom > frameH - (barX ? kScrollBarSize : 0) || posY != 0;
  }
  const int oldClientW = GetClientWidth(), oldClientH = GetClientHeight();
  const bool barsChanged = barX != horz_scroll_.shown_ || barY != vert_scroll_.shown_;
  horz_scroll_.shown_ = barX;
  vert_scroll_.shown_ = barY;
  const int viewW = GetClientWidth(), viewH = GetClientHeight();
  const Extent x = ExtentOf(reach.Left, reach.Right, posX, viewW);
  const Extent y = ExtentOf(reach.Top, reach.Bottom, posY, viewH);
  const bool rangeChanged = x.start != horz_scroll_.start_ || x.end != horz_scroll_.range_ ||
                            y.start != vert_scroll_.start_ || y.end != vert_scroll_.range_;
  horz_scroll_.start_ = x.start;
  horz_scroll_.range_ = x.end;
  vert_scroll_.start_ = y.start;
  vert_scroll_.range_ = y.end;
  syncing_scroll_bars_ = true;
  for (auto [bar, view] : {std::pair{&horz_scroll_, viewW}, std::pair{&vert_scroll_, viewH}}) {
    bar->bar_->setRange(bar->start_, std::max(bar->start_, bar->range_ - view));
    bar->bar_->setPageStep(std::max(1, view));
    bar->bar_->setValue(bar->position_);
  }
  syncing_scroll_bars_ = false;
  if (barsChanged) window_->Layout();
  if (GetClientWidth() != oldClientW || GetClientHeight() != oldClientH) {
    Realign();
    FireEvent(OnResize, this);
  } else if (rangeChanged) {
    Realign();
  }
}

void TForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window;
  switch (border_style_) {
    case bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case bsDialog:
      flags = Qt::Dialog;
      break;
    case bsToolWindow:
    case bsSizeToolWin:
      flags = Qt::Tool;
      break;
    default:
      break;
  }
  if (border_style_ != bsNone) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (border_icons_.Contains(biSystemMenu))
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border_icons_.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (border_icons_.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (form_style_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  const bool shown = window_->isVisible();
  window_->setWindowFlags(flags);
  if (shown) window_->show();
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == border_style_) return;
  // The outer size stays; the client area follows the new frame.
  border_style_ = v;
  ApplyWindowFlags();
  ApplyGeometry();
}

void TForm::SetBorderIcons(TBorderIcons v) {
  border_icons_ = v;
  ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle v) {
  form_style_ = v;
  ApplyWindowFlags();
}

TWindowState TForm::GetWindowState() const {
  if (window_->isMinimized()) return wsMinimized;
  if (window_->isMaximized()) return wsMaximized;
  return window_state_;
}

void TForm::SetWindowState(TWindowState v) {
  window_state_ = v;
  if (!visible_) return;
  switch (v) {
    case wsMinimized:
      window_->showMinimized();
      break;
    case wsMaximized:
      window_->showMaximized();
      break;
    default:
      window_->showNormal();
      break;
  }
}

void TForm::SetMenu(TComponent* m) {
  menu_ = m;
  // While loading, the menu attaches itself once everything is read.
  if (auto* mm = dynamic_cast<TMainMenu*>(m); mm && !Loading()) mm->AttachTo(this);
}

void TForm::SetMenuBarWidget(QWidget* bar) {
  if (bar == menu_bar_) return;
  // The client area keeps its size; the window grows by the bar.
  const int clientH = FrameClientHeight();
  if (menu_bar_) {
    menu_bar_->hide();
    menu_bar_->setParent(nullptr);
  }
  menu_bar_ = bar;
  if (bar) {
    bar->setParent(window_);
    QObject::connect(bar, &QObject::destroyed, window_, [this, bar] {
      if (menu_bar_ == bar) menu_bar_ = nullptr;
      window_->Layout();
    });
    bar->setFixedHeight(kMenuBarHeight);
    bar->show();
  }
  const FormFrame f = FrameOf(border_style_);
  height_ = clientH + f.caption + 2 * f.border + MenuHeight();
  ApplyGeometry();
}

void TForm::SetText(const AnsiString& v) {
  TWinControl::SetText(v);
  window_->setWindowTitle(QString::fromStdString(v));
}

void TForm::PlaceByPosition() {
  if (position_ == poDesigned || position_ == poDefault || position_ == poDefaultPosOnly ||
      position_ == poDefaultSizeOnly)
    return;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  int x = area.x() + (area.width() - width_) / 2;
  int y = area.y() + (area.height() - height_) / 2;
  if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
    TForm* ref = position_ == poOwnerFormCenter ? dynamic_cast<TForm*>(GetOwner()) : nullptr;
    if (!ref && Application) ref = Application->MainForm;
    if (ref && ref != this) {
      x = ref->left_ + (ref->width_ - width_) / 2;
      y = ref->top_ + (ref->height_ - height_) / 2;
    }
  }
  // Centred once, on the first show; later shows keep the place.
  position_ = poDesigned;
  SetBounds(x, y, width_, height_);
}

void TForm::SetVisible(bool v) {
  if (Loading()) {
    visible_from_resource_ = v;
    return;
  }
  if (v == visible_) return;
  visible_ = v;
  if (v) {
    if (!size_announced_) {
      size_announced_ = true;
      AnnounceFirstSize();
      if (!visible_) return;  // a resize handler hid it again
    }
    FireEvent(OnShow, this);
    if (!visible_) return;  // the show handler hid it again
    PlaceByPosition();
    window_->show();
    if (window_state_ == wsMinimized)
      window_->showMinimized();
    else if (window_state_ == wsMaximized)
      window_->showMaximized();
    // A window coming up is painted whole.
    if (ControlSurface* s = Surface()) s->InvalidateAll();
  } else {
    FireEvent(OnHide, this);
    if (visible_) return;
    window_->hide();
  }
}

namespace {
// Each visible windowed control under parent, a parent before its children.
void AnnounceSizeBelow(TWinControl& parent) {
  for (TControl* c : std::vector<TControl*>(parent.Controls())) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (w == nullptr || !w->GetVisible()) continue;
    FireEvent(w->OnResize, w);
    AnnounceSizeBelow(*w);
  }
}
}  // namespace

void TForm::AnnounceFirstSize() {
  // Created hidden and loaded without resize events, the controls learn
  // their size when the window first comes up; the window's own handler runs
  // last, so it sees its controls as their handlers left them.
  AnnounceSizeBelow(*this);
  FireEvent(OnResize, this);
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::BringToFront() {
  if (!visible_) return;
  window_->raise();
  window_->activateWindow();
}

void TForm::Close() {
  TCloseAction action = caHide;
  FireEvent(OnClose, this, action);
  if (action == caNone) return;
  if (Application && Application->MainForm == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      // Freed once the handler that closed it has returned.
      QTimer::singleShot(0, window_, [this] {
        BeforeDestruction();
        delete this;
      });
      break;
    default:
      break;
  }
}

TBitmap* TForm::GetFormImage() {
  ControlSurface* s = Surface();
  auto* bitmap = new TBitmap;
  if (!s || s->Image().isNull()) return bitmap;
  // Bring every surface up to date, then take the client area with the
  // windowed controls on it.
  std::vector<TWinControl*> todo{this};
  while (!todo.empty()) {
    TWinControl* w = todo.back();
    todo.pop_back();
    if (ControlSurface* cs = w->Surface()) cs->FlushPending();
    w->CatchUpWidget();
    for (TControl* c : w->Controls())
      if (auto* wc = dynamic_cast<TWinControl*>(c)) todo.push_back(wc);
  }
  bitmap->SetImage(s->grab().toImage());
  return bitmap;
}

void TForm::ChangeScale(int M, int D) {
  if (M == D) return;
  const bool was = realigning_;
  realigning_ = true;
  for (TControl* c : std::vector<TControl*>(Controls())) c->ChangeScale(M, D);
  realigning_ = was;
  const long long w = FrameClientWidth(), h = FrameClientHeight();
  auto scale = [&](long long v) {
    const long long p = v * M;
    return static_cast<int>((p + (p >= 0 ? D / 2 : -D / 2)) / D);
  };
  const FormFrame f = FrameOf(border_style_);
  SetBounds(left_, top_, scale(w) + 2 * f.border,
            scale(h) + f.caption + 2 * f.border + MenuHeight());
  Realign();
}

void TForm::PaintWindow(TCanvas* canvas) { FireEvent(OnPaint, this); }

void TForm::ColorChanged() { TWinControl::ColorChanged(); }

const std::any* TForm::FindHandler(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

void TForm::LoadFormResource(const std::string& className) {
  ReadComponentResource(this, className);
  for (const FieldBinding& f : fields_) {
    TComponent* c = FindComponent(f.name);
    if (!c) throw EResourceError(className + ": no component named '" + f.name + "'");
    if (!f.assign(c))
      throw EResourceError(className + ": component '" + f.name + "' is not of the bound class");
  }
}

bool TForm::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "BorderStyle") {
    BorderStyle = r.Enum<TFormBorderStyle>(v, {{"bsNone", bsNone},
                                               {"bsSingle", bsSingle},
                                               {"bsSizeable", bsSizeable},
                                               {"bsDialog", bsDialog},
                                               {"bsToolWindow", bsToolWindow},
                                               {"bsSizeToolWin", bsSizeToolWin}});
  } else if (name == "BorderIcons") {
    BorderIcons = r.EnumSet<TBorderIcon>(v, {{"biSystemMenu", biSystemMenu},
                                             {"biMinimize", biMinimize},
                                             {"biMaximize", biMaximize},
                                             {"biHelp", biHelp}});
  } else if (name == "Position") {
    Position = r.Enum<TPosition>(v, {{"poDesigned", poDesigned},
                                     {"poDefault", poDefault},
                                     {"poDefaultPosOnly", poDefaultPosOnly},
                                     {"poDefaultSizeOnly", poDefaultSizeOnly},
                                     {"poScreenCenter", poScreenCenter},
                                     {"poDesktopCenter", poDesktopCenter},
                                     {"poMainFormCenter", poMainFormCenter},
                                     {"poOwnerFormCenter", poOwnerFormCenter}});
  } else if (name == "FormStyle") {
    FormStyle = r.Enum<TFormStyle>(v, {{"fsNormal", fsNormal},
                                       {"fsStayOnTop", fsStayOnTop},
                                       {"fsMDIChild", fsMDIChild},
                                       {"fsMDIForm", fsMDIForm}});
  } else if (name == "WindowState") {
    WindowState = r.Enum<TWindowState>(
        v, {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}});
  } else if (name == "KeyPreview") {
    KeyPreview = r.Boolean(v);
  } else if (name == "Menu") {
    r.Reference<TComponent>(v, [this](TComponent* c) { SetMenu(c); });
  } else if (name == "OnCreate") {
    OnCreate = r.Handler<TNotifyEvent>(v);
  } else if (name == "OnShow") {
    OnShow = r.Handler<TNotifyEvent>(v);
  } else if (name == "OnHide") {
    OnHide = r.Handler<TNotifyEvent>(v);
  } else if (name == "OnClose") {
    OnClose = r.Handler<TCloseEvent>(v);
  } else if (name == "OnDestroy") {
    OnDestroy = r.Handler<TNotifyEvent>(v);
  } else if (name == "OnPaint") {
    OnPaint = r.Handler<TNotifyEvent>(v);
  } else if (name == "OnActivate") {
    OnActivate = r.Handler<TNotifyEvent>(v);
  } else if (name == "OnDeactivate") {
    OnDeactivate = r.Handler<TNotifyEvent>(v);
  } else if (name == "PixelsPerInch" || name == "TextHeight") {
    r.Int(v);  // the layout is in pixels at 96 per inch already
  } else if (name == "AutoScroll") {
    auto_scroll_ = r.Boolean(v);
  } else if (name == "Scaled" || name == "OldCreateOrder") {
    r.Boolean(v);
  } else {
    return TWinControl::ReadProperty(name, v, r);
  }
  return true;
}

void TForm::Loaded() {
  TWinControl::Loaded();
  ApplyGeometry();
  // Not yet: the derived form binds its fields after its resource is read,
  // and a resize handler may use them.
  ScheduleScrollBars();
}

// --- TApplication -------------------------------------------------------------

namespace {

// The thread that runs the program's event loop, for wake-ups sent from the
// sound devices' threads to a wait on its queue (WaitAndProcessMessages).
std::atomic<QThread*> programThread{nullptr};

void WakeProgramThread() {
  if (QThread* thread = programThread.load()) {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread))
      dispatcher->wakeUp();
  }
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  platform::setProgramWakeUp(nullptr);
  programThread = nullptr;
}

void TApplication::Initialize() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char arg0[] = "varelium";
    static char* argv[] = {arg0, nullptr};
    new QApplication(argc, argv);
  }
  QApplication::setQuitOnLastWindowClosed(false);
  programThread = QCoreApplication::instance()->thread();
  platform::setProgramWakeUp(WakeProgramThread);
}

void TApplication::FormCreated(TForm* form) {
  form->AfterConstruction();
  if (!main_form_) main_form_ = form;
}

void TApplication::Run() {
  QApplication::setQuitOnLastWindowClosed(false);
  if (main_form_ && ShowMainForm && !main_form_->Visible) main_form_->Visible = true;
  while (!terminated_) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Terminate() {
  terminated_ = true;
  // Nothing at exit waits for an answer.
  LeaveModalLoops();
  if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void TApplication::HandleException(TObject*) {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException(Exception(""));
  }
}

void TApplication::ShowException(const std::exception& E) {
  try {
    if (OnException) {
      OnException(this, E);
      return;
    }
    std::string text = E.what();
    // Messages read as sentences.
    if (!text.empty() && text.back() != '.') text += '.';
    Service<MessageBoxService>::Get().Show(text, Title, MB_OK | MB_ICONSTOP);
  } catch (const std::exception& inner) {
    std::fprintf(stderr, "varelium: exception while showing an exception: %s\n", inner.what());
  } catch (...) {
    std::fprintf(stderr, "varelium: exception while showing an exception\n");
  }
}

void TApplication::BringToFront() {
  for (TComponent* c : OwnedComponents())
    if (auto* f = dynamic_cast<TForm*>(c); f && f->Visible) f->BringToFront();
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags) {
  // A box without a caption of its own carries the program's title.
  return Service<MessageBoxService>::Get().Show(Text, Caption.empty() ? Title : Caption, Flags);
}

// --- TScreen ------------------------------------------------------------------

int TScreen::GetWidth() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int TScreen::GetHeight() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

void ResetApplication() {
  ForgetProgramEnding();
  std::vector<TApplication::FormReference> references;
  if (Application != nullptr) references = std::move(Application->references_);
  delete Application;
  for (const TApplication::FormReference& form : references) form.Clear(form.Reference);
  Application = new TApplication();
}
