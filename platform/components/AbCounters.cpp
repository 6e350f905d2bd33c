/*
 * Draws times as framed digits and wakes about once a second, when the shown second is due to
 * change. A one-shot timer fires Tick, which compares the subclass's ShownSeconds with the second
 * last noted, asks for a repaint if they differ and arms the timer again from UntilNextSecond. The
 * hour counter adds the stretch since its last start to a stored total; the clock reads the time
 * of day at each call.
 */
#include "platform/components/AbCounters.h"

#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/shell/clock.h"

// --- TAbTimeDisplay ---------------------------------------------------------------

TAbTimeDisplay::TAbTimeDisplay(TComponent* AOwner)
    : TGraphicControl(AOwner), timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
  SetParentColor(false);
  SetColor(clBlack);
  Font->Color = clLime;
  Font->Height = -16;
  Font->Style = TFontStyles{fsBold};
  SetBounds(0, 0, 120, 28);
}

TAbTimeDisplay::~TAbTimeDisplay() = default;

// Tick calls pure virtuals, so this must not run in the base constructor; TAbClock calls it from
// its own. Switching off still ticks once, to bring the display up to date without arming the
// timer again.
void TAbTimeDisplay::SetTicking(bool on) {
  ticking_ = on;
  if (!on) timer_->stop();
  Tick();
}

// The text is formatted only when it is painted, after its second changed.
void TAbTimeDisplay::Tick() {
  const long long seconds = ShownSeconds();
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    Invalidate();
  }
  if (ticking_)
    timer_->start(std::clamp(UntilNextSecond(), std::chrono::milliseconds(1),
                             std::chrono::milliseconds(1000)));
}

void TAbTimeDisplay::Paint() {
  const TRect r = GetClientRect();
  Canvas->Brush->Style = bsSolid;
  Canvas->Brush->Color = ColorToRGB(GetColor());
  Canvas->FillRect(r);
  Canvas->Brush->Color = ColorToRGB(clGray);
  Canvas->FrameRect(r);
  // Noting the painted second here keeps the next Tick from repainting it.
  shownSeconds_ = ShownSeconds();
  const std::string text = DisplayText();
  Canvas->Font->Assign(Font);
  Canvas->Brush->Style = bsClear;
  const int tw = Canvas->TextWidth(text), th = Canvas->TextHeight(text);
  Canvas->TextRect(r, (r.Width() - tw) / 2, (r.Height() - th) / 2, text);
  Canvas->Brush->Style = bsSolid;
}

// --- TAbOpHourCounter ------------------------------------------------------------------

TAbOpHourCounter::TAbOpHourCounter(TComponent* AOwner) : TAbTimeDisplay(AOwner) {}

void TAbOpHourCounter::SetCount(bool on) {
  // A second "on" must not reach the code below: it would move started_ and lose the stretch
  // already running.
  if (on == counting_) return;
  const TimePoint now = platform::clockService().now();
  if (on) {
    started_ = now;
  } else {
    base_ += now - started_;
  }
  counting_ = on;
  SetTicking(on);
}

void TAbOpHourCounter::SetTime(int Hours, int Minutes, int Seconds) {
  base_ = std::chrono::hours(Hours) + std::chrono::minutes(Minutes) + std::chrono::seconds(Seconds);
  // The new time replaces the running stretch too, so that stretch starts again from now.
  if (counting_) started_ = platform::clockService().now();
  Invalidate();
}

std::chrono::nanoseconds TAbOpHourCounter::Counted() const {
  std::chrono::nanoseconds total = base_;
  if (counting_) total += platform::clockService().now() - started_;
  return total;
}

long long TAbOpHourCounter::Seconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(Counted()).count();
}

std::chrono::milliseconds TAbOpHourCounter::UntilNextSecond() const {
  const std::chrono::nanoseconds total = Counted();
  if (total.count() < 0) return std::chrono::milliseconds(1000);
  const std::chrono::nanoseconds intoSecond = total % std::chrono::seconds(1);
  // Rounds up so the timer does not fire before the change: 2.3004 s counted leaves 699.6 ms,
  // which becomes 700. On a whole second the wait is the full 1000 ms.
  return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::seconds(1) - intoSecond);
}

// 3725 s gives "1:02:05". The sign is taken off first, so -5 s gives "-0:00:05" and not a minus in
// each part.
std::string TAbOpHourCounter::DisplayText() const {
  long long s = Seconds();
  const char* sign = s < 0 ? "-" : "";
  if (s < 0) s = -s;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld", sign, s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

// --- TAbClock -----------------------------------------------------------------------------

TAbClock::TAbClock(TComponent* AOwner) : TAbTimeDisplay(AOwner) { SetTicking(true); }

std::string TAbClock::DisplayText() const {
  return QTime::currentTime().toString("hh:mm:ss").toStdString();
}

// Falls from 86399 to 0 at midnight; Tick tests for a difference, not an increase, so it still
// repaints.
long long TAbClock::ShownSeconds() const {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

std::chrono::milliseconds TAbClock::UntilNextSecond() const {
  return std::chrono::milliseconds(1000 - QTime::currentTime().msecsSinceStartOfDay() % 1000);
}
