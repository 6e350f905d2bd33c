// Cuts a TCP byte stream into whole 560-byte packets: a delivery may hold a
// part of a packet, several packets, or both, and each complete packet is
// handed on once, in order. Fixed storage: nothing is allocated per delivery.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/EegPacket.h"

class PacketStreamCutter {
 public:
  // Feeds `length` received bytes; calls `onPacket(bytes)` with 560 bytes
  // for every packet completed by them.
  template <class OnPacket>
  void Feed(const std::uint8_t* data, std::size_t length, OnPacket&& onPacket) {
    while (length > 0) {
      const std::size_t take = TakeInto(data, length);
      data += take;
      length -= take;
      if (filled_ == kEegPacketLength) {
        filled_ = 0;
        onPacket(static_cast<const std::uint8_t*>(pending_));
      }
    }
  }
  // Forgets a partly received packet (a new connection starts afresh).
  void Reset() { filled_ = 0; }
  std::size_t Pending() const { return filled_; }

 private:
  // Copies what fits into the pending packet; returns the bytes taken.
  std::size_t TakeInto(const std::uint8_t* data, std::size_t length);

  std::uint8_t pending_[kEegPacketLength] = {};
  std::size_t filled_ = 0;
};
