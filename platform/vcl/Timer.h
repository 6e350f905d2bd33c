// TTimer: fires OnTimer every Interval milliseconds while Enabled, only while
// events are pumped (the event loop or Application->ProcessMessages()).
// Precise timing (a kernel timer); a tick never re-enters its own handler.
#pragma once

#include <memory>

#include "platform/vcl/Classes.h"

class QSocketNotifier;

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  unsigned GetInterval() const { return interval_; }
  void SetInterval(unsigned v);
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool v);
  Property<&TTimer::GetInterval, &TTimer::SetInterval> Interval{this};
  Property<&TTimer::GetEnabled, &TTimer::SetEnabled> Enabled{this};

  TNotifyEvent OnTimer;

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  void Loaded() override;

 private:
  bool EnsureKernelTimer();
  void UpdateTimer();
  void Expired();
  void Tick();
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  unsigned interval_ = 1000;
  bool enabled_ = true;
  bool in_tick_ = false;
};
