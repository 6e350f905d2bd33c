#include "platform/components/AbCounters.h"

#include <QTime>
#include <QTimer>
#include <cstdio>

#include "platform/shell/clock.h"

// --- TAbTimeDisplay ---------------------------------------------------------------

TAbTimeDisplay::TAbTimeDisplay(TComponent* AOwner)
    : TGraphicControl(AOwner), timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(200);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
  SetParentColor(false);
  SetColor(clBlack);
  Font->Color = clLime;
  Font->Height = -16;
  Font->Style = TFontStyles{fsBold};
  SetBounds(0, 0, 120, 28);
}

TAbTimeDisplay::~TAbTimeDisplay() = default;

void TAbTimeDisplay::SetTicking(bool on) {
  if (on)
    timer_->start();
  else
    timer_->stop();
  Tick();
}

void TAbTimeDisplay::Tick() {
  const std::string text = DisplayText();
  if (text == shown_) return;
  shown_ = text;
  Invalidate();
}

void TAbTimeDisplay::Paint() {
  const TRect r = GetClientRect();
  Canvas->Brush->Style = bsSolid;
  Canvas->Brush->Color = ColorToRGB(GetColor());
  Canvas->FillRect(r);
  Canvas->Brush->Color = ColorToRGB(clGray);
  Canvas->FrameRect(r);
  shown_ = DisplayText();
  Canvas->Font->Assign(Font);
  Canvas->Brush->Style = bsClear;
  const int tw = Canvas->TextWidth(shown_), th = Canvas->TextHeight(shown_);
  Canvas->TextRect(r, (r.Width() - tw) / 2, (r.Height() - th) / 2, shown_);
  Canvas->Brush->Style = bsSolid;
}

// --- TAbOpHourCounter ------------------------------------------------------------------

TAbOpHourCounter::TAbOpHourCounter(TComponent* AOwner) : TAbTimeDisplay(AOwner) {}

void TAbOpHourCounter::SetCount(bool on) {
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
  if (counting_) started_ = platform::clockService().now();
  Invalidate();
}

long long TAbOpHourCounter::Seconds() const {
  std::chrono::nanoseconds total = base_;
  if (counting_) total += platform::clockService().now() - started_;
  return std::chrono::duration_cast<std::chrono::seconds>(total).count();
}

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
