// EEG blocks over the network: the UDP send stage, the TCP server's block
// for each accepted client, and the UDP and TCP receivers that collect a
// block's four packets and hand it to the UDP or TCP Input source.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/EegPacket.h"
#include "engine/PacketStreamCutter.h"
#include "platform/net/socket_ports.h"

enum class PacketLink { Udp, Tcp };

struct PacketLinkState {
  // The packet the UDP sender assembles and the UDP receiver adopts; the
  // "Enable UDP Transmit/Receive " command sends it once as it is.
  EegPacket UdpPacketBuffer;
  // The same for the TCP server and the TCP receiver.
  EegPacket TcpPacketBuffer;
  // Counter of the TCP packets; never reset.
  std::int32_t TcpPacketCounter = 0;
  // Blocks since the last packet; above 3 the source stage puts the LED out.
  std::int32_t UdpLedWatchdog = 0;
  std::int32_t TcpLedWatchdog = 0;
  // The TCP client TcpClient1 is connected.
  std::uint8_t TcpClientConnected = 0;
  // The TCP client's byte stream, cut into packets.
  PacketStreamCutter TcpStream;
  // The run has said once that its blocks are too long for a packet.
  bool OversizeNoticeGiven = false;
};

extern PacketLinkState PacketLinks;
// 1 from a SubPacket 0 until the network block is complete; shared by both
// receivers.
extern std::uint8_t PacketCollecting;
// The TCP server is serving a client.
extern std::uint8_t TcpServerClientConnected;
// Counter field of the UDP output packets; StopBtnClick sets it to 0.
extern std::int32_t UdpPacketCounter;
// The packet links and their counters as at program start.
void ResetPacketLinkState();

// The status line a run gets once when its blocks do not fit a packet.
inline constexpr char kOversizeBlockNotice[] =
    "Blocks of more than 64 samples are not sent over UDP or TCP";

// Clears what a new run starts without: a half-collected block and the
// once-per-run notice.
void ResetPacketLinksForRun();

// Inserting the TCP Out block: the TCP packet gets its tag and the current
// header, and its count starts at 0.
void PrepareTcpPacketHeader();

// UDP send stage: the UDP Out block's eight inputs as four packets, 9 ms
// apart, to `port`; the LED goes on while the engine runs.
void SendUdpBlock(platform::net::DatagramSender& port);
// "Enable UDP Transmit/Receive ": the stored UDP packet, once, as it is.
void SendStoredUdpPacket(platform::net::DatagramSender& port);
// The TCP server's block for a client: the TCP Out block's inputs as four
// packets, 15 ms apart, on `client`.
void SendTcpBlock(platform::net::ByteStream& client);

// The receivers: one datagram, or one whole 560-byte packet cut from the
// TCP stream. Packets that fail DecodeEegPacket are dropped whole.
void ReceiveUdpDatagram(const std::uint8_t* data, std::size_t length);
void ReceiveTcpPacket(const std::uint8_t* data, std::size_t length);
// Bytes of the TCP client's stream, in whatever pieces they arrive.
void ReceiveTcpBytes(const std::uint8_t* data, std::size_t length);

// The LED watchdog of the UDP or TCP Input source, counted once per block:
// after more than three blocks without a packet the LED goes out.
void CountLedWatchdog(PacketLink link);
