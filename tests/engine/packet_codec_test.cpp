// The EEG packet's bytes, the checks a received packet must pass, and the
// cutting of a TCP byte stream into packets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/EegPacket.h"
#include "engine/PacketStreamCutter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A packet that passes every decoder check: block size 16, rate 256 and index 1 belong together.
// The counter has four different bytes to expose the byte order, and the channels differ in sign
// and step, so swapped channels show up.
EegPacket SamplePacket() {
  EegPacket p;
  std::memcpy(p.Tag, kUdpPacketTag, sizeof kUdpPacketTag);
  p.SourceType = 12;
  p.BlockSize = 16;
  p.SampleRate = 256.0f;
  p.StereoInput = 1;
  p.Modulation = 2;
  p.SampleRateIndex = 1;
  p.Counter = 0x01020304;
  p.SubPacket = 2;
  for (int k = 0; k < kEegPacketSlotSamples; ++k) {
    p.ChannelA[k] = 0.5f * k;
    p.ChannelB[k] = -1.0f * k;
  }
  return p;
}

// The encoder is given no length, so the buffer must already hold the full packet.
Bytes Encoded(const EegPacket& p) {
  Bytes b(kEegPacketLength);
  EncodeEegPacket(p, b.data());
  return b;
}

// Overwrites four bytes of an encoded packet in the host's byte order, which matches the packet
// only on a little-endian machine. The offset must leave four bytes inside the buffer.
void PutFloat(Bytes& b, std::size_t at, float v) { std::memcpy(&b[at], &v, 4); }
void PutInt(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(&b[at], &v, 4); }

}  // namespace

// The layout is a 48-byte header, then 64 floats of ChannelA from 48 and 64 of ChannelB from 304,
// which ends at 560.
TEST(EegPacketCodec, WritesEveryFieldLittleEndianAtItsOffset) {
  const Bytes b = Encoded(SamplePacket());
  ASSERT_EQ(b.size(), 560u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 12), "UDP EEG Data");
  EXPECT_EQ(b[12], 0);
  EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 20), (Bytes{12, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 20, b.begin() + 24), (Bytes{0x10, 0, 0, 0}));
  // 256.0f is 0x43800000, stored lowest byte first.
  EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 28), (Bytes{0x00, 0x00, 0x80, 0x43}));
  EXPECT_EQ(Bytes(b.begin() + 28, b.begin() + 32), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 32, b.begin() + 36), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 36, b.begin() + 40), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 40, b.begin() + 44), (Bytes{4, 3, 2, 1}));
  EXPECT_EQ(Bytes(b.begin() + 44, b.begin() + 48), (Bytes{2, 0, 0, 0}));
  // ChannelA[1] = 0.5 at 52, ChannelB[1] = -1.0 at 308, the last sample at 556.
  EXPECT_EQ(Bytes(b.begin() + 52, b.begin() + 56), (Bytes{0x00, 0x00, 0x00, 0x3f}));
  EXPECT_EQ(Bytes(b.begin() + 308, b.begin() + 312), (Bytes{0x00, 0x00, 0x80, 0xbf}));
  float last;
  std::memcpy(&last, &b[556], 4);
  EXPECT_EQ(last, -63.0f);

  EegPacket back;
  ASSERT_TRUE(DecodeEegPacket(b.data(), b.size(), kUdpPacketTag, back));
  // Encoding the decoded packet again and comparing bytes covers every encoded field without a
  // comparison written for each.
  EXPECT_EQ(Encoded(back), b);
}

