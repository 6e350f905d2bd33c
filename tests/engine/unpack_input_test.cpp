// Unpacking a captured buffer into the Left and Right sample arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/InputUnpack.h"

namespace {

// Lays samples out low byte first, the order the unpackers read. Going through uint16_t keeps the
// bit pattern of negative values: -2000 is 0xF830 and becomes 0x30, 0xF8.
std::vector<std::uint8_t> Bytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return bytes;
}

TEST(Unpack, StereoFrameFirstSampleGoesRightSecondLeft) {
  const auto data = Bytes({1000, -2000, 32767, -32768});
  UnpackStereoFrames(data.data(), data.size(), 2);
  EXPECT_EQ(Input.InputIntRight[0], 1000);
  EXPECT_EQ(Input.InputIntLeft[0], -2000);
  EXPECT_EQ(Input.InputIntRight[1], 32767);
  EXPECT_EQ(Input.InputIntLeft[1], -32768);
  EXPECT_FLOAT_EQ(Input.InputSamplesRight[0], 1000.0f);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[0], -2000.0f);

  // Bytes written by hand check the byte order without relying on Bytes: 0x01, 0x00 is 1 and 0xFF,
  // 0xFF is -1.
  const std::uint8_t raw[] = {0x01, 0x00, 0xFF, 0xFF};
  UnpackStereoFrames(raw, sizeof raw, 1);
  EXPECT_EQ(Input.InputIntRight[0], 1);
  EXPECT_EQ(Input.InputIntLeft[0], -1);
}

TEST(Unpack, MonoCopiesLeftIntoRightAndLeavesTheRightIntegers) {
  // Marks in the first and last frame to be unpacked; they must survive, since mono input fills
  // only the float array on the right.
  Input.InputIntRight[0] = 77;
  Input.InputIntRight[2] = 78;
  const auto data = Bytes({5, -6, 7});
  UnpackMonoFrames(data.data(), data.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Input.InputSamplesRight[i], Input.InputSamplesLeft[i]);
    EXPECT_FLOAT_EQ(Input.InputSamplesLeft[i], static_cast<float>(Input.InputIntLeft[i]));
  }
  EXPECT_EQ(Input.InputIntLeft[1], -6);
  EXPECT_EQ(Input.InputIntRight[0], 77);
  EXPECT_EQ(Input.InputIntRight[2], 78);
}

// Frames the buffer does not hold unpack as silence, and nothing is written
// past the arrays however many frames are asked for.
TEST(Unpack, ShortBufferAndOversizedCountsStayInBounds) {
  std::vector<std::uint8_t> data = Bytes(std::vector<std::int16_t>(10, 9));  // 5 stereo frames
  // A nonzero fill tells a slot written as silence from one never touched.
  for (float& v : Input.InputSamplesLeft) v = 42.0f;
  UnpackStereoFrames(data.data(), data.size(), 8);
  // The 20 bytes fill frames 0 to 4; frames 5 to 7 were asked for but not held, so they become 0.
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[4], 9.0f);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[5], 0.0f);
  EXPECT_FLOAT_EQ(Input.InputSamplesRight[7], 0.0f);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[8], 42.0f);  // beyond the frames asked for

  // Read as mono, the same bytes give ten samples, so index 9 is the last real one.
  UnpackMonoFrames(data.data(), data.size(), 1 << 20);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[9], 9.0f);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[InputArrayLength - 1], 0.0f);

  // Slot 0 held 9 from the mono call, so 0 here shows that silence is written even without a
  // buffer.
  UnpackStereoFrames(nullptr, 0, 3);
  EXPECT_FLOAT_EQ(Input.InputSamplesLeft[0], 0.0f);
  // A negative count only has to return without a fault; no values are checked after it.
  UnpackMonoFrames(data.data(), data.size(), -5);
}

}  // namespace
