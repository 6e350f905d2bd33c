// The sound card through PortAudio, against the PulseAudio server that
// tools/start-pulse starts: a null sink whose monitor is the default
// capture source, so what is played comes back as capture.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "tests/platform/mm/wave_test_support.h"

namespace {

using namespace wavetest;
using namespace std::chrono_literals;

bool socketAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return ok;
}

// The sockets where PulseAudio clients look for a server, in their order.
bool pulseServerReachable() {
  std::vector<std::string> sockets;
  if (const char* server = std::getenv("PULSE_SERVER")) {
    std::string s = server;
    sockets.push_back(s.starts_with("unix:") ? s.substr(5) : s);
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    sockets.push_back(std::string(runtime) + "/pulse/native");
  }
  sockets.push_back("/var/run/pulse/native");
  for (const std::string& s : sockets) {
    if (socketAnswers(s)) return true;
  }
  return false;
}

// Share of the buffer's energy at `hz` (about 1 for a pure tone there).
double toneShare(const std::vector<int16_t>& x, double hz) {
  const double w = 2 * std::numbers::pi * hz / 44100;
  const double c = 2 * std::cos(w);
  double s1 = 0, s2 = 0, energy = 0;
  for (int16_t v : x) {
    const double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
    energy += double(v) * v;
  }
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return energy > 0 ? power / (energy * x.size() / 2) : 0;
}

int zeroCrossings(const std::vector<int16_t>& x) {
  int n = 0;
  for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
  return n;
}

double rms(const std::vector<int16_t>& x) {
  double sum = 0;
  for (int16_t v : x) sum += double(v) * v;
  return std::sqrt(sum / x.size());
}

TEST(SoundCard, CapturesTheToneItPlays) {
  if (!pulseServerReachable()) {
    GTEST_SKIP() << "no PulseAudio server is reachable; tools/start-pulse starts one";
  }
  unsetenv("VARELIUM_AUDIO");
  const WaveFormat mono = pcm(1);
  const WaveFormat stereo = pcm(2);
  ASSERT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &mono, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &mono, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &stereo, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);

  constexpr int kCaptureSlots = 4;
  std::vector<std::unique_ptr<Buffer>> capture;
  for (int i = 0; i < kCaptureSlots; ++i) {
    capture.push_back(std::make_unique<Buffer>(kFrames * 2));
    ASSERT_EQ(waveInPrepareHeader(in, &capture[i]->header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &capture[i]->header, kHeaderSize), MMSYSERR_NOERROR);
  }
  ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);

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
    Buffer& b = *capture[turn % kCaptureSlots];
    ASSERT_TRUE(waitDone(b, 2s)) << "capture buffer " << turn << " never came back";
    ASSERT_EQ(waveInUnprepareHeader(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
    captured.push_back(b.samples());
    b.arm(kFrames * 2);
    ASSERT_EQ(waveInPrepareHeader(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
  }
  EXPECT_TRUE(waitDone(*tone.back(), 2s)) << "playback did not finish";

  int toneBuffers = 0;
  for (const std::vector<int16_t>& x : captured) {
    if (rms(x) < 3000) continue;             // silence before and after the tone
    const int crossings = zeroCrossings(x);  // 62.5 periods per buffer
    if (toneShare(x, 1000) > 0.8 && toneShare(x, 1500) < 0.05 && crossings >= 122 &&
        crossings <= 128) {
      ++toneBuffers;
    }
  }
  EXPECT_GE(toneBuffers, 16) << "of " << captured.size() << " captured buffers";

  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutReset(out), MMSYSERR_NOERROR);
  for (auto& b : capture) waveInUnprepareHeader(in, &b->header, kHeaderSize);
  for (auto& b : tone) waveOutUnprepareHeader(out, &b->header, kHeaderSize);
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

}  // namespace
