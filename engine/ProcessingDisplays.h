// What the gate steps show on windows while they run: the envelope meters of
// the Reward and Suppress settings windows. The engine reaches it through the
// installed program windows (engine/ProgramWindows.h); without them nothing
// is shown.
#pragma once

#include <cstdint>

enum class GateWindow : std::uint8_t { Reward, Suppress };

// The three gauges with their read-outs: RewardGauge with SignalMemo,
// SuppressGauge with SupprsSignalMemo, GateGauge with GateSignalMemo.
enum class GateMeter : std::uint8_t { Reward, Suppress, Gate };

enum class MeterColor : std::uint8_t { Red, Green, Yellow };

struct MeterReading {
  std::int32_t Progress = 0;  // the envelope truncated toward zero
  MeterColor Color = MeterColor::Yellow;
  char Text[64] = {};  // the envelope as "%.0f"
};

class ProcessingDisplays {
 public:
  virtual ~ProcessingDisplays() = default;
  // The settings window of the family is visible.
  virtual bool GateWindowVisible(GateWindow window) = 0;
  virtual void ShowGateMeter(GateMeter meter, const MeterReading& reading) = 0;
};
