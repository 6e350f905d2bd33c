// The virtual device chosen by VARELIUM_AUDIO=file:PATH: capture loops the
// samples of a 16-bit PCM WAV file, in the format the program opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/mm/wave_test_support.h"

namespace {

using namespace wavetest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Least significant byte first, as RIFF files store numbers: 44100 is 0xAC44 and is written as 44
// AC. put32 writes its low half first for the same reason, giving 44 AC 00 00.
void put16(std::string& s, uint32_t v) { s += {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

struct WavFormat {
  // The defaults describe a usable file (tag 1 is PCM), so a test names only the field it wants to
  // differ.
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
};

// A WAV file with an odd-sized chunk before the format, as some writers add.
std::string wavBytes(const WavFormat& format, const std::vector<int16_t>& samples) {
  std::string body = "WAVE";
  body += "junk";
  // The size field says 3 although four bytes follow, because RIFF does not count the pad byte. A
  // reader that forgets to skip it looks for the format one byte too early.
  put32(body, 3);
  body += std::string("abc") + '\0';  // padded to even
  body += "fmt ";
  put32(body, 16);
  put16(body, format.tag);
  put16(body, format.channels);
  put32(body, format.rate);
  // Bytes per second, then bytes per frame: 88200 and 2 for the default mono format, 176400 and 4
  // for stereo.
  put32(body, format.rate * format.channels * format.bits / 8);
  put16(body, format.channels * format.bits / 8);
  put16(body, format.bits);
  body += "data";
  // Samples are written as 16 bits whatever format.bits says; a case with other bits changes only
  // what the header claims.
  put32(body, static_cast<uint32_t>(samples.size() * 2));
  for (int16_t v : samples) put16(body, static_cast<uint16_t>(v));
  std::string file = "RIFF";
  // The RIFF size counts everything after itself, including the WAVE tag, which is why that tag is
  // part of the body.
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

class FileDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from sharing one file.
    path_ = fs::temp_directory_path() / ("capture-" + std::to_string(getpid()) + ".wav");
    setenv("VARELIUM_AUDIO", ("file:" + path_.string()).c_str(), 1);
  }
  // Removing a file that is already gone is not an error, so a test may delete it itself.
  void TearDown() override { fs::remove(path_); }

  // The temporary stream is closed at the end of the statement, so all bytes are in the file
  // before a device opens it. Earlier content is replaced.
  void writeFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  // Captures two buffers in the given channel count; their samples in order.
  std::vector<int16_t> captureTwoBuffers(uint16_t channels) {
    const WaveFormat format = pcm(channels);
    HWAVEIN in = nullptr;
    EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // The failed expectation above does not leave the function. An empty result keeps the null
    // handle out of the calls below and fails the callers' size checks.
    if (in == nullptr) return {};
    Buffer a(kFrames * 2 * channels);
    Buffer b(kFrames * 2 * channels);
    // Both buffers are queued before the start, so the second continues where the first ends and
    // the two can be joined as one unbroken stream.
    for (Buffer* x : {&a, &b}) {
      waveInPrepareHeader(in, &x->header, kHeaderSize);
      waveInAddBuffer(in, &x->header, kHeaderSize);
    }
    waveInStart(in);
    // Buffers are filled in the order they were queued, so once b is done a is done too.
    EXPECT_TRUE(waitDone(b, 2s));
    // Reset hands back whatever is still queued, which a close requires; the buffers are locals
    // and must not stay with the device.
    waveInReset(in);
    EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
    std::vector<int16_t> samples = a.samples();
    const std::vector<int16_t> second = b.samples();
    samples.insert(samples.end(), second.begin(), second.end());
    return samples;
  }

  fs::path path_;
};

TEST_F(FileDevice, LoopsTheFileInTheOpenedChannels) {
  constexpr size_t kClipFrames = 1000;  // the capture wraps round it five times
  std::vector<int16_t> mono(kClipFrames);
  std::vector<int16_t> stereo(2 * kClipFrames);
  // Every frame of a clip has its own value, and left and right differ in each frame, so a
  // skipped, repeated or swapped sample shows as a mismatch.
  for (size_t i = 0; i < kClipFrames; ++i) {
    mono[i] = static_cast<int16_t>(7 * i - 3000);
    stereo[2 * i] = static_cast<int16_t>(5 * i);
    stereo[2 * i + 1] = static_cast<int16_t>(-3 * static_cast<int>(i) - 1);
  }
  struct Case {
    uint16_t fileChannels;
    uint16_t captureChannels;
    int16_t (*expected)(const std::vector<int16_t>& clip, size_t frame, int channel);
  };
  const Case cases[] = {
      {1, 1, [](const std::vector<int16_t>& c, size_t f, int) { return c[f]; }},
      {1, 2, [](const std::vector<int16_t>& c, size_t f, int) { return c[f]; }},
      {2, 2, [](const std::vector<int16_t>& c, size_t f, int ch) { return c[2 * f + ch]; }},
      {2, 1,
       [](const std::vector<int16_t>& c, size_t f, int) {
         // The sum is formed as int and cannot overflow; the division cuts toward zero. Frame 100
         // gives (500 - 301) / 2 = 99, and frame 0 gives (0 - 1) / 2 = 0, not -1.
         return static_cast<int16_t>((c[2 * f] + c[2 * f + 1]) / 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fileChannels) + " to " + std::to_string(c.captureChannels));
    const std::vector<int16_t>& clip = c.fileChannels == 1 ? mono : stereo;
    writeFile(wavBytes({.channels = c.fileChannels}, clip));
    const std::vector<int16_t> got = captureTwoBuffers(c.captureChannels);
    ASSERT_EQ(got.size(), 2u * kFrames * c.captureChannels);
    // Mismatches are counted and checked once, so a capture shifted by one frame gives one failure
    // instead of thousands.
    size_t mismatches = 0;
    for (size_t frame = 0; frame < 2 * kFrames; ++frame) {
      for (int ch = 0; ch < c.captureChannels; ++ch) {
        const int16_t want = c.expected(clip, frame % kClipFrames, ch);
        if (got[frame * c.captureChannels + ch] != want) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0u);
  }
}

TEST_F(FileDevice, ConvertsTheFilesRateByInterpolation) {
  std::vector<int16_t> clip(500);
  for (size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<int16_t>(10 * i);
  writeFile(wavBytes({.rate = 22050}, clip));
  const std::vector<int16_t> got = captureTwoBuffers(1);
  ASSERT_EQ(got.size(), 2u * kFrames);
  // Twice the rate: the file's samples with the midpoints between them,
  // wrapping from the last sample back to the first.
  for (size_t j = 0; j < got.size(); ++j) {
    // 500 samples at 22050 become 1000 frames at 44100. Frame 1 lies between 0 and 10 and is 5;
    // frame 999 lies between the last sample, 4990, and the first, 0, and is 2495.
    const size_t k = j % 1000;
    const int a = clip[k / 2];
    const int b = clip[(k / 2 + 1) % clip.size()];
    const int want = k % 2 == 0 ? a : static_cast<int>(std::lround((a + b) / 2.0));
    ASSERT_EQ(got[j], want) << "frame " << j;
  }
}

TEST_F(FileDevice, AFileThatIsNotUsable16BitPcmOpensNothing) {
  const std::vector<int16_t> some(64, 1);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case spoils one thing. The three-channel file holds 63 samples, 21 whole frames, so only
  // its channel count is wrong; the cut at 30 bytes falls inside the size field of the format
  // chunk.
  const Case cases[] = {
      {"not RIFF", "RIFX" + wavBytes({}, some).substr(4)},
      {"8-bit", wavBytes({.bits = 8}, some)},
      {"float", wavBytes({.tag = 3}, some)},
      {"three channels", wavBytes({.channels = 3}, std::vector<int16_t>(63, 1))},
      {"no samples", wavBytes({}, {})},
      {"cut in the header", wavBytes({}, some).substr(0, 30)},
  };
  const WaveFormat format = pcm(1);
  for (const Case& c : cases) {
    writeFile(c.bytes);
    HWAVEIN in = nullptr;
    EXPECT_NE(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR)
        << c.what;
    EXPECT_EQ(in, nullptr) << c.what;
  }
  fs::remove(path_);
  HWAVEIN in = nullptr;
  EXPECT_EQ(waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);

  // A data chunk that claims more than the file holds keeps what is there.
  std::string cut = wavBytes({}, std::vector<int16_t>(2 * kFrames, 9));
  // Drops the last 1000 samples while the header keeps its old size. The rest is looped, and since
  // every sample is 9, anything read past the end would stand out.
  writeFile(cut.substr(0, cut.size() - 2000));
  const std::vector<int16_t> got = captureTwoBuffers(1);
  EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](int16_t v) { return v == 9; }));
}

// Rates outside 4000..192000 samples/s and files of more than an hour are
// refused, with the reason, before anything is converted: a header claiming
// one sample per second would otherwise loop as 44100 frames per sample.
TEST_F(FileDevice, RatesAndLengthsOutsideTheBoundsAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    uint32_t rate;
    size_t samples;
    const char* reason;  // after the path; null: the file is taken
  };
  // Both limits are themselves allowed and their neighbours refused. 4096 samples at 1/s would
  // also last more than an hour, so that case shows the rate is judged first. The last case is
  // 14,400,001 samples, one more than an hour at 4000/s; the lowest rate keeps that file smallest.
  const Case cases[] = {
      {"4000/s", 4000, 64, nullptr},
      {"192000/s", 192000, 64, nullptr},
      {"1/s", 1, 4096, ": sample rate 1 is outside 4000..192000 samples/s"},
      {"3999/s", 3999, 64, ": sample rate 3999 is outside 4000..192000 samples/s"},
      {"192001/s", 192001, 64, ": sample rate 192001 is outside 4000..192000 samples/s"},
      {"an hour and a sample", 4000, 3600 * 4000 + 1, ": more than 3600 s of sound"},
  };
  const WaveFormat format = pcm(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(wavBytes({.rate = c.rate}, std::vector<int16_t>(c.samples, 3)));
    HWAVEIN in = nullptr;
    const MMRESULT opened = waveInOpen(&in, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (c.reason == nullptr) {
      EXPECT_EQ(opened, MMSYSERR_NOERROR);
      EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
    } else {
      EXPECT_EQ(opened, MMSYSERR_NODRIVER);
      EXPECT_EQ(in, nullptr);
      // The whole text is compared, so the path and the reason both have to be there.
      EXPECT_EQ(std::string(waveLastDeviceProblem()), "capture file: " + path_.string() + c.reason);
    }
  }
}

// What follows the data chunk is never taken for samples.
TEST_F(FileDevice, LoopsOnlyWhatTheDataChunkHolds) {
  std::string bytes = wavBytes({}, std::vector<int16_t>(1000, 9));
  bytes += "LIST";
  put32(bytes, 4000);
  // Read as samples these bytes would be 0x7F7F, or 32639, far from 9. The capture is longer than
  // the 1000 samples, so a reader that ran past the data chunk would reach them.
  bytes += std::string(4000, '\x7F');
  writeFile(bytes);
  const std::vector<int16_t> got = captureTwoBuffers(1);
  ASSERT_EQ(got.size(), 2u * kFrames);
  EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](int16_t v) { return v == 9; }));
}

}  // namespace
