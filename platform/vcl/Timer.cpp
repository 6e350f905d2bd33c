#include "platform/vcl/Timer.h"

#include <QTimer>

#include "platform/vcl/FormResource.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() { timer_->stop(); }

void TTimer::SetInterval(unsigned v) {
  if (v == interval_) return;
  interval_ = v;
  UpdateTimer();
}

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  UpdateTimer();
}

// Any change starts the count again, as setting a timer anew does.
void TTimer::UpdateTimer() {
  timer_->stop();
  if (enabled_ && interval_ > 0 && !Loading()) timer_->start(static_cast<int>(interval_));
}

void TTimer::Tick() {
  if (in_tick_ || !OnTimer) return;
  in_tick_ = true;
  FireEvent(OnTimer, this);
  in_tick_ = false;
}

bool TTimer::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Interval") {
    const long long i = r.Integer(v);
    if (i < 0) r.Fail("Interval must not be negative");
    Interval = static_cast<unsigned>(i);
  } else if (name == "Enabled") {
    Enabled = r.Boolean(v);
  } else if (name == "OnTimer") {
    OnTimer = r.Handler<TNotifyEvent>(v);
  } else {
    return TComponent::ReadProperty(name, v, r);
  }
  return true;
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}
