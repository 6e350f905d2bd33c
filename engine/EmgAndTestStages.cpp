// The two sources without a demodulator: the EMG unit, which narrows the raw
// capture to the muscle band and brings it to the processing rate, and the
// test generator, which synthesises four sines with optional noise.
#include <cmath>
#include <limits>

#include "dsp/ProgramRandom.h"
#include "engine/CarrierChain.h"
#include "engine/SourceBuffers.h"
#include "engine/SourceFrame.h"
#include "engine/SourceUnits.h"
#include "engine/Stages.h"
#include "engine/TestGenerator.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"

std::int64_t TestGenSampleCounter = 0;

namespace {

constexpr int kSamplesAt11025 = kCaptureFrames / 4;  // 689
constexpr int kSamplesAt16384 = 1024;

struct EmgChainState {
  BandPassState Band;
  StreamHistory<kFirHistory, kCaptureFrames> Decimate11025;
  StreamHistory<kResampleHistory, kSamplesAt11025> Resample;
  StreamHistory<kFirHistory, kSamplesAt16384 + 1> Decimate4096;
  OutputRateHistory OutputRate;
};
EmgChainState EmgChain;

// Only 3 selects the right channel; the microphone (0), the Insert command's
// "both channels" (1) and the left channel (2) read the left samples.
constexpr std::int32_t kEmgRightChannel = 3;

constexpr int kTestGenChannels = 4;
constexpr float kNoiseCentre = 16384.0f;
constexpr float kNoiseScale = 0.00006103515625f;  // 1 / 16384

}  // namespace

void FilterEMGInput(const StepContext& step) {
  float* out[1] = {SourceOutput(step, 0, SourceChannelBuffer(1))};
  const auto chain = [&out] {
    EmgChainState& s = EmgChain;
    const CaptureChannel input = Settings.WaveInChannelSelect == kEmgRightChannel
                                     ? CaptureChannel::Right
                                     : CaptureChannel::Left;
    RunBandPass(BandPassPlan::LowPassTwice, CaptureSamples(input), s.Decimate11025.Fresh(), 0,
                s.Band);
    DecimateStream(s.Decimate11025, kCaptureFrames, FirLP1024, 4, 1.0f, s.Resample.Fresh());
    ResampleStream(s.Resample, kSamplesAt11025, kSamplesAt11025, kSamplesAt16384, 0,
                   s.Decimate4096.Fresh());
    DecimateStream(s.Decimate4096, kSamplesAt16384, FirLP1024, 4, Settings.EMGGain,
                   s.OutputRate.Fresh());
    ToOutputRate(s.OutputRate, OutputRateTable::Emg, Settings.SampleRate, out[0]);
  };
  RunSourceUnit(chain, out, 1, step.BlockSize);
}

void GenerateTestSignals(const StepContext& step) {
  float* out[kTestGenChannels];
  for (int n = 0; n < kTestGenChannels; ++n)
    out[n] = SourceOutput(step, n, SourceChannelBuffer(n + 1));
  const bool noise = Settings.TestGenNoiseEnable != 0;
  for (int i = 0; i < step.BlockSize; ++i) {
    TestGenSampleCounter = TestGenSampleCounter == std::numeric_limits<std::int64_t>::max()
                               ? 0
                               : TestGenSampleCounter + 1;
    // The phase is formed in double from the full count, so the sine keeps
    // its resolution however long the program runs.
    const double t = static_cast<double>(TestGenSampleCounter);
    for (int n = 0; n < kTestGenChannels; ++n) {
      float value = 0.0f;
      if (Settings.TestGenEnable[n] == 1) {
        value = static_cast<float>(std::sin(t * Settings.TestGenPhaseStep[n]) *
                                   Settings.TestGenAmplitude[n]);
        if (noise)
          value += (static_cast<float>(ProgramRand()) - kNoiseCentre) * kNoiseScale *
                   Settings.TestGenNoiseAmplitude;
      }
      out[n][i] = value;
    }
  }
}

template const bool EnteredInStateReset<TestGenSampleCounter>;
template const bool EnteredInRunStartReset<EmgChain>;
