// The capture buffers follow the capture format, and the playback device
// plays each packed buffer as it was when queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/SoundDevices.h"
#include "engine/WaveSound.h"
#include "run_fixture.h"

namespace {

using platform::WaveCall;

TEST_F(RunTest, CaptureBuffersAndHeadersFollowTheCaptureFormat) {
  SetupWaveIn();
  EXPECT_EQ(WaveDevices.WaveInFormat.nChannels, 1);
  EXPECT_EQ(WaveDevices.WaveInFormat.nSamplesPerSec, 44100u);
  EXPECT_EQ(WaveDevices.WaveInFormat.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(WaveDevices.WaveInFormat.nBlockAlign, 2);
  EXPECT_EQ(WaveDevices.WaveInFormat.wBitsPerSample, 16);
  EXPECT_EQ(WaveDevices.WaveInFormat.cbSize, 5512);
  EXPECT_EQ(WaveDevices.WaveInBufferA.size(), 5512u);
  EXPECT_EQ(WaveDevices.WaveInHeaderB.dwBufferLength, 5512u);
  EXPECT_EQ(WaveDevices.WaveInHeaderB.lpData, WaveDevices.WaveInBufferB.data());

  Settings.StereoInput = 1;
  Settings.WaveInChannels = 2;
  Settings.WaveInBlockAlign = 4;
  Settings.WaveInBytesPerSecond = 176400;
  Settings.WaveInBufferBytes = 20000;  // a stored size the buffers do not have
  SetupWaveIn();
  EXPECT_EQ(WaveDevices.WaveInBufferA.size(), 11024u);
  EXPECT_EQ(WaveDevices.WaveInHeaderA.dwBufferLength, 11024u);
  EXPECT_EQ(ValidCaptureBufferBytes(), 11024u);

  Settings.WaveInBytesPerSecond = 88200;  // inconsistent with two channels
  EXPECT_EQ(ValidCaptureBufferBytes(), 0u);
}

TEST_F(RunTest, PlaybackPlaysABufferAsItWasWhenQueued) {
  std::fill(std::begin(WaveDevices.WaveOutBufferA), std::end(WaveDevices.WaveOutBufferA), 1);
  SetupWaveOut();
  ASSERT_FALSE(OpenWaveOut());
  ASSERT_FALSE(PrepareWaveOutHeader(WaveSlot::A));
  WriteWaveOut(WaveSlot::A);
  EXPECT_TRUE(WaveOutSlotBusy(WaveSlot::A));
  // The sound stage packs the next block while the device still plays.
  std::fill(std::begin(WaveDevices.WaveOutBufferA), std::end(WaveDevices.WaveOutBufferA), 2);
  ASSERT_EQ(device.completePlayback(1), 1u);
  ASSERT_EQ(device.played().size(), 2u * 2756);
  EXPECT_TRUE(std::all_of(device.played().begin(), device.played().end(),
                          [](std::int16_t s) { return s == 0x0101; }));
  EXPECT_FALSE(WaveOutSlotBusy(WaveSlot::A));
  EXPECT_FALSE(CloseSoundDevices());
  EXPECT_FALSE(device.playbackFormat().has_value());
}

// The first buffer a run plays is silence, whatever the previous run packed
// last into buffer A; after it each turn queues the other buffer once, so
// every turn's packing is played once and in turn, the last one at the start
// of the turn whose wait is stopped.
TEST_F(RunTest, RunPlaysEachPackedBufferOnceInTurn) {
  std::fill(std::begin(WaveDevices.WaveOutBufferA), std::end(WaveDevices.WaveOutBufferA), 1);
  // The left channel repeats a block of ones (put there once the run's
  // start has put the voices to rest); turn k packs it at volume k.
  host.Place(BlockId::WaveOut);
  Settings.WaveOutTone[0] = 1;
  DeliverThenStopAfter(4);
  host.OnPump = [deliver = host.OnPump](FakeRunHost& h) {
    if (TurnsDone() == 0)
      std::fill(std::begin(WaveSynth.Blocks[0]), std::end(WaveSynth.Blocks[0]), 1);
    Settings.WaveOutVolume[0] = static_cast<float>(TurnsDone() + 1);
    deliver(h);
  };
  StartRun();
  const auto& played = device.played();
  ASSERT_EQ(played.size() % (2 * 2756), 0u);
  std::vector<std::int16_t> order;
  for (std::size_t i = 0; i < played.size(); i += 2 * 2756) order.push_back(played[i]);
  EXPECT_EQ(order, (std::vector<std::int16_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(device.playbackFormat(), std::nullopt);
}

TEST_F(RunTest, DestroyClosesTheDevicesBeforeFreeingTheBuffers) {
  SetupWaveIn();
  ASSERT_FALSE(OpenWaveIn());
  ASSERT_FALSE(PrepareWaveInHeader(WaveSlot::A));
  ASSERT_FALSE(AddWaveInBuffer(WaveSlot::A));
  ASSERT_FALSE(StartWaveIn());
  ReleaseRunAtDestroy();
  EXPECT_EQ(device.callCount(WaveCall::InClose), 1);
  EXPECT_FALSE(device.captureFormat().has_value());
  EXPECT_TRUE(WaveDevices.WaveInBufferA.empty());
  // Capture into a freed buffer is impossible: nothing is queued any more.
  EXPECT_FALSE(device.completeCapture(Samples));
}

}  // namespace
