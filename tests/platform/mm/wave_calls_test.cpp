// Argument, state and handle checks of the wave calls, the same for every
// device; the scripted device keeps them free of timing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/mm/scripted_wave_device.h"
#include "tests/platform/mm/wave_test_support.h"

namespace {

using namespace wavetest;

// Each refusal starts from a format or argument list that is otherwise valid, so the result can
// only come from the one thing that was changed. The test goes from formats to device, flags and
// pointers, and ends with opens that succeed.
TEST(WaveOpen, ChecksFormatFlagsAndDevice) {
  platform::ScriptedWaveDevice script;
  struct Case {
    const char* what;
    void (*change)(WaveFormat&);
  };
  // Each entry spoils one property of pcm(2), whose block align is 4 and whose byte rate is 44100
  // * 4 = 176400. The values 2 and 88200 would be right for mono, so they are refused only because
  // they contradict the two channels.
  const Case badFormats[] = {
      {"not PCM", [](WaveFormat& f) { f.wFormatTag = 3; }},
      {"8 bits", [](WaveFormat& f) { f.wBitsPerSample = 8; }},
      {"3 channels", [](WaveFormat& f) { f.nChannels = 3; }},
      {"no channels", [](WaveFormat& f) { f.nChannels = 0; }},
      {"block align", [](WaveFormat& f) { f.nBlockAlign = 2; }},
      {"bytes per second", [](WaveFormat& f) { f.nAvgBytesPerSec = 88200; }},
      {"rate 0",
       [](WaveFormat& f) {
         // Both fields go to zero together so that the byte rate still equals rate times block
         // align (0 * 4 = 0). That leaves the zero rate itself as the only reason to refuse.
         f.nSamplesPerSec = 0;
         f.nAvgBytesPerSec = 0;
       }},
  };
  for (const Case& c : badFormats) {
    WaveFormat format = pcm(2);
    c.change(format);
    HWAVEIN in = nullptr;
    // A format query needs no place for a handle, so the null pointer does not hide the verdict on
    // the format.
    EXPECT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT)
        << c.what;
    EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), WAVERR_BADFORMAT)
        << c.what;
    HWAVEOUT out = nullptr;
    EXPECT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), WAVERR_BADFORMAT)
        << c.what;
  }

  const WaveFormat mono = pcm(1);
  HWAVEIN in = nullptr;
  EXPECT_EQ(waveInOpen(&in, 3, &mono, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, &mono, 0, 0, 0x30000 /* a callback */),
            MMSYSERR_INVALFLAG);
  // Without the query flag a place for the handle is required, even though the format and the
  // device are good.
  EXPECT_EQ(waveInOpen(nullptr, WAVE_MAPPER, &mono, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
  EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, nullptr, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
  EXPECT_EQ(in, nullptr);
  // The count covers each capture open so far, the queries for the bad formats included.
  EXPECT_EQ(script.callCount(platform::WaveCall::InOpen), 0);  // refused before the device

  // The query opens nothing; device 0 is the default device too.
  EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, &mono, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
  EXPECT_EQ(in, nullptr);
  // The query was answered without leaving a capture format set on the device.
  EXPECT_FALSE(script.captureFormat().has_value());
  EXPECT_EQ(waveInOpen(&in, 0, &mono, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  EXPECT_NE(in, nullptr);
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

// Takes one header through its whole life: unprepared, prepared, queued, handed back and
// unprepared again. The order matters, as each step relies on the flags the step before it left.
TEST(WaveHeaders, PrepareQueueAndUnprepareFollowTheHeaderState) {
  platform::ScriptedWaveDevice script;
  const WaveFormat format = pcm(1);
  HWAVEIN in = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer a(kFrames * 2);

  EXPECT_EQ(waveInPrepareHeader(in, &a.header, kHeaderSize - 1), MMSYSERR_INVALPARAM);
  EXPECT_EQ(waveInPrepareHeader(in, nullptr, kHeaderSize), MMSYSERR_INVALPARAM);
  // Even a buffer of length 0 holds its guard bytes, so its data pointer is not null until it is
  // cleared by hand.
  Buffer noData(0);
  noData.header.lpData = nullptr;
  EXPECT_EQ(waveInPrepareHeader(in, &noData.header, kHeaderSize), MMSYSERR_INVALPARAM);

  // The refused prepare above must not have marked the header, or this call would queue it.
  EXPECT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), WAVERR_UNPREPARED);
  ASSERT_EQ(waveInPrepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  EXPECT_EQ(a.header.dwFlags, WHDR_PREPARED);
  // Queuing has to clear this flag. A caller that polls for done would otherwise take the buffer
  // as filled the moment it was queued.
  a.header.dwFlags |= WHDR_DONE;  // left over from an earlier turn
  ASSERT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  EXPECT_EQ(a.header.dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
  // While the device holds a header it can be neither queued twice nor unprepared. Both refusals
  // leave its flags and the single queue entry alone.
  EXPECT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), WAVERR_STILLPLAYING);
  EXPECT_EQ(waveInUnprepareHeader(in, &a.header, kHeaderSize), WAVERR_STILLPLAYING);
  EXPECT_EQ(script.queuedCaptureBuffers(), 1u);

  // Reset gives back queued buffers even though the capture was never started: the queued flag
  // goes, done is set and prepared stays, so the header can then be unprepared.
  ASSERT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  EXPECT_EQ(a.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
  EXPECT_EQ(waveInUnprepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  EXPECT_EQ(a.header.dwFlags, WHDR_DONE);
  // Unprepare takes away only the prepared flag, and a header without it counts as a success, so
  // cleanup code may call it twice.
  EXPECT_EQ(waveInUnprepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);  // again
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

TEST(WaveHandles, ClosedAndForeignHandlesAreRefusedSafely) {
  platform::ScriptedWaveDevice script;
  const WaveFormat format = pcm(2);
  HWAVEIN in = nullptr;
  HWAVEOUT out = nullptr;
  ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer a(kFrames * 4);

  // A playback handle given to a capture call, and the reverse.
  EXPECT_EQ(waveInStart(reinterpret_cast<HWAVEIN>(out)), MMSYSERR_INVALHANDLE);
  // Both handles are open here, so the refusal is about their kind and not about their state.
  EXPECT_EQ(waveOutReset(reinterpret_cast<HWAVEOUT>(in)), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveInStart(nullptr), MMSYSERR_INVALHANDLE);

  // Close takes the handle by value, so both variables keep their old, now stale, values for the
  // calls below.
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
  EXPECT_EQ(waveInClose(in), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutClose(out), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveInPrepareHeader(in, &a.header, kHeaderSize), MMSYSERR_INVALHANDLE);
  // The header was never prepared, yet the result names the handle: the handle is checked before
  // the header's state.
  EXPECT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveInStart(in), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveInReset(in), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(waveOutWrite(out, &a.header, kHeaderSize), MMSYSERR_INVALHANDLE);
}

TEST(WaveHandles, DevicesOutliveTheScriptThatOpenedThem) {
  HWAVEIN in = nullptr;
  // Declared outside the block because the device holds this header until the reset, after the
  // script is gone.
  Buffer a(kFrames * 2);
  {
    platform::ScriptedWaveDevice script;
    const WaveFormat format = pcm(1);
    ASSERT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInPrepareHeader(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(in, &a.header, kHeaderSize), MMSYSERR_NOERROR);
  }
  // The script has been destroyed with a buffer still queued. The open device must go on working
  // without it and hand the buffer back on reset.
  EXPECT_EQ(waveInStart(in), MMSYSERR_NOERROR);
  EXPECT_EQ(waveInReset(in), MMSYSERR_NOERROR);
  EXPECT_TRUE(a.done());
  EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
}

// Opens a capture and a playback device on the virtual device, leaves
// buffers queued and running, and ends the process.
[[noreturn]] void exitWithDevicesRunning() {
  setenv("VARELIUM_AUDIO", "null", 1);
  static Buffer in1(kFrames * 2);
  static Buffer out1(kFrames * 4);
  static Buffer out2(kFrames * 4);
  const WaveFormat mono = pcm(1);
  const WaveFormat stereo = pcm(2);
  HWAVEIN in = nullptr;
  HWAVEOUT out = nullptr;
  // The codes 2 and 3 tell a failed open apart from the expected 0, and std::_Exit leaves at once
  // without running the cleanup under test.
  if (waveInOpen(&in, WAVE_MAPPER, &mono, 0, 0, CALLBACK_NULL) != 0) std::_Exit(2);
  if (waveOutOpen(&out, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL) != 0) std::_Exit(3);
  waveInPrepareHeader(in, &in1.header, kHeaderSize);
  waveInAddBuffer(in, &in1.header, kHeaderSize);
  waveInStart(in);
  for (Buffer* b : {&out1, &out2}) {
    waveOutPrepareHeader(out, &b->header, kHeaderSize);
    waveOutWrite(out, &b->header, kHeaderSize);
  }
  // Unlike std::_Exit, this runs the exit handlers and the destructors of static objects, here
  // while both devices are still open with work queued.
  std::exit(0);
}

TEST(WaveDevices, TheProcessEndsCleanlyWithDevicesStillRunning) {
  // This style runs the test program afresh for the child instead of only forking, so threads left
  // by earlier tests cannot disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A crash during shutdown ends the child by a signal, which does not count as exit code 0.
  EXPECT_EXIT(exitWithDevicesRunning(), ::testing::ExitedWithCode(0), "");
}

TEST(WaveErrorText, NamesEachResult) {
  char text[128];
  EXPECT_EQ(waveInGetErrorText(WAVERR_BADFORMAT, text, sizeof(text)), MMSYSERR_NOERROR);
  EXPECT_STREQ(text, "The sound device does not support this wave format.");
  char small[8];
  // The size given includes the terminator, so 8 bytes leave room for 7 characters, and a cut text
  // still counts as success.
  EXPECT_EQ(waveOutGetErrorText(WAVERR_STILLPLAYING, small, sizeof(small)), MMSYSERR_NOERROR);
  EXPECT_EQ(std::strlen(small), sizeof(small) - 1);  // cut, still terminated
  EXPECT_EQ(waveInGetErrorText(4711, text, sizeof(text)), MMSYSERR_BADERRNUM);
  EXPECT_EQ(waveInGetErrorText(MMSYSERR_NOERROR, nullptr, 10), MMSYSERR_INVALPARAM);
}

}  // namespace
