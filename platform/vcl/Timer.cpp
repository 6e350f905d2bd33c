#include "platform/vcl/Timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdint>

#include "platform/vcl/FormResource.h"

// The timer is a kernel timer whose descriptor the event loop watches. Arming
// and disarming it is one system call: a run that enables and disables its
// time-out timer every turn registers nothing with the event loop and
// allocates nothing.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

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

// Made on first arming, when the event loop exists.
bool TTimer::EnsureKernelTimer() {
  if (notifier_) return true;
  if (QCoreApplication::instance() == nullptr) return false;
  fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ < 0) return false;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Expired(); });
  return true;
}

// Any change starts the count again, as setting a timer anew does; setting
// the kernel timer also forgets an expiry not yet handled.
void TTimer::UpdateTimer() {
  const bool armed = enabled_ && interval_ > 0 && !Loading();
  if (!armed && !notifier_) return;
  if (!EnsureKernelTimer()) return;
  itimerspec period{};  // all zero: disarmed
  if (armed) {
    period.it_value.tv_sec = interval_ / 1000;
    period.it_value.tv_nsec = static_cast<long>(interval_ % 1000) * 1000000L;
    period.it_interval = period.it_value;
  }
  ::timerfd_settime(fd_, 0, &period, nullptr);
}

void TTimer::Expired() {
  std::uint64_t expiries = 0;
  if (::read(fd_, &expiries, sizeof expiries) != sizeof expiries || expiries == 0) return;
  Tick();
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
