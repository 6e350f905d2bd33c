// The sound card's playback plays from a cushion of two buffers: it starts
// once the cushion is full, gathers it again after running dry, and holds a
// buffer back while there is no room for it.
#include "platform/mm/playback_cushion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wave_test_support.h"

namespace {

using platform::wave::PlaybackCushion;
using platform::wave::WaveQueue;
using wavetest::Buffer;

constexpr uint32_t kBlockAlign = 4;
constexpr uint32_t kBytes = 400;  // 100 frames per buffer

struct CushionFixture : ::testing::Test {
  WaveQueue queue{kBlockAlign, false};
  PlaybackCushion cushion{queue, kBlockAlign};

  void write(Buffer& buffer) {
    buffer.header.dwFlags = WHDR_PREPARED | WHDR_INQUEUE;
    ASSERT_TRUE(queue.add(&buffer.header));
    cushion.bufferQueued(buffer.header.dwBufferLength);
  }
  // What the device's thread plays next, a byte of each frame.
  std::vector<uint8_t> play(size_t frames) {
    std::vector<uint8_t> out(frames * kBlockAlign, 0xEE);
    cushion.play(out.data(), out.size());
    std::vector<uint8_t> firstBytes;
    for (size_t i = 0; i < out.size(); i += kBlockAlign) firstBytes.push_back(out[i]);
    return firstBytes;
  }
  static std::vector<uint8_t> run(uint8_t value, size_t frames) {
    return std::vector<uint8_t>(frames, value);
  }
};

TEST_F(CushionFixture, StartsOnceTwoBuffersAreInAndPlaysThemInOrder) {
  EXPECT_EQ(play(50), run(0, 50));  // nothing written: silence
  Buffer a(kBytes, 1), b(kBytes, 2), c(kBytes, 3);
  write(a);
  EXPECT_EQ(play(50), run(0, 50));  // one buffer is no cushion yet
  EXPECT_TRUE(a.done());            // but it is in the cushion
  EXPECT_FALSE(cushion.playing());
  write(b);
  std::vector<uint8_t> expected = run(1, 100);
  const std::vector<uint8_t> twos = run(2, 30);
  expected.insert(expected.end(), twos.begin(), twos.end());
  EXPECT_EQ(play(130), expected);
  EXPECT_TRUE(cushion.playing());
  // A buffer written in time plays on with no gap.
  write(c);
  expected = run(2, 70);
  const std::vector<uint8_t> threes = run(3, 10);
  expected.insert(expected.end(), threes.begin(), threes.end());
  EXPECT_EQ(play(80), expected);
  EXPECT_TRUE(a.guardIntact() && b.guardIntact() && c.guardIntact());
}

TEST_F(CushionFixture, AfterRunningDryItGathersTheCushionAgainInsteadOfPlayingSlivers) {
  Buffer a(kBytes, 1), b(kBytes, 2), c(kBytes, 3), d(kBytes, 4);
  write(a);
  write(b);
  std::vector<uint8_t> expected = run(1, 100);
  const std::vector<uint8_t> twos = run(2, 100);
  expected.insert(expected.end(), twos.begin(), twos.end());
  const std::vector<uint8_t> silence = run(0, 20);
  expected.insert(expected.end(), silence.begin(), silence.end());
  EXPECT_EQ(play(220), expected);  // ran dry: the rest is silence
  EXPECT_FALSE(cushion.playing());
  write(c);  // late: alone it would be a sliver between gaps
  EXPECT_EQ(play(60), run(0, 60));
  write(d);
  expected = run(3, 100);
  const std::vector<uint8_t> fours = run(4, 100);
  expected.insert(expected.end(), fours.begin(), fours.end());
  EXPECT_EQ(play(200), expected);
}

TEST_F(CushionFixture, ABufferWaitsInTheQueueWhileTheCushionIsFull) {
  Buffer a(kBytes, 1), b(kBytes, 2), c(kBytes, 3);
  write(a);
  write(b);
  write(c);
  play(0);
  EXPECT_TRUE(a.done());
  EXPECT_TRUE(b.done());
  EXPECT_FALSE(c.done());  // no room: the sound lags the writes by two buffers at most
  EXPECT_EQ(cushion.held(), 2 * kBytes);
  EXPECT_EQ(play(40), run(1, 40));
  // Room for 40 frames of c is made; the next call takes them in first.
  EXPECT_EQ(cushion.held(), 2 * kBytes - 40 * kBlockAlign);
  std::vector<uint8_t> expected = run(1, 60);
  const std::vector<uint8_t> twos = run(2, 40);
  expected.insert(expected.end(), twos.begin(), twos.end());
  EXPECT_EQ(play(100), expected);
  EXPECT_FALSE(c.done());
  play(0);
  EXPECT_TRUE(c.done());
  expected = run(2, 60);
  const std::vector<uint8_t> threes = run(3, 100);
  expected.insert(expected.end(), threes.begin(), threes.end());
  EXPECT_EQ(play(160), expected);
}

TEST_F(CushionFixture, ALongerBufferGrowsTheCushionKeepingWhatItHolds) {
  Buffer a(kBytes, 1), b(2 * kBytes, 2);
  write(a);
  play(0);
  write(b);  // the cushion is now four short buffers long; a and b fill three
  EXPECT_EQ(play(50), run(0, 50));
  Buffer c(kBytes, 3);
  write(c);
  std::vector<uint8_t> expected = run(1, 100);
  const std::vector<uint8_t> twos = run(2, 200);
  const std::vector<uint8_t> threes = run(3, 100);
  expected.insert(expected.end(), twos.begin(), twos.end());
  expected.insert(expected.end(), threes.begin(), threes.end());
  EXPECT_EQ(play(400), expected);
}

}  // namespace
