// Sound feedback synthesis and packing: the tones, the noise, the channel
// rules and the 16-bit frames written into the playback buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/ProgramRandom.h"
#include "engine/RunFlags.h"
#include "engine/SoundDevices.h"
#include "engine/WaveSound.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

namespace {

constexpr int N = kWaveSoundFrames;
constexpr int kVoice1A = 0, kVoice1B = 1, kVoice2A = 2, kVoice2B = 3;

class WaveSoundTest : public ::testing::Test {
 protected:
  WaveSoundTest() {
    SetStartValuesTVareliumForm();
    InitTerminalTable();
    WaveSynth = WaveSynthState{};
  }

  // Channel c (0 left, 1 right) plays tones in the given modes from both
  // voices at gain 1.
  static void ToneChannel(int c, bool amplitude, bool frequency) {
    Settings.WaveOutTone[c] = 1;
    Settings.WaveOutAmplMode[c] = amplitude;
    Settings.WaveOutFreqMode[c] = frequency;
    Settings.WaveOutGain[c] = 1.0f;
    Settings.WaveOutInputEnable[2 * c] = Settings.WaveOutInputEnable[2 * c + 1] = 1;
  }
  static std::vector<std::int32_t> Block(int v) {
    return {WaveSynth.Blocks[v], WaveSynth.Blocks[v] + N};
  }
  static std::vector<std::int32_t> Head(int v, int count) {
    return {WaveSynth.Blocks[v], WaveSynth.Blocks[v] + count};
  }
  void Synthesize() { SynthesizeWaveSound(in1.data(), in2.data()); }

