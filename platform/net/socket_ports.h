// What the engine needs of the sockets, with no Qt in sight: sending one
// datagram to the configured peer, and a connected byte stream. The Qt
// components of this folder implement them; tests use the recording doubles.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::net {

class DatagramSender {
 public:
  virtual ~DatagramSender() = default;
  // Sends one datagram to the port's remote host and port; false when it
  // could not be handed to the network.
  virtual bool SendDatagram(const std::uint8_t* data, std::size_t length) = 0;
};

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  virtual bool IsConnected() const = 0;
  // Queues the bytes and pushes them to the network without waiting for the
  // peer; false when the stream is not connected.
  virtual bool SendBytes(const std::uint8_t* data, std::size_t length) = 0;
  // Copies up to `capacity` received bytes into `buffer`, waiting at most
  // `timeoutMs` for the first of them (0: no wait). Returns the count.
  virtual std::size_t ReceiveBytes(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) = 0;
};

}  // namespace platform::net
