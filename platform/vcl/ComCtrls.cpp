/*
 * Wraps a Qt slider as a track bar and a pair of Qt tool buttons as an up-down control. Track bar
 * setters store their value and then call SyncWidget, which pushes the whole state to the slider;
 * moves by the user come back through valueChanged. The up-down keeps its position itself: a click
 * on either button steps it within the range and then fires OnClick. Both read their own
 * properties from form resources and pass other names to their base class.
 */
#include "platform/vcl/ComCtrls.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/FormResource.h"

// --- TTrackBar -------------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* AOwner) : TRangeControl(AOwner, 10) {
  auto* s = new QSlider(Qt::Horizontal);
  SetWidget(s);
  QObject::connect(s, &QSlider::valueChanged, [this](int value) { UserMoved(value); });
  SyncWidget();
  SetTabStop(true);
  SetBounds(0, 0, 150, 45);
}

void TTrackBar::SyncWidget() {
  auto* s = static_cast<QSlider*>(widget_);
  if (!s) return;
  // Without the block, setRange and setValue could emit valueChanged and reach UserMoved as if the
  // user had dragged the slider.
  const QSignalBlocker block(s);
  const bool vertical = orientation_ == trVertical;
  s->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  // A vertical track bar has its minimum at the top.
  s->setInvertedAppearance(vertical);
  // Keys and wheel are reversed along with the picture, so Page Up still moves the thumb up, here
  // toward the minimum.
  s->setInvertedControls(vertical);
  // The range must be set before the value, because the slider clamps to its current range: on a
  // new slider (0 to 99), position 150 would be cut to 99.
  s->setRange(GetMin(), GetMax());
  s->setValue(GetPosition());
  s->setSingleStep(line_size_);
  s->setPageStep(page_size_);
  s->setTickInterval(frequency_);
  if (tick_style_ == tsNone) {
    s->setTickPosition(QSlider::NoTicks);
  } else {
    // On a vertical slider Qt takes TicksAbove as left and TicksBelow as right, so the same
    // mapping serves both orientations.
    s->setTickPosition(tick_marks_ == tmBoth      ? QSlider::TicksBothSides
                       : tick_marks_ == tmTopLeft ? QSlider::TicksAbove
                                                  : QSlider::TicksBelow);
  }
}

void TTrackBar::SetOrientation(TTrackBarOrientation v) {
  // Needed for more than speed: setting the same orientation again would otherwise swap width and
  // height.
  if (v == orientation_) return;
  orientation_ = v;
  SyncWidget();
  // Turns the control by swapping its sides, so 150 x 45 becomes 45 x 150. During loading the
  // bounds are left as they are.
  if (!Loading()) SetBounds(GetLeft(), GetTop(), GetHeight(), GetWidth());
}

void TTrackBar::SetFrequency(int v) {
  // Zero and negative values become 1.
  frequency_ = std::max(1, v);
  SyncWidget();
}
void TTrackBar::SetTickStyle(TTickStyle v) {
  tick_style_ = v;
  SyncWidget();
}
void TTrackBar::SetTickMarks(TTickMark v) {
  tick_marks_ = v;
  SyncWidget();
}
void TTrackBar::SetLineSize(int v) {
  line_size_ = std::max(1, v);
  SyncWidget();
}
void TTrackBar::SetPageSize(int v) {
  page_size_ = std::max(1, v);
  SyncWidget();
}

bool TTrackBar::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Orientation")
    Orientation = r.Enum<TTrackBarOrientation>(
        v, {{"trHorizontal", trHorizontal}, {"trVertical", trVertical}});
  else if (name == "Frequency")
    Frequency = r.Int(v);
  else if (name == "TickStyle")
    TickStyle =
        r.Enum<TTickStyle>(v, {{"tsNone", tsNone}, {"tsAuto", tsAuto}, {"tsManual", tsManual}});
  else if (name == "TickMarks")
    TickMarks = r.Enum<TTickMark>(
        v, {{"tmBottomRight", tmBottomRight}, {"tmTopLeft", tmTopLeft}, {"tmBoth", tmBoth}});
  else if (name == "LineSize")
    LineSize = r.Int(v);
  else if (name == "PageSize")
    PageSize = r.Int(v);
  else
    return TRangeControl::ReadProperty(name, v, r);
  return true;
}

