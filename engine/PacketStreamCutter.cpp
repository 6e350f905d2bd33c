/*
 * Fills the pending packet up to 560 bytes; with 500 held, 100 arriving bytes give 60.
 */
#include "engine/PacketStreamCutter.h"

#include <algorithm>
#include <cstring>

std::size_t PacketStreamCutter::TakeInto(const std::uint8_t* data, std::size_t length) {
  const std::size_t take = std::min(length, kEegPacketLength - filled_);
  std::memcpy(pending_ + filled_, data, take);
  filled_ += take;
  return take;
}
