// Test doubles of the socket interfaces: they record what is sent and answer
// reads from a script, so the engine's packet and line stages can be checked
// byte for byte without a network.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/net/socket_ports.h"

namespace platform::net {

class RecordingDatagramSender : public DatagramSender {
 public:
  bool SendDatagram(const std::uint8_t* data, std::size_t length) override {
    datagrams.emplace_back(data, data + length);
    return succeed;
  }
  std::vector<std::vector<std::uint8_t>> datagrams;
  bool succeed = true;
};

class RecordingByteStream : public ByteStream {
 public:
  bool IsConnected() const override { return connected; }
  bool SendBytes(const std::uint8_t* data, std::size_t length) override {
    if (!connected) return false;
    writes.emplace_back(data, data + length);
    sent.append(reinterpret_cast<const char*>(data), length);
    return true;
  }
  std::size_t ReceiveBytes(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override {
    receiveTimeouts.push_back(timeoutMs);
    if (replies.empty()) return 0;
    std::string& next = replies.front();
    const std::size_t n = std::min(capacity, next.size());
    std::copy_n(next.begin(), n, buffer);
    next.erase(0, n);
    if (next.empty()) replies.pop_front();
    return n;
  }
  bool connected = true;
  // Every SendBytes call, and all bytes sent in order.
  std::vector<std::vector<std::uint8_t>> writes;
  std::string sent;
  // Texts handed out by ReceiveBytes, one per call (split when larger).
  std::deque<std::string> replies;
  std::vector<int> receiveTimeouts;
};

}  // namespace platform::net
