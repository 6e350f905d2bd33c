// The UDP port component (the main window's NMUDP1): made active it binds
// its local host and port, sends datagrams to its remote host and port, and
// raises OnDataIn for each datagram that comes from that remote peer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/socket_ports.h"
#include "platform/vcl/Classes.h"

namespace platform::net {

class TUdpPort : public DatagramSender {
 public:
  TUdpPort();
  ~TUdpPort() override;
  TUdpPort(const TUdpPort&) = delete;
  TUdpPort& operator=(const TUdpPort&) = delete;

  // Local host (empty: every interface) and port the port binds when made
  // active; the remote peer datagrams go to and are accepted from. Changes
  // act at the next activation.
  std::string LocalHost;
  int LocalPort = 0;
  std::string RemoteHost;
  int RemotePort = 0;

  bool GetActive() const;
  // True binds (the port stays inactive when binding fails); false closes.
  void SetActive(bool active);
  Property<&TUdpPort::GetActive, &TUdpPort::SetActive> Active{this};
  // The port bound while active (the system's choice for local port 0).
  int BoundPort() const;

  bool SendDatagram(const std::uint8_t* data, std::size_t length) override;

  // A datagram from the remote host (and from the remote port, when that is
  // not 0). Datagrams from any other sender are dropped unseen.
  std::function<void(const std::uint8_t* data, int length)> OnDataIn;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
