#include "engine/EegPacket.h"

#include <cmath>
#include <cstring>

#include "model/SettingsStore.h"

namespace {

constexpr std::size_t kSourceTypeAt = 16;
constexpr std::size_t kBlockSizeAt = 20;
constexpr std::size_t kSampleRateAt = 24;
constexpr std::size_t kStereoInputAt = 28;
constexpr std::size_t kModulationAt = 32;
constexpr std::size_t kSampleRateIndexAt = 36;
constexpr std::size_t kCounterAt = 40;
constexpr std::size_t kSubPacketAt = 44;
constexpr std::size_t kChannelAAt = 48;
constexpr std::size_t kChannelBAt = kChannelAAt + 4 * kEegPacketSlotSamples;
static_assert(kChannelBAt + 4 * kEegPacketSlotSamples == kEegPacketLength);

void PutU32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
  at[2] = static_cast<std::uint8_t>(v >> 16);
  at[3] = static_cast<std::uint8_t>(v >> 24);
}
void PutI32(std::uint8_t* at, std::int32_t v) { PutU32(at, static_cast<std::uint32_t>(v)); }
void PutF32(std::uint8_t* at, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutU32(at, bits);
}

std::uint32_t GetU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::int32_t GetI32(const std::uint8_t* at) { return static_cast<std::int32_t>(GetU32(at)); }
float GetF32(const std::uint8_t* at) {
  const std::uint32_t bits = GetU32(at);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// The rates whose blocks fit a packet slot whole.
bool IsPacketRate(std::int32_t blockSize, float sampleRate, std::int32_t index) {
  return IsProcessingRate(blockSize, sampleRate, index) && blockSize <= kEegPacketSlotSamples;
}

bool TagIs(const std::uint8_t* bytes, const char* tag) {
  const std::size_t n = std::strlen(tag);
  return n < kEegPacketTagLength && std::memcmp(bytes, tag, n) == 0 && bytes[n] == 0;
}

float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void EncodeEegPacket(const EegPacket& packet, std::uint8_t* bytes) {
  std::memcpy(bytes, packet.Tag, kEegPacketTagLength);
  PutI32(bytes + kSourceTypeAt, packet.SourceType);
  PutI32(bytes + kBlockSizeAt, packet.BlockSize);
  PutF32(bytes + kSampleRateAt, packet.SampleRate);
  PutI32(bytes + kStereoInputAt, packet.StereoInput);
  PutI32(bytes + kModulationAt, packet.Modulation);
  PutI32(bytes + kSampleRateIndexAt, packet.SampleRateIndex);
  PutI32(bytes + kCounterAt, packet.Counter);
  PutI32(bytes + kSubPacketAt, packet.SubPacket);
  for (int k = 0; k < kEegPacketSlotSamples; ++k) {
    PutF32(bytes + kChannelAAt + 4 * k, packet.ChannelA[k]);
    PutF32(bytes + kChannelBAt + 4 * k, packet.ChannelB[k]);
  }
}

bool DecodeEegPacket(const std::uint8_t* bytes, std::size_t length, const char* tag,
                     EegPacket& packet) {
  if (bytes == nullptr || length < kEegPacketLength || !TagIs(bytes, tag)) return false;
  const std::int32_t blockSize = GetI32(bytes + kBlockSizeAt);
  const float sampleRate = GetF32(bytes + kSampleRateAt);
  const std::int32_t index = GetI32(bytes + kSampleRateIndexAt);
  const std::int32_t stereo = GetI32(bytes + kStereoInputAt);
  const std::int32_t modulation = GetI32(bytes + kModulationAt);
  if (!IsPacketRate(blockSize, sampleRate, index)) return false;
  if (stereo != 0 && stereo != 1) return false;
  if (modulation != 1 && modulation != 2) return false;

  std::memcpy(packet.Tag, bytes, kEegPacketTagLength);
  packet.SourceType = GetI32(bytes + kSourceTypeAt);
  packet.BlockSize = blockSize;
  packet.SampleRate = sampleRate;
  packet.StereoInput = stereo;
  packet.Modulation = modulation;
  packet.SampleRateIndex = index;
  packet.Counter = GetI32(bytes + kCounterAt);
  packet.SubPacket = GetI32(bytes + kSubPacketAt);
  for (int k = 0; k < kEegPacketSlotSamples; ++k) {
    packet.ChannelA[k] = FiniteOrZero(GetF32(bytes + kChannelAAt + 4 * k));
    packet.ChannelB[k] = FiniteOrZero(GetF32(bytes + kChannelBAt + 4 * k));
  }
  return true;
}
