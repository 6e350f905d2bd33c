/*
 * Runs the wave functions against a scripted device that moves sound only when the test tells it
 * to, so no result depends on the clock. A ScriptedWaveDevice has to exist before the opens, which
 * then reach it without being given it. Capture tests prepare, queue and start, then push samples
 * in; playback tests write buffers, then let the script complete them and read back what was
 * played. Along the way they check the header flags, the recorded lengths and the guard bytes past
 * each buffer's end. The last test makes chosen calls fail and checks that they are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/mm/scripted_wave_device.h"
#include "tests/platform/mm/wave_test_support.h"

namespace {

using namespace wavetest;

// Opens a mono capture with a_ and then b_ queued, which fixes the order they fill in. The capture
// is left stopped, so each test decides when to start it.
class ScriptedCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    const WaveFormat format = pcm(1);
    ASSERT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInOpen(&in_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    for (Buffer* b : {&a_, &b_}) {
      ASSERT_EQ(waveInPrepareHeader(in_, &b->header, kHeaderSize), MMSYSERR_NOERROR);
      ASSERT_EQ(waveInAddBuffer(in_, &b->header, kHeaderSize), MMSYSERR_NOERROR);
    }
  }

  platform::ScriptedWaveDevice script_;
  HWAVEIN in_ = nullptr;
  Buffer a_{kFrames * 2};
  Buffer b_{kFrames * 2};
};

TEST_F(ScriptedCapture, CompletesQueuedBuffersInOrderOnDemand) {
  const std::vector<int16_t> first = ramp(kFrames);
  EXPECT_FALSE(script_.completeCapture(first));  // not started yet
  ASSERT_EQ(waveInStart(in_), MMSYSERR_NOERROR);
  EXPECT_TRUE(script_.captureRunning());
  EXPECT_EQ(script_.captureFormat()->nChannels, 1);

  ASSERT_TRUE(script_.completeCapture(first));
  // The sample block refused before the start used up no buffer: a_ is still the first to be
  // filled.
  EXPECT_TRUE(a_.done());
  EXPECT_EQ(a_.header.dwFlags & WHDR_INQUEUE, 0u);
  EXPECT_EQ(a_.header.dwBytesRecorded, kFrames * 2);
  EXPECT_EQ(a_.samples(), first);
  EXPECT_FALSE(b_.done());

  // Too many samples: the buffer takes what fits and nothing past its end.
  ASSERT_TRUE(script_.completeCapture(ramp(kFrames + 500, 7)));
  EXPECT_TRUE(b_.done());
  EXPECT_EQ(b_.samples(), ramp(kFrames, 7));
  EXPECT_TRUE(b_.guardIntact());

  EXPECT_FALSE(script_.completeCapture(first));  // nothing queued
  for (Buffer* b : {&a_, &b_}) {
    EXPECT_EQ(waveInUnprepareHeader(in_, &b->header, kHeaderSize), MMSYSERR_NOERROR);
    EXPECT_EQ(b->header.dwFlags & WHDR_PREPARED, 0u);
  }
  // Closing needs no reset here, because both buffers have already come back.
  EXPECT_EQ(waveInClose(in_), MMSYSERR_NOERROR);
}

TEST_F(ScriptedCapture, FewerSamplesLeaveSilenceAfterThem) {
  ASSERT_EQ(waveInStart(in_), MMSYSERR_NOERROR);
  // completeCapture finishes a whole buffer even with 10 samples: the rest is written as zeros
  // over the 0x11 fill, and the full length counts as recorded. feedCapture, by contrast, leaves a
  // partly filled buffer queued.
  ASSERT_TRUE(script_.completeCapture(ramp(10)));
  std::vector<int16_t> expected = ramp(10);
  expected.resize(kFrames, 0);
  EXPECT_EQ(a_.samples(), expected);
  EXPECT_EQ(a_.header.dwBytesRecorded, kFrames * 2);
}

TEST_F(ScriptedCapture, ResetReturnsQueuedBuffersDoneAndStopsTheCapture) {
  ASSERT_EQ(waveInStart(in_), MMSYSERR_NOERROR);
  EXPECT_EQ(script_.feedCapture(ramp(100)), 100u);  // A partly filled
  EXPECT_FALSE(a_.done());
  // A buffer the device still holds can be neither unprepared nor abandoned by a close. Both calls
  // are refused, and the reset below still finds the buffers queued.
  EXPECT_EQ(waveInUnprepareHeader(in_, &a_.header, kHeaderSize), WAVERR_STILLPLAYING);
  EXPECT_EQ(waveInClose(in_), WAVERR_STILLPLAYING);

  ASSERT_EQ(waveInReset(in_), MMSYSERR_NOERROR);
  EXPECT_TRUE(a_.done());
  EXPECT_TRUE(b_.done());
  // The reset keeps what had arrived: 100 mono samples of 2 bytes make 200. Untouched b_ reports
  // 0.
  EXPECT_EQ(a_.header.dwBytesRecorded, 200u);
  EXPECT_EQ(b_.header.dwBytesRecorded, 0u);
  EXPECT_EQ((a_.header.dwFlags | b_.header.dwFlags) & WHDR_INQUEUE, 0u);
  EXPECT_EQ(script_.queuedCaptureBuffers(), 0u);
  EXPECT_FALSE(script_.captureRunning());

  // A buffer queued after the reset fills only once the capture restarts.
  a_.arm(kFrames * 2);
  ASSERT_EQ(waveInUnprepareHeader(in_, &a_.header, kHeaderSize), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInPrepareHeader(in_, &a_.header, kHeaderSize), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInAddBuffer(in_, &a_.header, kHeaderSize), MMSYSERR_NOERROR);
  EXPECT_FALSE(script_.completeCapture(ramp(kFrames)));
  EXPECT_EQ(script_.feedCapture(ramp(kFrames)), 0u);
  ASSERT_EQ(waveInStart(in_), MMSYSERR_NOERROR);
  EXPECT_TRUE(script_.completeCapture(ramp(kFrames)));
  EXPECT_TRUE(a_.done());
}

TEST_F(ScriptedCapture, FeedingSpansBuffersAsARunningCardWould) {
  ASSERT_EQ(waveInStart(in_), MMSYSERR_NOERROR);
  // The first kFrames samples fill a_ and the last 40 go to the start of b_.
  const std::vector<int16_t> stream = ramp(kFrames + 40);
  EXPECT_EQ(script_.feedCapture(stream), stream.size());
  EXPECT_TRUE(a_.done());
  EXPECT_FALSE(b_.done());
  const std::vector<int16_t> inB = b_.samples();
  EXPECT_EQ(std::vector<int16_t>(inB.begin(), inB.begin() + 40),
            std::vector<int16_t>(stream.begin() + kFrames, stream.end()));
  // More than the queue holds: the rest is dropped, nothing overruns.
  EXPECT_EQ(script_.feedCapture(ramp(2 * kFrames)), kFrames - 40);
  // b_ already held 40 samples, so the kFrames - 40 just accepted fill it exactly.
  EXPECT_TRUE(b_.done());
  EXPECT_TRUE(a_.guardIntact());
  EXPECT_TRUE(b_.guardIntact());
}

TEST(ScriptedCaptureLength, FillsWholeFramesOnlyUpToTheBufferLength) {
  platform::ScriptedWaveDevice script;
  const WaveFormat format = pcm(2);
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  struct Case {
    uint32_t length;
    uint32_t filled;
  };
  // A stereo frame takes 4 bytes. 11026 bytes hold 2756 whole frames, or 11024 bytes, with 2 left
  // over; 3 bytes hold no frame at all.
  for (const Case c : {Case{11024, 11024}, Case{11026, 11024}, Case{3, 0}, Case{0, 0}}) {
    Buffer buffer(c.length);
    ASSERT_EQ(waveInPrepareHeader(in, &buffer.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &buffer.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInStart(in), MMSYSERR_NOERROR);
    // This offers 22048 bytes, twice what the longest case can take, so the buffer's length is the
    // only limit.
    script.feedCapture(ramp(4 * kFrames));
    // A buffer too short for one frame must still come back, with 0 bytes recorded, or it would
    // stay at the head of the queue and block those behind it.
    EXPECT_TRUE(buffer.done()) << c.length;
    EXPECT_EQ(buffer.header.dwBytesRecorded, c.filled) << c.length;
    EXPECT_TRUE(buffer.guardIntact()) << c.length;
    // Bytes past the last whole frame keep their 0x11 fill: 2 of them for 11026, 3 for 3. For
    // 11024 and 0 the range is empty and the check passes by itself.
    EXPECT_TRUE(std::all_of(buffer.bytes.begin() + c.filled, buffer.bytes.end() - kGuardBytes,
                            [](char x) { return x == 0x11; }))
        << c.length;
    // Stops the capture, so that the next case again queues its buffer before the start.
    ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  }
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

// Opens a stereo playback with nothing written yet. The two buffers hold different ramps, so a
// swapped order would show in what was played.
class ScriptedPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    const WaveFormat format = pcm(2);
    ASSERT_EQ(waveOutOpen(&out_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    a_.setSamples(ramp(kFrames * 2, 1));
    b_.setSamples(ramp(kFrames * 2, -9000));
  }

  // Only queues the buffer; it is not played until completePlayback is called.
  void write(Buffer& b) {
    ASSERT_EQ(waveOutPrepareHeader(out_, &b.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(out_, &b.header, kHeaderSize), MMSYSERR_NOERROR);
  }

  platform::ScriptedWaveDevice script_;
  HWAVEOUT out_ = nullptr;
  Buffer a_{kFrames * 4};
  Buffer b_{kFrames * 4};
};

TEST_F(ScriptedPlayback, RecordsWhatIsPlayedInOrder) {
  write(a_);
  write(b_);
  EXPECT_EQ(script_.queuedPlaybackBuffers(), 2u);
  // The argument is an upper limit: 5 are asked for, and the 2 queued are completed.
  EXPECT_EQ(script_.completePlayback(5), 2u);
  EXPECT_TRUE(a_.done());
  EXPECT_TRUE(b_.done());
  std::vector<int16_t> expected = a_.samples();
  const std::vector<int16_t> second = b_.samples();
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(script_.played(), expected);
  EXPECT_EQ(script_.playbackFormat()->nChannels, 2);
  EXPECT_EQ(waveOutUnprepareHeader(out_, &a_.header, kHeaderSize), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutClose(out_), MMSYSERR_NOERROR);
}

TEST_F(ScriptedPlayback, AHeaderReArmedWhileQueuedIsNotQueuedTwice) {
  write(a_);
  a_.arm(kFrames * 4);  // flags cleared while the device still holds it
  EXPECT_EQ(waveOutPrepareHeader(out_, &a_.header, kHeaderSize), MMSYSERR_NOERROR);
  // With the flags cleared, the header no longer shows that it is queued, so the device has to
  // know it from its own queue. Queuing it again would play the same memory twice.
  EXPECT_EQ(waveOutWrite(out_, &a_.header, kHeaderSize), WAVERR_STILLPLAYING);
  // The flag that arm cleared is back after the refused write, so the header again tells the truth
  // about being queued.
  EXPECT_NE(a_.header.dwFlags & WHDR_INQUEUE, 0u);
  EXPECT_EQ(waveOutUnprepareHeader(out_, &a_.header, kHeaderSize), WAVERR_STILLPLAYING);
  EXPECT_EQ(script_.queuedPlaybackBuffers(), 1u);
  EXPECT_EQ(script_.completePlayback(2), 1u);
  // One buffer of kFrames stereo frames, played once; a second queuing would have doubled this.
  EXPECT_EQ(script_.played().size(), kFrames * 2);
}

TEST_F(ScriptedPlayback, ResetReturnsQueuedBuffersUnplayed) {
  write(a_);
  write(b_);
  EXPECT_EQ(waveOutClose(out_), WAVERR_STILLPLAYING);
  ASSERT_EQ(waveOutReset(out_), MMSYSERR_NOERROR);
  EXPECT_TRUE(a_.done());
  EXPECT_TRUE(b_.done());
  EXPECT_EQ(script_.completePlayback(), 0u);
  // Buffers returned by a reset are marked done but never count as played.
  EXPECT_TRUE(script_.played().empty());
  EXPECT_EQ(waveOutClose(out_), MMSYSERR_NOERROR);
}

TEST(ScriptedFailures, ChosenCallsFailWithTheirCodeAndEveryCallIsCounted) {
  platform::ScriptedWaveDevice script;
  const WaveFormat format = pcm(2);
  script.failCall(platform::WaveCall::InQuery, WAVERR_BADFORMAT);
  EXPECT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT);
  // Failures are set for each kind of call. The query and the real open are separate kinds
  // although both go through waveInOpen, so the open below succeeds while the query is still set
  // to fail.
  script.failCall(platform::WaveCall::OutOpen, MMSYSERR_NODRIVER);
  HWAVEOUT out = nullptr;
  EXPECT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
  EXPECT_EQ(out, nullptr);

  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer a(kFrames * 4);
  // Lambdas without captures convert to plain function pointers, which gives calls with different
  // parameters one signature.
  struct Case {
    platform::WaveCall call;
    MMRESULT (*invoke)(HWAVEIN, Buffer&);
  };
  // The order matters, since each entry's successful second call prepares the ground for the next:
  // prepare before add, reset before unprepare, close last.
  const Case cases[] = {
      {platform::WaveCall::InPrepare,
       [](HWAVEIN h, Buffer& b) { return waveInPrepareHeader(h, &b.header, kHeaderSize); }},
      {platform::WaveCall::InAddBuffer,
       [](HWAVEIN h, Buffer& b) { return waveInAddBuffer(h, &b.header, kHeaderSize); }},
      {platform::WaveCall::InStart, [](HWAVEIN h, Buffer&) { return waveInStart(h); }},
      {platform::WaveCall::InReset, [](HWAVEIN h, Buffer&) { return waveInReset(h); }},
      {platform::WaveCall::InUnprepare,
       [](HWAVEIN h, Buffer& b) { return waveInUnprepareHeader(h, &b.header, kHeaderSize); }},
      {platform::WaveCall::InClose, [](HWAVEIN h, Buffer&) { return waveInClose(h); }},
  };
  for (const Case& c : cases) {
    script.failCall(c.call, MMSYSERR_ERROR);
    EXPECT_EQ(c.invoke(in, a), MMSYSERR_ERROR) << static_cast<int>(c.call);
    // MMSYSERR_NOERROR lifts the failure. The repeated call must then succeed, which shows that
    // the failed one changed nothing: a failed close, for example, leaves the handle open.
    script.failCall(c.call, MMSYSERR_NOERROR);
    EXPECT_EQ(c.invoke(in, a), MMSYSERR_NOERROR) << static_cast<int>(c.call);
    // The refused call counts as well as the successful one, hence 2.
    EXPECT_EQ(script.callCount(c.call), 2) << static_cast<int>(c.call);
  }
  EXPECT_EQ(script.callCount(platform::WaveCall::InQuery), 1);
  EXPECT_EQ(script.callCount(platform::WaveCall::InOpen), 1);
  EXPECT_EQ(script.callCount(platform::WaveCall::OutOpen), 1);
}

}  // namespace
