// The main window's three network components: the UDP port NMUDP1 (packet
// input and output), the TCP input client TcpClient1 and the TCP output
// server TCP_Server.
#pragma once

#include "platform/net/TcpClient.h"
#include "platform/net/TcpServer.h"
#include "platform/net/UdpPort.h"
