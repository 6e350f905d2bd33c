/*
 * Keeps a sliding window of the last eight input blocks per counter and turns its spectral peak
 * into a smoothed frequency. Each turn shifts the history, appends the new block, transforms it
 * and moves Value a third of the way to the peak. The spectrum arrays are scratch shared by both
 * counters, so their calls must not overlap.
 */
#include "engine/FrequencyCounter.h"

#include <array>
#include <cmath>
#include <cstring>

#include "dsp/Fft.h"
#include "dsp/PeakFrequency.h"
#include "engine/ProcessingStep.h"
#include "engine/RunLoop.h"
#include "engine/SignalTables.h"
#include "engine/Stages.h"
#include "engine/StepInputs.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

FreqCntrState FreqCntr[kFreqCntrCount];

namespace {

// Working arrays shared by both counters, which run one after the other.
float FreqCntrSpectrum[kFreqCntrHistoryLength];
float FreqCntrRe[kFreqCntrHistoryLength];
float FreqCntrIm[kFreqCntrHistoryLength];

// Counter n's input pin at element n - 1.
constexpr auto kCounterInputs = [] {
  std::array<TerminalId, kFreqCntrCount> inputs{};
  for (int n = 0; n < kFreqCntrCount; ++n) inputs[n] = TerminalOf(kFreqCntrBlocks[n], "In1");
  return inputs;
}();

}  // namespace

void RunFreqCntrBlock(int n) {
  if (n < 1 || n > kFreqCntrCount) return;
  const int B = RunBlockSize();
  if (B < kMinProcessingBlock || B > kMaxProcessingBlock) return;
  FreqCntrState& counter = FreqCntr[n - 1];
  const int N = kFreqCntrHistoryBlocks * B;

  // Source and destination overlap, hence memmove. With B = 256, N is 2048 and the newest 1792
  // samples move to the front.
  std::memmove(counter.History, counter.History + B, (N - B) * sizeof(float));
  const float* in = InputSamplesOf(ToInt(kCounterInputs[n - 1]));
  for (int i = 0; i < B; ++i) counter.History[N - B + i] = FiniteSample(in[i]);

  // Without a usable peak the estimate stays at Value, and the smoothing below then leaves it
  // unchanged.
  float estimate = counter.Value;
  const float* window = HammingWindows.Of(N);
  if (IsBlockSize(B) && window != nullptr) {
    PowerSpectrum(counter.History, FreqCntrSpectrum, FreqCntrRe, FreqCntrIm, N, window, 0);
    const float peak =
        CalcPeakFrequency(FreqCntrSpectrum, N, static_cast<float>(ProcessingRate(B)));
    if (std::isfinite(peak)) estimate = peak;
  }
  constexpr long double kThird = 1.0L / 3.0L;
  // From 10 Hz, a peak at 40 Hz gives (20 + 40) / 3 = 20 Hz.
  counter.Value = static_cast<float>((2.0L * counter.Value + estimate) * kThird);
}

template const bool EnteredInRunStartReset<FreqCntr>;
