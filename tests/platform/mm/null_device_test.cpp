// The virtual device chosen by VARELIUM_AUDIO=null: silence at real pace.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/shell/wake_up.h"
#include "tests/platform/mm/wave_test_support.h"

namespace {

using namespace wavetest;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

class NullDevice : public ::testing::Test {
 protected:
  // The last argument of 1 replaces any value inherited from the shell, so these tests get the
  // null device whatever the environment says. It has to be set before the first open in a test.
  void SetUp() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

TEST_F(NullDevice, CapturesSilenceAtTheRealPace) {
  const WaveFormat format = pcm(1);
  ASSERT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer buffers[2] = {Buffer(kFrames * 2), Buffer(kFrames * 2)};

  // Two buffers in turn, as a run uses them: queue the other, wait for this.
  auto queue = [&](Buffer& b) {
    // Arming clears the flags left from the buffer's last turn; with the done flag still set,
    // waitDone would return at once and the pace would go unmeasured.
    b.arm(kFrames * 2);
    ASSERT_EQ(waveInPrepareHeader(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
  };
  // Only one buffer goes in before the start, because turn 0 of the loop queues the second itself.
  queue(buffers[0]);
  const auto start = SteadyClock::now();
  ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);
  constexpr int kBuffers = 160;
  bool allSilent = true;
  for (int turn = 0; turn < kBuffers; ++turn) {
    Buffer& current = buffers[turn % 2];
    // Turn 0 queues buffers[1] and waits for buffers[0]; turn 1 queues buffers[0] again,
    // unprepared at the end of turn 0. The device thus has a next buffer waiting when the current
    // one fills, and the capture loses no time between them.
    queue(buffers[(turn + 1) % 2]);
    ASSERT_TRUE(waitDone(current, 1s)) << "buffer " << turn;
    ASSERT_EQ(waveInUnprepareHeader(in, &current.header, kHeaderSize), MMSYSERR_NOERROR);
    // A fresh Buffer is filled with 0x11, so on first use zeros can only come from the device. The
    // guard bytes at the end lie outside the audio and are left out.
    allSilent = allSilent && current.header.dwBytesRecorded == kFrames * 2 &&
                std::all_of(current.bytes.begin(), current.bytes.end() - kGuardBytes,
                            [](char c) { return c == 0; });
  }
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  const double expected = kBuffers * kFrames / 44100.0;  // 9.999 s
  // The tolerance allows about 9.80 to 10.20 s. The long run makes small errors add up: 60 ms per
  // buffer instead of 62.5 would end at 9.6 s and fail.
  EXPECT_NEAR(seconds, expected, expected * 0.02);
  EXPECT_TRUE(allSilent);

  // The last turn queued buffers[0] once more, so the reset must hand it back before the device
  // can be closed.
  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

TEST_F(NullDevice, PlaysWrittenBuffersAtPaceAndDiscardsThem) {
  const WaveFormat format = pcm(2);
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer buffers[3] = {Buffer(kFrames * 4), Buffer(kFrames * 4), Buffer(kFrames * 4)};
  const auto start = SteadyClock::now();
  for (Buffer& b : buffers) {
    ASSERT_EQ(waveOutPrepareHeader(out, &b.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(out, &b.header, kHeaderSize), MMSYSERR_NOERROR);
  }
  // Buffers finish in the order written, so waiting for the last is enough; the first two are then
  // checked without a wait.
  ASSERT_TRUE(waitDone(buffers[2], 2s));
  // Three buffers last 187 ms; none may finish before its time.
  EXPECT_GE(SteadyClock::now() - start, 180ms);
  EXPECT_TRUE(buffers[0].done() && buffers[1].done());
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(NullDevice, CaptureWaitsForStartAndStopsAtReset) {
  const WaveFormat format = pcm(2);
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer a(kFrames * 4);
  ASSERT_EQ(waveInPrepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  // 150 ms is more than two buffer lengths of 62.5 ms, so a capture running without a start would
  // have filled the buffer by now.
  EXPECT_FALSE(waitDone(a, 150ms));  // not started

  ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);
  // The reset follows the start at once, long before 62.5 ms of sound could fill the buffer. The
  // done flag checked next therefore comes from the reset, and it must be set by the time the call
  // returns.
  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  EXPECT_TRUE(a.done());
  ASSERT_EQ(waveInUnprepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  a.arm(kFrames * 4);
  ASSERT_EQ(waveInPrepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  EXPECT_FALSE(waitDone(a, 150ms));  // reset stopped the capture

  ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);  // restarted, as after a time-out
  EXPECT_TRUE(waitDone(a, 1s));
  // No reset is needed here: the only queued buffer has come back, though the capture was never
  // stopped.
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

// Wake-ups of the program's thread, counted; the test sleeps on them.
std::mutex wakeMutex;
std::condition_variable wakeSignal;
// Guarded by wakeMutex. A count, unlike a flag, keeps a wake-up that arrives before the test
// begins to wait.
int wakeUps = 0;

// Runs on another thread while the test sleeps. The count changes under the mutex so that the
// waiting test cannot miss it, and the lock is released before the notify so that the woken thread
// need not block on it again.
void CountWakeUp() {
  {
    std::lock_guard lock(wakeMutex);
    ++wakeUps;
  }
  wakeSignal.notify_all();
}

// RUSAGE_SELF sums over the threads of the process, so the device's threads count too. The figure
// grows for the life of the process; only a difference between two readings means anything.
long VoluntarySwitches() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_nvcsw;
}

// Capture and playback side by side, as in a run, with the program's thread
// asleep until the device wakes it: each filled capture buffer wakes it once
// (a played buffer does not), and the device's threads sleep until a buffer
// is due in full instead of ticking, so the whole process blocks only a few
// times per buffer.
TEST_F(NullDevice, WakesTheProgramOncePerCaptureBufferAndSleepsBetweenBuffers) {
  platform::setProgramWakeUp(CountWakeUp);
  const WaveFormat mono = pcm(1);
  const WaveFormat stereo = pcm(2);
  HWAVEIN in = nullptr;
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &mono, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  constexpr int kBuffers = 12;
  // The device keeps pointers to the headers, so each Buffer has its own allocation and stays put
  // when the vector grows.
  std::vector<std::unique_ptr<Buffer>> played;
  for (int i = 0; i < kBuffers; ++i) {
    played.push_back(std::make_unique<Buffer>(kFrames * 4, 0));
    ASSERT_EQ(waveOutPrepareHeader(out, &played.back()->header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(out, &played.back()->header, kHeaderSize), MMSYSERR_NOERROR);
  }
  Buffer captured[2] = {Buffer(kFrames * 2), Buffer(kFrames * 2)};
  auto queue = [&](Buffer& b) {
    b.arm(kFrames * 2);
    ASSERT_EQ(waveInPrepareHeader(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &b.header, kHeaderSize), MMSYSERR_NOERROR);
  };
  queue(captured[0]);
  // Read after the opens and writes, so that their own blocking does not count.
  const long switchesBefore = VoluntarySwitches();
  ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);
  for (int turn = 0; turn < kBuffers; ++turn) {
    Buffer& current = captured[turn % 2];
    queue(captured[(turn + 1) % 2]);
    std::unique_lock lock(wakeMutex);
    // Turn 0 needs a count of 1 and turn 11 a count of 12. If the wake-up has already come, the
    // wait returns at once.
    ASSERT_TRUE(wakeSignal.wait_for(lock, 1s, [&] { return wakeUps > turn; }))
        << "no wake-up for buffer " << turn;
    EXPECT_TRUE(current.done()) << "woken before buffer " << turn << " was done";
    lock.unlock();
    ASSERT_EQ(waveInUnprepareHeader(in, &current.header, kHeaderSize), MMSYSERR_NOERROR);
  }
  const long switches = VoluntarySwitches() - switchesBefore;
  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  // All twelve played buffers must have finished before the count is read, or a wake-up caused by
  // a late one could slip past the check.
  EXPECT_TRUE(waitDone(*played.back(), 2s));
  {
    std::lock_guard lock(wakeMutex);
    EXPECT_EQ(wakeUps, kBuffers) << "one per filled buffer; played ones and the reset wake nobody";
  }
  // Ticking threads blocked about 30 times per buffer; sleeping ones a few.
  EXPECT_LT(switches, 6 * kBuffers);
  RecordProperty("voluntary_switches", static_cast<int>(switches));
  platform::setProgramWakeUp(nullptr);
  // The reset returned captured[0]; captured[1] was already unprepared in the last turn, so the
  // results are not checked.
  for (int i = 0; i < 2; ++i) waveInUnprepareHeader(in, &captured[i].header, kHeaderSize);
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

TEST(AudioChoice, AnUnknownDeviceNameOpensNothing) {
  setenv("VARELIUM_AUDIO", "speakers", 1);
  const WaveFormat format = pcm(1);
  HWAVEIN in = nullptr;
  EXPECT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NODRIVER);
  EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  // The handle started as null, so this shows that the failed open handed none out.
  EXPECT_EQ(in, nullptr);
}

}  // namespace
