// The TCP client component (the main window's TcpClient1 and the
// NeuroServer window's TcpClient2): connects to its remote host and port,
// sends and receives bytes, and reports connect, disconnect, error and
// data-in events. Received bytes go to OnDataIn unless a caller is reading
// them itself through ReceiveBytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/socket_ports.h"

namespace platform::net {

// Socket error codes as the program reports them.
inline constexpr int kErrorConnectionReset = 10054;
inline constexpr int kErrorTimedOut = 10060;
inline constexpr int kErrorConnectionRefused = 10061;
inline constexpr int kErrorHostNotFound = 11001;
inline constexpr int kErrorOther = 10000;

class TTcpClient : public ByteStream {
 public:
  TTcpClient();
  ~TTcpClient() override;
  TTcpClient(const TTcpClient&) = delete;
  TTcpClient& operator=(const TTcpClient&) = delete;

  std::string RemoteHost;
  int RemotePort = 0;
  // Kept as set; the client lets the system choose its local end.
  std::string LocalHost;
  int LocalPort = 0;

  // Starts connecting; the outcome arrives as OnConnected (status 0) or
  // OnConnected with an error status and the platform's description.
  void Connect();
  // Connects and waits at most timeoutMs; true once connected.
  bool ConnectWithin(int timeoutMs);
  // Drops the connection at once (no event when it was not connected).
  void Disconnect();
  // A connection is open or being opened.
  bool IsActive() const;
  bool IsConnected() const override;
  // Sends each write at once instead of gathering small writes.
  void SetNoDelay(bool on);

  bool SendBytes(const std::uint8_t* data, std::size_t length) override;
  // A read that finds nothing within its wait returns 0 and raises no error.
  std::size_t ReceiveBytes(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override;

  std::function<void(int status, const std::string& description)> OnConnected;
  std::function<void()> OnDisconnected;
  std::function<void(int code)> OnError;
  std::function<void(const std::uint8_t* data, int length)> OnDataIn;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
