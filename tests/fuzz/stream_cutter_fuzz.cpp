// libFuzzer target of the TCP stream cutter: the input's first byte chooses
// how the rest is split into deliveries; whatever the split, the packets that
// come out are the stream's bytes in order, 560 at a time, and the remainder
// waits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/PacketStreamCutter.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "stream cutter fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = 1 + data[0] * 7u;
  const std::uint8_t* stream = data + 1;
  const std::size_t length = size - 1;
  PacketStreamCutter cutter;
  std::size_t packets = 0;
  for (std::size_t at = 0; at < length; at += step) {
    const std::size_t n = length - at < step ? length - at : step;
    cutter.Feed(stream + at, n, [&](const std::uint8_t* packet) {
      if (std::memcmp(packet, stream + packets * kEegPacketLength, kEegPacketLength) != 0)
        Fail("packet bytes differ from the stream");
      ++packets;
    });
  }
  if (packets != length / kEegPacketLength) Fail("packet count");
  if (cutter.Pending() != length % kEegPacketLength) Fail("remainder");
  return 0;
}
