// The EEG packet of the UDP and TCP links: 560 bytes, little-endian, a
// 48-byte header and two slots of 64 float samples. One block of eight
// channels travels as four packets, SubPacket n carrying channels 2n+1 and
// 2n+2. Packets are written and read field by field, never as a struct copy.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kEegPacketLength = 560;
inline constexpr int kEegPacketSlotSamples = 64;
inline constexpr std::size_t kEegPacketTagLength = 16;
inline constexpr char kUdpPacketTag[] = "UDP EEG Data";
inline constexpr char kTcpPacketTag[] = "TCP EEG Data";

struct EegPacket {
  char Tag[kEegPacketTagLength] = {};
  std::int32_t SourceType = 0;
  std::int32_t BlockSize = 0;
  float SampleRate = 0.0f;
  std::int32_t StereoInput = 0;
  std::int32_t Modulation = 0;
  std::int32_t SampleRateIndex = 0;
  std::int32_t Counter = 0;
  std::int32_t SubPacket = 0;
  float ChannelA[kEegPacketSlotSamples] = {};
  float ChannelB[kEegPacketSlotSamples] = {};
};

// Writes the packet's 560 bytes.
void EncodeEegPacket(const EegPacket& packet, std::uint8_t* bytes);

// Reads a received packet. True only for a packet the receivers may adopt:
// at least 560 bytes (further bytes are ignored), the tag text equal to
// `tag`, a rate triple (BlockSize, SampleRate, SampleRateIndex) of
// (16, 256, 1), (32, 512, 2) or (64, 1024, 3), StereoInput 0 or 1 and
// Modulation 1 or 2. Samples that are not finite read as 0. On false,
// `packet` is left as it was.
bool DecodeEegPacket(const std::uint8_t* bytes, std::size_t length, const char* tag,
                     EegPacket& packet);
