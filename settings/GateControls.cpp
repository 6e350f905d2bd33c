/*
 * Keeps threshold and gain up-downs in step with their read-outs and gauges. The reload functions
 * go from a stored value to the controls, and the clicked functions go from the position to a
 * value the caller must store.
 */
#include "settings/GateControls.h"

#include <cmath>
#include <cstdio>

#include "dsp/NumericConvert.h"
#include "platform/components/Gauges.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/FixedText.h"

// Integer division drops the remainder: 100 gives 133, and 2 stays 2.
int GateGaugeMaximum(int threshold) { return threshold + threshold / 3; }

void ReloadGateThreshold(float stored, TMemo* memo, TUpDown* upDown, TCGauge* gauge) {
  memo->Text = WholeText(stored);
  upDown->Position = TruncToInt(stored);
  if (gauge) gauge->MaxValue = GateGaugeMaximum(upDown->Position);
}

float GateThresholdClicked(TUpDown* upDown, TMemo* memo, TCGauge* gauge) {
  const int position = upDown->Position;
  memo->Text = std::to_string(position);
  if (gauge) gauge->MaxValue = GateGaugeMaximum(position);
  return static_cast<float>(position);
}

float GateGainOf(int position) { return static_cast<float>(position) * 0.1f; }

std::string GateGainText(int position) {
  char text[32];
  // Position 7 reads "0.70" and position 10 reads "1.0".
  std::snprintf(text, sizeof text, position < 10 ? "%.2f" : "%.1f",
                static_cast<double>(GateGainOf(position)));
  return text;
}

// Rounding matters because a float 0.7 times 10 falls just below 7, and truncation alone would
// give 6.
std::int32_t GateGainStep(float gain) { return TruncToInt(std::round(gain * 10.0)); }

void ReloadGateGain(float stored, TUpDown* upDown, TMemo* memo) {
  upDown->Position = GateGainStep(stored);
  memo->Text = GateGainText(upDown->Position);
}

float GateGainClicked(TUpDown* upDown, TMemo* memo, std::span<std::int32_t> steps,
                      std::int32_t instance) {
  const int position = upDown->Position;
  // Entry 0 is not written; testing for 1 first also keeps a negative instance from becoming a
  // huge index.
  if (instance >= 1 && static_cast<std::size_t>(instance) < steps.size())
    steps[static_cast<std::size_t>(instance)] = position;
  memo->Text = GateGainText(position);
  return GateGainOf(position);
}

void ShowGateBand(TMemo* memo, int band, const char* mode1Text) {
  if (band == 1) memo->Text = mode1Text;
  if (band == 2) memo->Text = "8+ Hz";
}
