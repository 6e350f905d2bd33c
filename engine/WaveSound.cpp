#include "engine/WaveSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dsp/NumericConvert.h"
#include "dsp/ProgramRandom.h"
#include "engine/RunFlags.h"
#include "engine/SoundDevices.h"
#include "model/SettingsStore.h"
#include "model/StartValue.h"
#include "model/TerminalTable.h"

WaveSynthState WaveSynth;

namespace {

// The first 16 input samples, each held for 172 output samples (16 x 172 =
// 2752; x[15] holds for the last 4).
constexpr int kEnvelopeSteps = 16;
constexpr int kSamplesPerEnvelopeStep = kWaveSoundFrames / kEnvelopeSteps;
// A frequency tone's counter may restart after about a second of samples.
constexpr std::int32_t kCounterRestartFrom = kCaptureRate - 1;
// 2 pi as the tones take it, and its frequency-mode step per sample.
constexpr double kTwoPi = 6.28318;
constexpr float kFrequencyPhaseStep = static_cast<float>(kTwoPi / kCaptureRate);
constexpr double kFrequencyToneAmplitude = 15.0;

static_assert(kEnvelopeSteps * kSamplesPerEnvelopeStep <= kWaveSoundFrames);
static_assert(kWaveSoundFrames * 4 <= WaveOutBufferSize);

// The counters run on for hours; they wrap to 0 instead of overflowing.
std::int32_t NextCount(std::int32_t n) {
  return n == std::numeric_limits<std::int32_t>::max() ? 0 : n + 1;
}

std::int32_t SaturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

const float* BlockOf(const SinkInput& input) {
  return input.Block != nullptr ? input.Block : IdleInputBuffer;
}

// A tone of the voice's base frequency whose loudness follows the first 16
// samples of the input block, each held for 172 output samples. The phase
// is taken in double precision: the counter runs on without reset, and a
// single-precision phase would turn the tone into noise within minutes.
void AmplitudeTone(int v, float gain, float frequency, const float* x, std::int32_t* out) {
  const auto w = static_cast<float>(frequency * kTwoPi * (1.0 / kCaptureRate));
  std::int32_t n = WaveSynth.ToneSampleCounter[v];
  for (int j = 0; j < kWaveSoundFrames; ++j) {
    const int k = std::min(j / kSamplesPerEnvelopeStep, kEnvelopeSteps - 1);
    const auto y = static_cast<float>(std::sin(static_cast<double>(n) * w) * (gain * x[k]));
    out[j] = TruncToInt(y);
    n = NextCount(n);
  }
  WaveSynth.ToneSampleCounter[v] = n;
}

// A tone of amplitude 15 whose frequency glides over the block from the
// last block's offset to gain x In[0] Hz above the base frequency. The
// counter restarts only at a rising zero crossing once it has run about a
// second, so the restart makes no jump in the wave.
void FrequencyTone(int v, float gain, float frequency, float input, std::int32_t* out) {
  const float previous = WaveSynth.ToneLastOffset[v];
  const float target = input * gain;
  const float step = (target - previous) / static_cast<float>(kWaveSoundFrames);
  std::int32_t n = WaveSynth.ToneSampleCounter[v];
  float lastT = 0.0f;
  for (int j = 0; j < kWaveSoundFrames; ++j) {
    const float offset = static_cast<float>(j) * step + previous;
    const float phase = static_cast<float>(n) * kFrequencyPhaseStep * (frequency + offset);
    const auto t =
        static_cast<float>(std::sin(static_cast<double>(phase)) * kFrequencyToneAmplitude);
    out[j] = TruncToInt(t);
    if (n < kCounterRestartFrom) {
      ++n;
    } else if (j > 0) {
      n = (t > -0.5f && t < 0.5f && t > lastT) ? 0 : NextCount(n);
    }
    lastT = t;
  }
  WaveSynth.ToneLastOffset[v] = target;
  WaveSynth.ToneSampleCounter[v] = n;
}

// Noise of about 8 x the input's first sample (truncated to an integer),
// from the program's generator, so a seeded run repeats it.
void Noise(float input, std::int32_t* out) {
  const std::int32_t a = TruncToInt(input);
  for (int j = 0; j < kWaveSoundFrames; ++j) out[j] = NoiseSample(ProgramRand(), a);
}

void Silence(std::int32_t* out) { std::memset(out, 0, sizeof(std::int32_t) * kWaveSoundFrames); }

void SynthesizeChannel(int c) {
  const SettingsStore& s = Settings;
  const float gain = s.WaveOutGain[c];
  const bool none = s.WaveOutNone[c] != 0;
  for (int i = 0; i < 2; ++i) {
    const int v = 2 * c + i;
    const SinkInput& input = WaveSynth.Snapshot.In[i];
    std::int32_t* out = WaveSynth.Blocks[v];
    const bool enabled = s.WaveOutInputEnable[v] != 0;
    if (!none && s.WaveOutTone[c] != 0) {
      // With both modes set the frequency tone wins, after the amplitude
      // tone has advanced the counter; with neither the block stays.
      if (s.WaveOutAmplMode[c] != 0) {
        if (enabled) {
          AmplitudeTone(v, gain, s.WaveOutFreq[v], BlockOf(input), out);
        } else {
          Silence(out);
        }
      }
      if (s.WaveOutFreqMode[c] != 0) {
        if (enabled) {
          FrequencyTone(v, gain, s.WaveOutFreq[v], input.Value, out);
        } else {
          Silence(out);
        }
      }
    } else if (!none && s.WaveOutNoise[c] != 0) {
      if (enabled) {
        Noise(input.Value, out);
      } else {
        Silence(out);
      }
    } else if (none) {
      Silence(out);
    }
    // No kind chosen: the block repeats.
  }
}

std::int16_t MixedSample(int c, int j) {
  const std::int64_t sum =
      static_cast<std::int64_t>(WaveSynth.Blocks[2 * c][j]) + WaveSynth.Blocks[2 * c + 1][j];
  const std::int32_t value =
      TruncToInt(static_cast<double>(sum) * static_cast<double>(Settings.WaveOutVolume[c]));
  // Clipped, not wrapped: a wrapped loud sample plays as a crack of the
  // opposite sign.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

}  // namespace

std::int32_t NoiseSample(int r, std::int32_t a) {
  const std::int64_t centred = (r - 16384) >> 1;
  return SaturateToInt32((centred * a) >> 10);
}

void SynthesizeWaveSound(const float* in1, const float* in2) {
  // With both channels silent the inputs are not read.
  if (!(Settings.WaveOutNone[0] != 0 && Settings.WaveOutNone[1] != 0))
    WaveSynth.Snapshot = SinkInputSnapshotOf(in1, in2);
  SynthesizeChannel(0);
  SynthesizeChannel(1);
}

void SynthesizeWaveSound() {
  const SinkInputSnapshot now = TakeSinkInputSnapshot(BlockId::WaveOut);
  SynthesizeWaveSound(now.In[0].Block, now.In[1].Block);
}

void SilenceWaveSound() {
  for (std::int32_t* block : WaveSynth.Blocks) Silence(block);
}

void PackWaveOutput() {
  char* out = RunState.BufferToggle == 0 ? WaveDevices.WaveOutBufferA : WaveDevices.WaveOutBufferB;
  for (int j = 0; j < kWaveSoundFrames; ++j) {
    const auto left = static_cast<std::uint16_t>(MixedSample(0, j));
    const auto right = static_cast<std::uint16_t>(MixedSample(1, j));
    out[4 * j + 0] = static_cast<char>(left & 0xFF);
    out[4 * j + 1] = static_cast<char>(left >> 8);
    out[4 * j + 2] = static_cast<char>(right & 0xFF);
    out[4 * j + 3] = static_cast<char>(right >> 8);
  }
}

template const bool EnteredInRunStartReset<WaveSynth>;
