// The sockets the run's network stages use, installed by the main window and
// the NeuroServer window (null while none is installed: the stages then
// send nothing).
#pragma once

#include "platform/net/socket_ports.h"

struct NetworkEndpoints {
  // The UDP port NMUDP1.
  platform::net::DatagramSender* Udp = nullptr;
  // The NeuroServer connection TcpClient2.
  platform::net::ByteStream* NeuroServer = nullptr;
};

extern NetworkEndpoints NetworkLinks;

// Puts the endpoints, the packet links and the NeuroServer link back to their
// program-start values.
void ResetNetworkLinks();
