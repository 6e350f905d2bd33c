// Time displays: the operating-hour counter (a stopwatch showing
// hours:minutes:seconds, counting while switched on) and the clock (the time
// of day). Both read time from the platform's clock service, so tests can
// move time on.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/vcl/Controls.h"

class QTimer;

// A display of digits on a dark face, shared by the two.
class TAbTimeDisplay : public TGraphicControl {
 public:
  explicit TAbTimeDisplay(TComponent* AOwner);
  ~TAbTimeDisplay() override;
  // The text shown now.
  virtual std::string DisplayText() const = 0;
  void Paint() override;

 protected:
  // The whole seconds the text shows now; the text changes only with them.
  virtual long long ShownSeconds() const = 0;
  // Real time until ShownSeconds() changes (1 to 1000 ms).
  virtual std::chrono::milliseconds UntilNextSecond() const = 0;
  // While on, repaints when the shown second changes, woken once a second
  // at the change.
  void SetTicking(bool on);

 private:
  void Tick();
  std::unique_ptr<QTimer> timer_;
  bool ticking_ = false;
  long long shownSeconds_ = -1;
};

class TAbOpHourCounter : public TAbTimeDisplay {
 public:
  explicit TAbOpHourCounter(TComponent* AOwner);

  // Counting on or off; switching off keeps the time counted so far.
  void SetCount(bool on);
  bool GetCount() const { return counting_; }
  // Sets the time shown (and counted on from, while counting).
  void SetTime(int Hours, int Minutes, int Seconds);
  // Whole seconds counted.
  long long Seconds() const;
  // "h:mm:ss", hours without a limit.
  std::string DisplayText() const override;

 protected:
  long long ShownSeconds() const override { return Seconds(); }
  std::chrono::milliseconds UntilNextSecond() const override;

 private:
  std::chrono::nanoseconds Counted() const;
  using TimePoint = std::chrono::steady_clock::time_point;
  std::chrono::nanoseconds base_{0};
  TimePoint started_{};
  bool counting_ = false;
};

class TAbClock : public TAbTimeDisplay {
 public:
  explicit TAbClock(TComponent* AOwner);
  // "hh:mm:ss" of the time of day.
  std::string DisplayText() const override;

 protected:
  long long ShownSeconds() const override;
  std::chrono::milliseconds UntilNextSecond() const override;
};
