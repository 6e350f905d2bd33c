// The controls the reward and suppress windows share: threshold up-downs
// with their read-outs and gauge maxima, gain up-downs in tenths and band
// up-downs with their texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class TCGauge;
class TMemo;
class TUpDown;

// A "less than" threshold's gauge reaches a third above it: d + d div 3.
int GateGaugeMaximum(int threshold);

// Shows a stored threshold in its read-out and up-down (and its gauge's
// maximum when it has a gauge); stores nothing.
void ReloadGateThreshold(float stored, TMemo* memo, TUpDown* upDown, TCGauge* gauge);
// A threshold up-down clicked: returns its position after showing it (and
// setting the gauge's maximum when it has a gauge).
float GateThresholdClicked(TUpDown* upDown, TMemo* memo, TCGauge* gauge);

// The gain at an up-down position (position x 0.1) and its text: "%.2f"
// below 1.0, "%.1f" from 1.0 on.
float GateGainOf(int position);
std::string GateGainText(int position);
// The up-down position of a stored gain: gain x 10, rounded.
std::int32_t GateGainStep(float gain);

// Shows a stored gain in its up-down and read-out; stores nothing.
void ReloadGateGain(float stored, TUpDown* upDown, TMemo* memo);
// A gain up-down clicked: returns the gain of its position after showing it,
// and keeps the position as steps[instance] (the gate's derived gain step)
// when instance is a gate's (1..N of steps' N + 1 entries).
float GateGainClicked(TUpDown* upDown, TMemo* memo, std::span<std::int32_t> steps,
                      std::int32_t instance);

// A band read-out: mode 1 shows mode1Text, mode 2 "8+ Hz"; any other mode
// leaves it unchanged.
void ShowGateBand(TMemo* memo, int band, const char* mode1Text);
