// The sound card through the sound server's own library and through
// PortAudio, against the PulseAudio server that tools/start-pulse starts: a
// null sink whose monitor is the default capture source, so what is played
// comes back as capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/mm/sound_trace.h"
#include "tests/platform/mm/wave_test_support.h"
#include "tests/support/sound_check.h"
#include "tests/support/sound_under_load.h"

namespace {

using namespace wavetest;
using namespace soundcheck;
using namespace std::chrono_literals;

// Plays 1.5 s of a 1 kHz tone while capturing 2 s, and finds the tone in
// what was captured.
void CaptureTheTonePlayed() {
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

// Whether the buffers went through the sound server (what it held ahead
// is noted at each) or through PortAudio's cushion (its callbacks are).
bool PlayedThroughServer(const std::vector<platform::wave::TraceNote>& notes) {
  return std::any_of(notes.begin(), notes.end(), [](const auto& n) {
    return n.event == platform::wave::TraceEvent::ServerAhead;
  });
}

// A server answers: unset and pulse take it, alsa takes PortAudio, and
// each way plays and captures.
TEST(SoundCard, CapturesTheToneItPlaysOnTheWayVareliumAudioChooses) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  const PrivateSink sink;  // apart from other tests on the server
  const struct {
    const char* value;
    bool throughServer;
  } kWays[] = {{"", true}, {"alsa", false}, {"pulse", true}};
  for (const auto& way : kWays) {
    SCOPED_TRACE(std::string("VARELIUM_AUDIO=") + way.value);
    setenv("VARELIUM_AUDIO", way.value, 1);
    platform::wave::startSoundTrace();
    ASSERT_NO_FATAL_FAILURE(CaptureTheTonePlayed());
    EXPECT_EQ(PlayedThroughServer(platform::wave::takeSoundTrace()), way.throughServer);
  }
  unsetenv("VARELIUM_AUDIO");
}

// A buffer that comes late, as after a stalled turn, is heard at its own
// time, its late part dropped: the buffers after it are heard as long after
// they were written as those before the stall were. Each buffer holds a
// level of its own, found again in the sink's monitor.
TEST(SoundCard, ALateBufferDoesNotDelayTheBuffersAfterIt) {
  if (!PulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  unsetenv("VARELIUM_AUDIO");
  const PrivateSink sink;  // apart from other tests on the server
  const char* sinkName = std::getenv("PULSE_SINK");
  ASSERT_NE(sinkName, nullptr);
  MonitorRecorder monitor(std::string(sinkName) + ".monitor");
  ASSERT_TRUE(monitor.Started() && monitor.WaitForFrames(4410, 5s));
  const WaveFormat stereo = pcm(2);
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);

  constexpr int kBuffers = 48, kStalled = 24;
  const auto level = [](int k) { return static_cast<int16_t>(1000 + 300 * k); };
  std::vector<std::unique_ptr<Buffer>> buffers;
  std::vector<double> writtenAt;  // seconds after the first write
  const auto pace = std::chrono::microseconds(62500);
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kBuffers; ++k) {
    // The stalled buffer comes 200 ms late, the ones due meanwhile right
    // after it, as a program catching up writes them.
    const auto due = start + k * pace + (k == kStalled ? 200ms : 0ms);
    std::this_thread::sleep_until(due);
    buffers.push_back(std::make_unique<Buffer>(kFrames * 4));
    buffers.back()->setSamples(std::vector<int16_t>(kFrames * 2, level(k)));
    writtenAt.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ASSERT_EQ(waveOutPrepareHeader(out, &buffers.back()->header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(out, &buffers.back()->header, kHeaderSize), MMSYSERR_NOERROR);
  }
  EXPECT_TRUE(waitDone(*buffers.back(), 2s));
  std::this_thread::sleep_for(300ms);
  monitor.Stop();

  // How long after its write each buffer's level is first heard, less the
  // same for the first buffer.
  const std::vector<int16_t>& left = monitor.Left();
  const auto heardAt = [&](int k) {
    const auto it = std::find(left.begin(), left.end(), level(k));
    return it == left.end() ? -1.0 : static_cast<double>(it - left.begin()) / 44100;
  };
  const double first = heardAt(4) - writtenAt[4];
  for (int k : {8, 16, kStalled - 2, kStalled + 8, kStalled + 16, kBuffers - 1}) {
    SCOPED_TRACE("buffer " + std::to_string(k));
    ASSERT_GE(heardAt(k), 0) << "never heard";
    EXPECT_NEAR(heardAt(k) - writtenAt[k], first, 0.015);
  }
  ASSERT_EQ(waveOutReset(out), MMSYSERR_NOERROR);
  for (auto& b : buffers) waveOutUnprepareHeader(out, &b->header, kHeaderSize);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

}  // namespace
