/*
 * Converts packets between the struct and their fixed wire layout, driven by one table of byte
 * offsets that both directions share. Decoding first tests length and tag, then reads the fields
 * that decide acceptance into locals, and fills the caller's packet only after they all pass.
 */
#include "engine/EegPacket.h"

#include <cmath>
#include <cstring>

#include "model/LittleEndian.h"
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
// Slot B starts at 48 + 4 * 64 = 304 and ends at 560, which the assertion below ties to the packet
// length.
constexpr std::size_t kChannelBAt = kChannelAAt + 4 * kEegPacketSlotSamples;
static_assert(kChannelBAt + 4 * kEegPacketSlotSamples == kEegPacketLength);

// The rates whose blocks fit a packet slot whole.
bool IsPacketRate(std::int32_t blockSize, float sampleRate, std::int32_t index) {
  // The slot limit is tested separately because the processing rates also include longer blocks;
  // one of 128 samples would overrun a 64-sample slot.
  return IsProcessingRate(blockSize, sampleRate, index) && blockSize <= kEegPacketSlotSamples;
}

bool TagIs(const std::uint8_t* bytes, const char* tag) {
  // The tag must be shorter than its field so that bytes[n] is still inside it. "UDP EEG Data" has
  // 12 characters, so byte 12 must be zero, while bytes 13 to 15 are not compared.
  const std::size_t n = std::strlen(tag);
  return n < kEegPacketTagLength && std::memcmp(bytes, tag, n) == 0 && bytes[n] == 0;
}

float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void EncodeEegPacket(const EegPacket& packet, std::uint8_t* bytes) {
  std::memcpy(bytes, packet.Tag, kEegPacketTagLength);
  PutLittleEndian(bytes + kSourceTypeAt, packet.SourceType);
  PutLittleEndian(bytes + kBlockSizeAt, packet.BlockSize);
  PutLittleEndian(bytes + kSampleRateAt, packet.SampleRate);
  PutLittleEndian(bytes + kStereoInputAt, packet.StereoInput);
  PutLittleEndian(bytes + kModulationAt, packet.Modulation);
  PutLittleEndian(bytes + kSampleRateIndexAt, packet.SampleRateIndex);
  PutLittleEndian(bytes + kCounterAt, packet.Counter);
  PutLittleEndian(bytes + kSubPacketAt, packet.SubPacket);
  // Both slots are written in full even when BlockSize is 16 or 32, so the packet length never
  // varies.
  for (int k = 0; k < kEegPacketSlotSamples; ++k) {
    PutLittleEndian(bytes + kChannelAAt + 4 * k, packet.ChannelA[k]);
    PutLittleEndian(bytes + kChannelBAt + 4 * k, packet.ChannelB[k]);
  }
}

bool DecodeEegPacket(const std::uint8_t* bytes, std::size_t length, const char* tag,
                     EegPacket& packet) {
  // The length test comes first, as the tag comparison and the field reads below depend on it.
  if (bytes == nullptr || length < kEegPacketLength || !TagIs(bytes, tag)) return false;
  const std::int32_t blockSize = GetLittleEndian<std::int32_t>(bytes + kBlockSizeAt);
  const float sampleRate = GetLittleEndian<float>(bytes + kSampleRateAt);
  const std::int32_t index = GetLittleEndian<std::int32_t>(bytes + kSampleRateIndexAt);
  const std::int32_t stereo = GetLittleEndian<std::int32_t>(bytes + kStereoInputAt);
  const std::int32_t modulation = GetLittleEndian<std::int32_t>(bytes + kModulationAt);
  if (!IsPacketRate(blockSize, sampleRate, index)) return false;
  if (stereo != 0 && stereo != 1) return false;
  if (modulation != 1 && modulation != 2) return false;

  // Nothing below can fail, which is what keeps the packet unchanged on a false return.
  // SourceType, Counter and SubPacket are copied as received, so a true result says nothing about
  // their range.
  std::memcpy(packet.Tag, bytes, kEegPacketTagLength);
  packet.SourceType = GetLittleEndian<std::int32_t>(bytes + kSourceTypeAt);
  packet.BlockSize = blockSize;
  packet.SampleRate = sampleRate;
  packet.StereoInput = stereo;
  packet.Modulation = modulation;
  packet.SampleRateIndex = index;
  packet.Counter = GetLittleEndian<std::int32_t>(bytes + kCounterAt);
  packet.SubPacket = GetLittleEndian<std::int32_t>(bytes + kSubPacketAt);
  for (int k = 0; k < kEegPacketSlotSamples; ++k) {
    packet.ChannelA[k] = FiniteOrZero(GetLittleEndian<float>(bytes + kChannelAAt + 4 * k));
    packet.ChannelB[k] = FiniteOrZero(GetLittleEndian<float>(bytes + kChannelBAt + 4 * k));
  }
  return true;
}
