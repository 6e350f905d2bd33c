// The sound card through PortAudio, against the PulseAudio server that
// tools/start-pulse starts: a null sink whose monitor is the default
// capture source, so what is played comes back as capture.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tests/platform/mm/wave_test_support.h"
#include "tests/support/sound_check.h"

namespace {

using namespace wavetest;
using namespace soundcheck;
using namespace std::chrono_literals;

TEST(SoundCard, CapturesTheToneItPlays) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  unsetenv("VARELIUM_AUDIO");
  const WaveFormat mono = pcm(1);
  const WaveFormat stereo = pcm(2);
  ASSERT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &mono, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  CaptureQueue capture(mono, 4);
  ASSERT_TRUE(capture.started());
  ASSERT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &stereo, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);

  // 1.5 s of a 1 kHz tone in both channels, phase continuous across buffers.
  constexpr int kToneBuffers = 24;
  std::vector<std::unique_ptr<Buffer>> tone;
  for (int b = 0; b < kToneBuffers; ++b) {
    tone.push_back(std::make_unique<Buffer>(kFrames * 4));
    std::vector<int16_t> samples(kFrames * 2);
    for (uint32_t i = 0; i < kFrames; ++i) {
      const double t = double(b * kFrames + i) / 44100;
      samples[2 * i] = samples[2 * i + 1] =
          static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 1000 * t));
    }
    tone[b]->setSamples(samples);
    ASSERT_EQ(waveOutPrepareHeader(out, &tone[b]->header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(out, &tone[b]->header, kHeaderSize), MMSYSERR_NOERROR);
  }

  // Capture 2 s, keeping four buffers queued.
  std::vector<std::vector<int16_t>> captured;
  for (int turn = 0; turn < 32; ++turn) {
    captured.push_back(capture.next(2s));
    ASSERT_FALSE(captured.back().empty()) << "capture buffer " << turn << " never came back";
  }
  EXPECT_TRUE(waitDone(*tone.back(), 2s)) << "playback did not finish";

  int toneBuffers = 0;
  for (const std::vector<int16_t>& x : captured) {
    if (Rms(x) < 3000) continue;             // silence before and after the tone
    const int crossings = ZeroCrossings(x);  // 62.5 periods per buffer
    if (ToneShare(x, 1000) > 0.8 && ToneShare(x, 1500) < 0.05 && crossings >= 122 &&
        crossings <= 128) {
      ++toneBuffers;
    }
  }
  EXPECT_GE(toneBuffers, 16) << "of " << captured.size() << " captured buffers";

  EXPECT_EQ(capture.close(), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutReset(out), MMSYSERR_NOERROR);
  for (auto& b : tone) waveOutUnprepareHeader(out, &b->header, kHeaderSize);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

}  // namespace