  std::vector<float> in1 = std::vector<float>(kIdleInputBufferLength, 0.0f);
  std::vector<float> in2 = std::vector<float>(kIdleInputBufferLength, 0.0f);
};

TEST_F(WaveSoundTest, AmplitudeToneFollowsTheFirstSixteenInputSamples) {
  ToneChannel(0, true, false);
  Settings.WaveOutFreq[kVoice1A] = 440;
  for (int k = 0; k < 16; ++k) in1[k] = 1000.0f * (k + 1);
  in1[16] = 1e6f;  // beyond the first 16: never heard
  Synthesize();

  EXPECT_EQ(Head(kVoice1A, 12),
            (std::vector<std::int32_t>{0, 62, 125, 186, 248, 308, 367, 424, 480, 534, 586, 636}));
  const float w = 0.0626893267f;
  for (int j = 0; j < N; ++j) {
    const int k = j < 2752 ? j / 172 : 15;
    const double expected = std::sin(j * static_cast<double>(w)) * (1000.0 * (k + 1));
    ASSERT_NEAR(WaveSynth.Blocks[kVoice1A][j], expected, 1.0) << "sample " << j;
  }
  EXPECT_EQ(WaveSynth.ToneSampleCounter[kVoice1A], N);
  Synthesize();
  EXPECT_EQ(WaveSynth.ToneSampleCounter[kVoice1A], 2 * N);
  // Input 1B reads In2, which is silent.
  EXPECT_EQ(Block(kVoice1B), std::vector<std::int32_t>(N, 0));
}

TEST_F(WaveSoundTest, AmplitudeToneStaysCleanAfterHoursAndItsCounterWraps) {
  ToneChannel(0, true, false);
  Settings.WaveOutFreq[kVoice1A] = 440;
  std::fill(in1.begin(), in1.end(), 1000.0f);
  const std::int32_t hour = 44100 * 3600;
  WaveSynth.ToneSampleCounter[kVoice1A] = hour;
  Synthesize();
  const float w = 0.0626893267f;
  for (int j = 0; j < N; ++j)
    ASSERT_NEAR(WaveSynth.Blocks[kVoice1A][j], 1000 * std::sin((hour + j) * double(w)), 1.0) << j;

  WaveSynth.ToneSampleCounter[kVoice1A] = INT32_MAX - 9;
  Synthesize();
  EXPECT_EQ(WaveSynth.ToneSampleCounter[kVoice1A], N - 10);
  EXPECT_EQ(WaveSynth.Blocks[kVoice1A][10], 0);  // sin(0 x w): the phase restarted
}

TEST_F(WaveSoundTest, FrequencyToneStartsAtItsBaseFrequencyAndGlidesToTheInput) {
  ToneChannel(0, false, true);
  Settings.WaveOutFreq[kVoice1A] = 330;
  Synthesize();
  EXPECT_EQ(Head(kVoice1A, 12), (std::vector<std::int32_t>{0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7}));
  EXPECT_EQ(WaveSynth.ToneLastOffset[kVoice1A], 0.0f);

  // The next block glides from 330 Hz to 330 + 2 x 50 Hz over its 2756
  // samples; the one after holds 430 Hz.
  Settings.WaveOutGain[0] = 2.0f;
  in1[0] = 50.0f;
  WaveSynth.ToneSampleCounter[kVoice1A] = 0;
  Synthesize();
  const float w0 = 0.000142475736f;
  const float step = 100.0f / N;
  for (int j : {0, 1, 1000, 2755}) {
    const float offset = j * step;
    const auto t = float(std::sin(double(float(j) * w0 * (330.0f + offset))) * 15.0);
    EXPECT_EQ(WaveSynth.Blocks[kVoice1A][j], std::trunc(t)) << j;
  }
  EXPECT_EQ(WaveSynth.ToneLastOffset[kVoice1A], 100.0f);
  WaveSynth.ToneSampleCounter[kVoice1A] = 0;
  Synthesize();
  const auto t = float(std::sin(double(float(2000) * w0 * 430.0f)) * 15.0);
  EXPECT_EQ(WaveSynth.Blocks[kVoice1A][2000], std::trunc(t));
}

TEST_F(WaveSoundTest, FrequencyToneCounterRestartsOnlyAtARisingCrossingAfterASecond) {
  ToneChannel(0, false, true);
  Settings.WaveOutFreq[kVoice1A] = 330;
  // At a block start past 44099 the counter holds for the first sample.
  WaveSynth.ToneSampleCounter[kVoice1A] = 50000;
  Synthesize();
  const std::int32_t* out = WaveSynth.Blocks[kVoice1A];
  EXPECT_EQ(out[0], out[1]);
  // It then counts on until a rising sample near zero, where it restarts:
  // the wave continues from a phase of 0 without a jump.
  const std::int32_t end = WaveSynth.ToneSampleCounter[kVoice1A];
  EXPECT_LT(end, N);
  const int restart = N - end;  // the sample after the crossing has n = 0
  EXPECT_EQ(out[restart], 0);
  EXPECT_GE(out[restart - 1], 0);

  // Just below 44099 it counts without looking for crossings.
  WaveSynth.ToneSampleCounter[kVoice1A] = 44099 - N;
  Synthesize();
  EXPECT_EQ(WaveSynth.ToneSampleCounter[kVoice1A], 44099);
}

TEST_F(WaveSoundTest, NoiseIsAboutEightTimesTheInputFromTheProgramGenerator) {
  Settings.WaveOutNoise[0] = 1;
  Settings.WaveOutInputEnable[kVoice1A] = 1;
  in1[0] = 100.4f;
  SeedProgramRand(7);
  Synthesize();
  SeedProgramRand(7);
  for (int j = 0; j < N; ++j)
    ASSERT_EQ(WaveSynth.Blocks[kVoice1A][j], NoiseSample(ProgramRand(), 100)) << j;
  // The same seed gives the same noise.
  const auto first = Block(kVoice1A);
  SeedProgramRand(7);
  Synthesize();
  EXPECT_EQ(Block(kVoice1A), first);
}

TEST(WaveNoise, SamplesAtTheEndsOfTheGeneratorRange) {
  struct Case {
    int r;
    std::int32_t a;
    std::int32_t expected;
  };
  for (const Case& c :
       {Case{0, 100, -800}, Case{32767, 100, 799}, Case{16383, 100, -1}, Case{16384, 100, 0},
        Case{0, -3, 24}, Case{0, INT32_MAX, INT32_MIN}, Case{32767, INT32_MIN, INT32_MIN}}) {
    EXPECT_EQ(NoiseSample(c.r, c.a), c.expected) << c.r << " " << c.a;
  }
}

TEST_F(WaveSoundTest, HugeInputsSaturateInsteadOfOverflowing) {
  Settings.WaveOutNoise[0] = 1;
  Settings.WaveOutInputEnable[kVoice1A] = 1;
  ToneChannel(1, true, false);
  Settings.WaveOutGain[1] = 1e30f;
  std::fill(in1.begin(), in1.end(), 1e30f);
  std::fill(in2.begin(), in2.end(), std::nanf(""));
  Synthesize();
  // The noise of the left channel comes from an input truncated to the
  // largest int32; a NaN input truncates to 0.
  EXPECT_EQ(Block(kVoice2B), std::vector<std::int32_t>(N, 0));
  Settings.WaveOutVolume[0] = Settings.WaveOutVolume[1] = 180;
  RunState.BufferToggle = 0;
  PackWaveOutput();  // the mix of saturated voices is clipped, not overflowed
  const auto* out = reinterpret_cast<const std::uint8_t*>(WaveDevices.WaveOutBufferA);
  const int r = (WaveSynth.Blocks[kVoice2A][1] > 0) ? 0x7F : 0x80;
  EXPECT_EQ(out[4 + 3], r);
}

TEST_F(WaveSoundTest, NoiseFromASmallInputIsSilence) {
  Settings.WaveOutNoise[0] = 1;
  Settings.WaveOutInputEnable[kVoice1A] = 1;
  in1[0] = -0.9f;
  Synthesize();
  EXPECT_EQ(Block(kVoice1A), std::vector<std::int32_t>(N, 0));
}

TEST_F(WaveSoundTest, ChannelRulesChooseEachVoiceBlock) {
  // Left: tone with 1B disabled. Right: noise.
  ToneChannel(0, true, false);
  Settings.WaveOutInputEnable[kVoice1B] = 0;
  Settings.WaveOutNoise[1] = 1;
  Settings.WaveOutInputEnable[kVoice2A] = Settings.WaveOutInputEnable[kVoice2B] = 1;
  std::fill(in1.begin(), in1.end(), 1000.0f);
  std::fill(in2.begin(), in2.end(), 1000.0f);
  Synthesize();
  EXPECT_NE(Block(kVoice1A), std::vector<std::int32_t>(N, 0));
  EXPECT_EQ(Block(kVoice1B), std::vector<std::int32_t>(N, 0));
  EXPECT_NE(Block(kVoice2A), Block(kVoice2B));  // two draws of noise

  // Tone with no mode chosen, and a channel with no kind: the last blocks
  // repeat, and the counters stand.
  const auto left = Block(kVoice1A);
  const auto right = Block(kVoice2A);
  const std::int32_t counter = WaveSynth.ToneSampleCounter[kVoice1A];
  Settings.WaveOutAmplMode[0] = 0;
  Settings.WaveOutNoise[1] = 0;
  Synthesize();
  EXPECT_EQ(Block(kVoice1A), left);
  EXPECT_EQ(Block(kVoice2A), right);
  EXPECT_EQ(WaveSynth.ToneSampleCounter[kVoice1A], counter);

  // "None" silences the channel whatever else is set.
  Settings.WaveOutNone[1] = 1;
  Settings.WaveOutNoise[1] = 1;
  Synthesize();
  EXPECT_EQ(Block(kVoice2A), std::vector<std::int32_t>(N, 0));
}

TEST_F(WaveSoundTest, BothChannelsNoneKeepTheSnapshotAndPlayZeros) {
  ToneChannel(0, false, true);
  ToneChannel(1, false, true);
  in1[0] = 5.0f;
  in2[0] = 6.0f;
  Synthesize();
  ASSERT_EQ(WaveSynth.Snapshot.In[0].Value, 5.0f);
  ASSERT_EQ(WaveSynth.Snapshot.In[1].Value, 6.0f);

  Settings.WaveOutNone[0] = Settings.WaveOutNone[1] = 1;
  in1[0] = 7.0f;
  in2[0] = 8.0f;
  Synthesize();
  EXPECT_EQ(WaveSynth.Snapshot.In[0].Value, 5.0f);
  EXPECT_EQ(WaveSynth.Snapshot.In[1].Value, 6.0f);
  for (int v = 0; v < kWaveSoundVoices; ++v) EXPECT_EQ(Block(v), std::vector<std::int32_t>(N, 0));
  RunState.BufferToggle = 0;
  WaveDevices.WaveOutBufferA[0] = 0x55;
  PackWaveOutput();
  EXPECT_EQ(std::vector<char>(WaveDevices.WaveOutBufferA, WaveDevices.WaveOutBufferA + 4 * N),
            std::vector<char>(4 * N, 0));
}

TEST_F(WaveSoundTest, PackingMixesScalesClipsAndWritesLeftThenRight) {
  struct Case {
    std::int32_t a, b;
    float volume;
    std::uint8_t low, high;
  };
  const Case cases[] = {
      {15, -7, 180, 0xA0, 0x05},                // 8 x 180 = 1440
      {-1, 0, 1, 0xFF, 0xFF},                   // -1
      {400, -178, 180, 0xFF, 0x7F},             // 39960 is clipped to 32767
      {40000, 0, 1, 0xFF, 0x7F},                // 40000 is clipped, not wrapped
      {-40000, 0, 1, 0x00, 0x80},               // and so is -40000
      {INT32_MAX, INT32_MAX, 180, 0xFF, 0x7F},  // the sum does not overflow
  };
  for (const Case& c : cases) {
    for (int j = 0; j < N; ++j) {
      WaveSynth.Blocks[kVoice1A][j] = c.a;
      WaveSynth.Blocks[kVoice1B][j] = c.b;
      WaveSynth.Blocks[kVoice2A][j] = 1;
      WaveSynth.Blocks[kVoice2B][j] = 0;
    }
    Settings.WaveOutVolume[0] = c.volume;
    Settings.WaveOutVolume[1] = 10;
    RunState.BufferToggle = 1;
    PackWaveOutput();
    const auto* out = reinterpret_cast<const std::uint8_t*>(WaveDevices.WaveOutBufferB);
    for (int j : {0, N - 1}) {
      EXPECT_EQ(out[4 * j], c.low) << c.a << "+" << c.b;
      EXPECT_EQ(out[4 * j + 1], c.high) << c.a << "+" << c.b;
      EXPECT_EQ(out[4 * j + 2], 10);  // right: 1 x 10
      EXPECT_EQ(out[4 * j + 3], 0);
    }
  }
}

TEST_F(WaveSoundTest, PackingWritesTheBufferOfTheTurn) {
  for (int j = 0; j < N; ++j) WaveSynth.Blocks[kVoice1A][j] = 3;
  Settings.WaveOutVolume[0] = 10;
  std::fill(WaveDevices.WaveOutBufferA, WaveDevices.WaveOutBufferA + WaveOutBufferSize, 0);
  std::fill(WaveDevices.WaveOutBufferB, WaveDevices.WaveOutBufferB + WaveOutBufferSize, 0);
  RunState.BufferToggle = 0;
  PackWaveOutput();
  EXPECT_EQ(WaveDevices.WaveOutBufferA[0], 30);
  EXPECT_EQ(WaveDevices.WaveOutBufferB[0], 0);
  RunState.BufferToggle = 1;
  Settings.WaveOutVolume[0] = 20;
  PackWaveOutput();
  EXPECT_EQ(WaveDevices.WaveOutBufferA[0], 30);
  EXPECT_EQ(WaveDevices.WaveOutBufferB[0], 60);
}

}  // namespace
