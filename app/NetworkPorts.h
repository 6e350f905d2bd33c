// The main window's three network components: the UDP port NMUDP1 (packet
// input and output), the TCP input client TcpClient1 and the TCP output
// server TCP_Server. Until the platform's socket components exist these hold
// only the settings the program gives them: nothing is opened or sent.
#pragma once

#include <string>

struct UdpPortSettings {
  bool Active = false;
  int LocalPort = 0;
  int RemotePort = 0;
  std::string LocalHost;
  std::string RemoteHost;
};

struct TcpClientSettings {
  bool Connected = false;
  int LocalPort = 0;
  int RemotePort = 0;
  std::string LocalHost;
  std::string RemoteHost;
  void Disconnect() { Connected = false; }
};

struct TcpServerSettings {
  bool Active = false;
  std::string LocalHost;
  std::string LocalPort;
  std::string RemoteHost;
  std::string RemotePort;
  void Close() { Active = false; }
};
