// The TCP server component (the main window's TCP_Server): made active it
// listens on its local host (loopback when none is set) and port, and hands
// each accepted connection to OnAccept; when OnAccept returns, the
// connection is closed after its bytes have gone out. With a remote host
// set, connections from any other address are closed unseen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/socket_ports.h"
#include "platform/vcl/Classes.h"

namespace platform::net {

class TTcpServer {
 public:
  TTcpServer();
  ~TTcpServer();
  TTcpServer(const TTcpServer&) = delete;
  TTcpServer& operator=(const TTcpServer&) = delete;

  std::string LocalHost;
  std::string LocalPort;
  std::string RemoteHost;
  std::string RemotePort;

  bool GetActive() const;
  // True starts listening (OnListening runs when it does); false stops.
  void SetActive(bool active);
  Property<&TTcpServer::GetActive, &TTcpServer::SetActive> Active{this};
  bool Listening() const;
  // The port actually listened on (useful with local port 0).
  int ListeningPort() const;
  void Close() { SetActive(false); }

  std::function<void(ByteStream& client, const std::string& address, int port)> OnAccept;
  std::function<void()> OnListening;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