TEST(EegPacketCodec, AdoptsOnlyPacketsWithAKnownRateAndSaneHeader) {
  struct Case {
    const char* name;
    // Changes the encoded bytes rather than the struct, so a case can also shorten the packet or
    // damage its tag.
    void (*spoil)(Bytes&);
    bool accepted;
  };
  // Block size, rate and index must agree: 16 at 256 with index 1, 32 at 512 with 2, 64 at 1024
  // with 3. 128 at 2048 with index 4 continues the pattern but is refused, since a packet slot
  // holds only 64 samples per channel. Extra bytes after the 560th are ignored, while one byte too
  // few drops the packet.
  const Case cases[] = {
      {"as sent", [](Bytes&) {}, true},
      {"32 at 512", [](Bytes& b) { PutInt(b, 20, 32), PutFloat(b, 24, 512), PutInt(b, 36, 2); },
       true},
      {"64 at 1024", [](Bytes& b) { PutInt(b, 20, 64), PutFloat(b, 24, 1024), PutInt(b, 36, 3); },
       true},
      {"559 bytes", [](Bytes& b) { b.resize(559); }, false},
      {"longer datagram", [](Bytes& b) { b.resize(600, 0xff); }, true},
      {"TCP tag on UDP", [](Bytes& b) { std::memcpy(b.data(), "TCP", 3); }, false},
      {"tag without its NUL", [](Bytes& b) { b[12] = 'X'; }, false},
      {"BlockSize 17", [](Bytes& b) { PutInt(b, 20, 17); }, false},
      {"BlockSize 300", [](Bytes& b) { PutInt(b, 20, 300); }, false},
      {"BlockSize 128 at 2048",
       [](Bytes& b) { PutInt(b, 20, 128), PutFloat(b, 24, 2048), PutInt(b, 36, 4); }, false},
      {"SampleRate NaN", [](Bytes& b) { PutFloat(b, 24, std::numeric_limits<float>::quiet_NaN()); },
       false},
      {"rate of another block size", [](Bytes& b) { PutFloat(b, 24, 512); }, false},
      {"index of another rate", [](Bytes& b) { PutInt(b, 36, 2); }, false},
      {"StereoInput 2", [](Bytes& b) { PutInt(b, 28, 2); }, false},
      {"Modulation 0", [](Bytes& b) { PutInt(b, 32, 0); }, false},
      {"Modulation 3", [](Bytes& b) { PutInt(b, 32, 3); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = Encoded(SamplePacket());
    c.spoil(b);
    EegPacket out;
    // A marker that differs from the sample packet's counter, so a decoder that stored fields
    // before finishing its checks would be noticed.
    out.Counter = -7;
    EXPECT_EQ(DecodeEegPacket(b.data(), b.size(), kUdpPacketTag, out), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(out.Counter, -7);  // a dropped packet writes nothing
    }
  }
}

// A bad sample does not cost the packet, unlike a NaN in SampleRate: only that sample becomes 0.
TEST(EegPacketCodec, NonFiniteSamplesReadAsZero) {
  Bytes b = Encoded(SamplePacket());
  // Sample k of ChannelA lies at 48 + 4k and of ChannelB at 304 + 4k, so these hit A[3] and B[5].
  // A[4] keeps its 0.5 * 4 = 2.0.
  PutFloat(b, 48 + 4 * 3, std::numeric_limits<float>::infinity());
  PutFloat(b, 304 + 4 * 5, std::numeric_limits<float>::quiet_NaN());
  EegPacket out;
  ASSERT_TRUE(DecodeEegPacket(b.data(), b.size(), kUdpPacketTag, out));
  EXPECT_EQ(out.ChannelA[3], 0.0f);
  EXPECT_EQ(out.ChannelB[5], 0.0f);
  EXPECT_EQ(out.ChannelA[4], 2.0f);
}

TEST(PacketStreamCutter, SplitAndCoalescedDeliveriesYieldWholePacketsInOrder) {
  // Three packets told apart by their first byte, delivered in pieces of
  // every size from 1 byte to all of them at once.
  Bytes stream;
  for (std::uint8_t n = 1; n <= 3; ++n) stream.insert(stream.end(), kEegPacketLength, n);
  // 559 and 561 shift the packet boundary by one byte per delivery. With 1000, the first delivery
  // yields one packet and leaves 440 bytes, and the remaining 680 complete the other two.
  for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{559}, std::size_t{560},
                            std::size_t{561}, std::size_t{1000}, stream.size()}) {
    SCOPED_TRACE(piece);
    PacketStreamCutter cutter;
    std::vector<std::uint8_t> seen;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      const std::size_t n = std::min(piece, stream.size() - at);
      cutter.Feed(stream.data() + at, n, [&](const std::uint8_t* packet) {
        // Each packet is filled with one value, so differing first and last bytes would mean a cut
        // across a boundary.
        EXPECT_EQ(packet[0], packet[kEegPacketLength - 1]);
        seen.push_back(packet[0]);
      });
    }
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{1, 2, 3}));
    // The stream is a whole number of packets, so no bytes may be left waiting.
    EXPECT_EQ(cutter.Pending(), 0u);
  }
}
