// A main window stand-in for the engine's tests: records what the run and
// the data-file panel ask of the window, runs a 350 ms time-out timer on the
// platform clock while it is enabled, and calls a test's hook at every pump
// of the message queue. A test installs it with InstallProgramWindows.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/ProgramWindows.h"
#include "engine/RunLoop.h"
#include "model/BlockIds.h"
#include "platform/shell/clock.h"
#include "tests/support/stage_call_log.h"

class FakeRunHost : public QuietProgramWindows {
 public:
  struct Box {
    std::string Text;
    std::string Caption;
  };

  std::vector<std::string> StatusLines;
  std::vector<Box> Boxes;
  bool TimerEnabled = false;
  bool Led = false;
  std::vector<bool> LedHistory;
  int Pumps = 0;
  bool UdpActive = false;
  std::array<bool, kBlockCount + 1> OnCanvas{};
  std::array<bool, kBlockCount + 1> WindowShown{};
  // The Reward and Suppress settings windows, and the gate meters they were
  // shown.
  std::array<bool, 2> GateWindowShown{};
  std::vector<std::pair<GateMeter, MeterReading>> GateMeters;
  // The data-file panel.
  DataFileMode Mode = DataFileMode::Stop;
  bool Counting = false;
  int Zeroed = 0;
  // The feed rows handed over when the host is installed.
  std::span<const FeedRow> Feeds;
  // Called at every pump, after the timer had its chance to fire.
  std::function<void(FakeRunHost&)> OnPump;

  void AddStatusLine(const char* text) override { StatusLines.emplace_back(text); }
  // The timer and the LED also go into the run's call log, so tests see
  // them in order with the stages.
  void SetTimeOutTimerEnabled(bool enabled) override {
    RecordStage(enabled ? "TimeOutTimer on" : "TimeOutTimer off");
    if (enabled && !TimerEnabled) timerStart_ = platform::clockService().now();
    TimerEnabled = enabled;
  }
  void SetTcpUdpLed(bool on) override {
    RecordStage(on ? "TCP_UDP_LED on" : "TCP_UDP_LED off");
    Led = on;
    LedHistory.push_back(on);
  }
  void ProcessMessages() override {
    ++Pumps;
    if (TimerEnabled &&
        platform::clockService().now() - timerStart_ >= std::chrono::milliseconds(350)) {
      CaptureWaitTimedOut();
    }
    if (OnPump) OnPump(*this);
  }
  void ShowMessageBox(const char* text, const char* caption) override {
    Boxes.push_back({text, caption});
  }
  bool BlockOnCanvas(BlockId block) override { return OnCanvas.at(static_cast<int>(block)); }
  bool BlockWindowVisible(BlockId block) override {
    return WindowShown.at(static_cast<int>(block));
  }
  bool UdpPortActive() override { return UdpActive; }
  bool GateWindowVisible(GateWindow window) override {
    return GateWindowShown.at(static_cast<int>(window));
  }
  void ShowGateMeter(GateMeter meter, const MeterReading& reading) override {
    GateMeters.emplace_back(meter, reading);
  }
  void ShowDataFileMode(DataFileMode mode) override { Mode = mode; }
  void SetDataFileCounting(bool counting) override { Counting = counting; }
  void ZeroDataFileCounter() override { ++Zeroed; }
  std::span<const FeedRow> FeedRows() override { return Feeds; }

  void Place(BlockId block) { OnCanvas.at(static_cast<int>(block)) = true; }
  void Show(BlockId block) { WindowShown.at(static_cast<int>(block)) = true; }

 private:
  platform::ClockService::TimePoint timerStart_{};
};
