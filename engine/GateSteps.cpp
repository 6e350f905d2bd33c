/*
 * Gates a signal by its smoothed envelope: a sample passes only while the envelope lies strictly
 * between two thresholds, and is 0 otherwise. The Suppress variant also follows a second input and
 * lowers its output by the amount that input's envelope exceeds its own threshold. Both steps fill
 * shared scratch envelopes, report one sample of them to the meters if the window shows this
 * instance, then write the output. Detector memory is kept per instance, so blocks of one instance
 * must run in order.
 */
#include "engine/GateSteps.h"

#include <cmath>
#include <cstdio>

#include "engine/ProgramWindows.h"
#include "engine/Stages.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

GateDetectorState RewardDetector[kRewardBlockCount + 1];
GateDetectorState SuppressDetector[kSuppressBlockCount + 1];
GateDetectorState SuppressGateDetector[kSuppressBlockCount + 1];

namespace {

// The meters show the block's sixteenth envelope sample.
constexpr int kMeterSample = 15;

// Envelope blocks of the input (E) and of the Suppress gate input (G).
float InputEnvelope[kMaxProcessingBlock];
float GateEnvelope[kMaxProcessingBlock];

// The displays when the family's window is visible and edits instance n.
ProcessingDisplays* MeterDisplays(GateWindow window, int n, std::int32_t shownInstance) {
  // Null means there is nothing to draw; callers test for it and still do the signal work, so
  // gating does not depend on which window is open.
  ProcessingDisplays& displays = InstalledWindows();
  if (shownInstance != n || !displays.GateWindowVisible(window)) return nullptr;
  return &displays;
}

bool Inside(float e, float above, float below) { return e > above && e < below; }

}  // namespace

// With `above` 5 and `below` 20, 25 reads red, 12 green, and both 3 and exactly 20 yellow. Green
// thus matches the strict bounds of Inside, which open the gate. Without a lower bound, a value
// equal to `below` is green.
MeterReading GateMeterReading(float v, float below, const float* above) {
  MeterReading reading;
  reading.Progress = TruncToInt(v);
  if (v > below)
    reading.Color = MeterColor::Red;
  else if (above == nullptr || (v < below && v > *above))
    reading.Color = MeterColor::Green;
  else
    reading.Color = MeterColor::Yellow;
  // The text is rounded, not cut: 12.7 is shown as 13.
  std::snprintf(reading.Text, sizeof reading.Text, "%.0f", v);
  return reading;
}

void RunRewardBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kRewardBlockCount || !StepFits(step, 1, 1)) return;
  const int B = step.BlockSize;
  const float* in = step.Inputs[0];
  float* out = step.Outputs[0];
  const float gain = Settings.Reward[n].Gain;
  const float up = Settings.Reward[n].UpThreshold;
  const float dn = Settings.Reward[n].DnThreshold;
  const bool rms = Settings.Reward[n].Rms == 1;

  float* E = InputEnvelope;
  ComputeGateEnvelope(in, RewardDetector[n], Settings.Reward[n].Band, gain, E, B);

  if (ProcessingDisplays* d = MeterDisplays(GateWindow::Reward, n, Settings.RewardInstance))
    d->ShowGateMeter(GateMeter::Reward, GateMeterReading(E[kMeterSample], dn, &up));

  // The envelope already contains the gain, so the rms output takes it as it is, while the raw
  // sample still has to be multiplied.
  for (int i = 0; i < B; ++i)
    out[i] = Inside(E[i], up, dn) ? (rms ? E[i] : gain * FiniteSample(in[i])) : 0.0f;
}

void RunSuppressBlock(const StepContext& step) {
  const int n = step.Instance;
  if (n < 1 || n > kSuppressBlockCount || !StepFits(step, 2, 1)) return;
  const int B = step.BlockSize;
  const float* in = step.Inputs[0];
  const float* gate = step.Inputs[1];
  float* out = step.Outputs[0];
  const float gain = Settings.Suppress[n].Gain;
  const float up = Settings.Suppress[n].UpThreshold;
  const float dn = Settings.Suppress[n].DnThreshold;
  const float gateDn = Settings.Suppress[n].GateDnThreshold;
  const bool rms = Settings.Suppress[n].Rms == 1;
  // Suppress1 alone passes its input rectified.
  const bool rectify = n == 1;

  float* E = InputEnvelope;
  float* G = GateEnvelope;
  ComputeGateEnvelope(in, SuppressDetector[n], Settings.Suppress[n].Band, gain, E, B);
  ProcessingDisplays* d = MeterDisplays(GateWindow::Suppress, n, Settings.SuppressInstance);
  if (d) d->ShowGateMeter(GateMeter::Suppress, GateMeterReading(E[kMeterSample], dn, &up));
  // The gate input is detected without gain, so its threshold applies to the unscaled envelope.
  // This runs even when the main envelope is out of range, which keeps the gate detector's history
  // continuous.
  ComputeGateEnvelope(gate, SuppressGateDetector[n], Settings.Suppress[n].GateBand, std::nullopt, G,
                      B);
  if (d) d->ShowGateMeter(GateMeter::Gate, GateMeterReading(G[kMeterSample], gateDn, nullptr));

  for (int i = 0; i < B; ++i) {
    if (!Inside(E[i], up, dn)) {
      out[i] = 0.0f;
    } else if (G[i] >= gateDn) {
      // With an envelope of 30, a gate envelope of 14 and a gate threshold of 10, the output is 30
      // - 4 = 26. At the threshold itself nothing is subtracted. This branch yields the envelope
      // even when rms is off.
      out[i] = E[i] - (G[i] - gateDn);
    } else if (rms) {
      out[i] = E[i];
    } else {
      const float x = FiniteSample(in[i]);
      out[i] = gain * (rectify ? std::fabs(x) : x);
    }
  }
}

void ShowRestingGateMeters(bool suppress, int instance) {
  if (!suppress) {
    // The instance indexes the settings unchecked, so the caller must pass a valid 1-based number.
    const RewardSettings& r = Settings.Reward[instance];
    if (ProcessingDisplays* d =
            MeterDisplays(GateWindow::Reward, instance, Settings.RewardInstance))
      d->ShowGateMeter(GateMeter::Reward, GateMeterReading(0.0f, r.DnThreshold, &r.UpThreshold));
    return;
  }
  const SuppressSettings& g = Settings.Suppress[instance];
  if (ProcessingDisplays* d =
          MeterDisplays(GateWindow::Suppress, instance, Settings.SuppressInstance)) {
    d->ShowGateMeter(GateMeter::Suppress, GateMeterReading(0.0f, g.DnThreshold, &g.UpThreshold));
    d->ShowGateMeter(GateMeter::Gate, GateMeterReading(0.0f, g.GateDnThreshold, nullptr));
  }
}

template const bool EnteredInRunStartReset<RewardDetector>;
template const bool EnteredInRunStartReset<SuppressDetector>;
template const bool EnteredInRunStartReset<SuppressGateDetector>;