// --- TUpDown -----------------------------------------------------------------------

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  auto* box = new QWidget;
  auto* next = new QToolButton(box);
  auto* prev = new QToolButton(box);
  for (QToolButton* b : {next, prev}) {
    // A held button keeps emitting clicked, so ArrowClicked steps again and again.
    b->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
  }
  next_ = next;
  prev_ = prev;
  SetWidget(box);
  QObject::connect(next, &QToolButton::clicked, [this] { ArrowClicked(btNext); });
  QObject::connect(prev, &QToolButton::clicked, [this] { ArrowClicked(btPrev); });
  // Comes after SetWidget and the storing of both buttons, because SetOrientation sets no arrows
  // while there is no widget.
  SetOrientation(udVertical);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 16, 24);
}

// The buttons are children of the box and are destroyed with it, so widget_ decides whether the
// stored pointers may be handed out.
QAbstractButton* TUpDown::NextButton() const { return widget_ ? next_ : nullptr; }
QAbstractButton* TUpDown::PrevButton() const { return widget_ ? prev_ : nullptr; }

void TUpDown::ArrowClicked(TUDBtnType button) {
  // The limits are sorted so that a reversed range works too. With Min 10, Max 0 and Increment 2,
  // btNext gives a step of -2 and moves 5 to 3.
  const int lo = std::min<int>(min_, max_), hi = std::max<int>(min_, max_);
  // "Next" moves toward Max, whichever way the range runs.
  const int step = (button == btNext) == (max_ >= min_) ? increment_ : -increment_;
  int p = position_ + step;
  // Wrapping lands on the opposite end and drops any excess: in 0 to 10, stepping 3 from 9 gives
  // 12, which becomes 0 with wrap and 10 without.
  if (p > hi) p = wrap_ ? lo : hi;
  if (p < lo) p = wrap_ ? hi : lo;
  position_ = int16_t(p);
  // Fired after the position is stored, so the handler sees the new value.
  FireEvent(OnClick, this, button);
}

void TUpDown::SetOrientation(TUDOrientation v) {
  orientation_ = v;
  auto* next = static_cast<QToolButton*>(next_);
  auto* prev = static_cast<QToolButton*>(prev_);
  if (!widget_) return;
  next->setArrowType(v == udVertical ? Qt::UpArrow : Qt::RightArrow);
  prev->setArrowType(v == udVertical ? Qt::DownArrow : Qt::LeftArrow);
  LayoutArrows();
}

void TUpDown::BoundsChanged(const TRect& old) {
  TWinControl::BoundsChanged(old);
  LayoutArrows();
}

void TUpDown::LayoutArrows() {
  if (!widget_) return;
  const int w = GetWidth(), h = GetHeight();
  if (orientation_ == udVertical) {
    // The second button takes the remainder, so odd sizes leave no gap: a height of 25 splits into
    // 12 and 13.
    next_->setGeometry(0, 0, w, h / 2);
    prev_->setGeometry(0, h / 2, w, h - h / 2);
  } else {
    prev_->setGeometry(0, 0, w / 2, h);
    next_->setGeometry(w / 2, 0, w - w / 2, h);
  }
}

bool TUpDown::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (ReadRangeProperty(*this, name, v, r)) return true;
  // ArrowKeys and Thousands are parsed but their values are not kept; they still count as handled,
  // so the loader does not report them as unknown.
  if (name == "Increment")
    Increment = r.Int(v);
  else if (name == "Wrap")
    Wrap = r.Boolean(v);
  else if (name == "Orientation")
    Orientation =
        r.Enum<TUDOrientation>(v, {{"udHorizontal", udHorizontal}, {"udVertical", udVertical}});
  else if (name == "ArrowKeys" || name == "Thousands")
    r.Boolean(v);
  else if (name == "OnClick")
    OnClick = r.Handler<TUDClickEvent>(v);
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}
