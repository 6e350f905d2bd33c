// libFuzzer target of the EEG packet decoder: any bytes either are refused
// whole or give a packet with a known rate, a sane header and finite
// samples, which encodes back to the same header bytes and decodes again to
// the same packet.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/EegPacket.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "packet decode fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* tag : {kUdpPacketTag, kTcpPacketTag}) {
    EegPacket packet;
    if (!DecodeEegPacket(data, size, tag, packet)) continue;
    if (size < kEegPacketLength) Fail("accepted a short packet");
    if (packet.BlockSize != 16 && packet.BlockSize != 32 && packet.BlockSize != 64)
      Fail("accepted a block size that does not fit a slot");
    if (packet.SampleRate != 16.0f * static_cast<float>(packet.BlockSize))
      Fail("accepted a rate that does not match its block size");
    if (packet.StereoInput < 0 || packet.StereoInput > 1) Fail("accepted StereoInput");
    if (packet.Modulation < 1 || packet.Modulation > 2) Fail("accepted Modulation");
    for (int k = 0; k < kEegPacketSlotSamples; ++k) {
      if (!std::isfinite(packet.ChannelA[k]) || !std::isfinite(packet.ChannelB[k]))
        Fail("kept a sample that is not finite");
    }
    std::uint8_t again[kEegPacketLength];
    EncodeEegPacket(packet, again);
    if (std::memcmp(again, data, 48) != 0) Fail("header does not encode back");
    EegPacket second;
    if (!DecodeEegPacket(again, sizeof again, tag, second)) Fail("re-encoded packet refused");
    std::uint8_t third[kEegPacketLength];
    EncodeEegPacket(second, third);
    if (std::memcmp(again, third, kEegPacketLength) != 0) Fail("decode is not stable");
  }
  return 0;
}
