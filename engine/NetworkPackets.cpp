/*
 * Carries eight-channel sample blocks over UDP and TCP as four packets of two channels each.
 * Sending fills the header and two channels, encodes, sends and pauses between packets. Receiving
 * decodes a packet, then AdoptPacket takes over its settings, collects its channels and, at the
 * fourth packet, fills the receiver block's outputs and sets the link's ready flag. Each link has
 * one packet buffer for both directions, while PacketCollecting and the collecting buffers are
 * shared by the two links.
 */
#include "engine/NetworkPackets.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/FilterSteps.h"
#include "engine/ProgramWindows.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "engine/SourceBuffers.h"
#include "engine/StepInputs.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/StartValue.h"
#include "model/TerminalTable.h"
#include "platform/shell/clock.h"

PacketLinkState PacketLinks;
std::uint8_t PacketCollecting = 0;
std::uint8_t TcpServerClientConnected = 0;
std::int32_t UdpPacketCounter = 0;

namespace {

constexpr int kPacketsPerBlock = 4;
constexpr std::uint32_t kUdpPacketGapMs = 9;
constexpr std::uint32_t kTcpPacketGapMs = 15;
constexpr std::int32_t kLedWatchdogBlocks = 3;

struct LinkTerminals {
  TerminalId FirstSenderInput;
  TerminalId FirstReceiverOutput;
  BlockId ReceiverBlock;
  const char* Tag;
};

constexpr LinkTerminals TerminalsOf(PacketLink link) {
  return link == PacketLink::Udp
             ? LinkTerminals{TerminalId::UDPOutput_In1, TerminalId::UDPInput_Out1,
                             BlockId::UDPInput, kUdpPacketTag}
             : LinkTerminals{TerminalId::TCPOutput_In1, TerminalId::TCPInput_Out1,
                             BlockId::TCPInput, kTcpPacketTag};
}

EegPacket& PacketBufferOf(PacketLink link) {
  return link == PacketLink::Udp ? PacketLinks.UdpPacketBuffer : PacketLinks.TcpPacketBuffer;
}

// Restarts at 0, since adding 1 to the largest int32 would be signed overflow.
std::int32_t NextCounter(std::int32_t counter) {
  return counter == std::numeric_limits<std::int32_t>::max() ? 0 : counter + 1;
}

// A block longer than a packet slot is not sent at all: the run says so once.
bool BlockFitsPacket() {
  // A negative size is refused along with one above the slot length.
  if (Settings.BlockSize >= 0 && Settings.BlockSize <= kEegPacketSlotSamples) return true;
  if (!PacketLinks.OversizeNoticeGiven) {
    PacketLinks.OversizeNoticeGiven = true;
    InstalledWindows().AddStatusLine(kOversizeBlockNotice);
  }
  return false;
}

// Tag and header of an outgoing packet from the current settings.
void FillHeader(EegPacket& packet, const char* tag) {
  std::memcpy(packet.Tag, tag, std::strlen(tag) + 1);
  packet.SourceType = Settings.SourceType;
  packet.BlockSize = Settings.BlockSize;
  packet.SampleRate = Settings.SampleRate;
  packet.StereoInput = Settings.StereoInput;
  packet.Modulation = Settings.Modulation;
  packet.SampleRateIndex = Settings.SampleRateIndex;
}

// Channels 2n+1 and 2n+2 of the sender block's inputs into packet n's slots;
// the slot samples past the block keep what the buffer held.
void FillChannels(EegPacket& packet, PacketLink link, int n) {
  const std::int32_t first = ToInt(TerminalsOf(link).FirstSenderInput);
  // Packet 1, for example, takes the third and fourth inputs.
  const float* a = InputSamplesOf(first + 2 * n);
  const float* b = InputSamplesOf(first + 2 * n + 1);
  const int count = std::clamp(Settings.BlockSize, 0, kEegPacketSlotSamples);
  std::copy_n(a, count, packet.ChannelA);
  std::copy_n(b, count, packet.ChannelB);
  packet.SubPacket = n;
}

void PauseBetweenPackets(std::uint32_t ms) {
  // The 1 ms timer period keeps Sleep close to the requested time; each timeBeginPeriod needs its
  // matching timeEndPeriod.
  timeBeginPeriod(1);
  Sleep(ms);
  timeEndPeriod(1);
}

// Adopts a decoded packet: its header becomes the run's rate, its channels
// are collected, and SubPacket 3 completes the block for the input source.
void AdoptPacket(PacketLink link, const EegPacket& packet) {
  // The sending side uses this buffer too, so SendStoredUdpPacket directly after a UDP receipt
  // sends the received packet.
  PacketBufferOf(link) = packet;
  // Compared before StoreProcessingRate overwrites the old rate; the filters are redesigned only
  // when the rate differs.
  const bool newRate = Settings.SampleRate != packet.SampleRate;
  StoreProcessingRate(Settings, {packet.BlockSize, packet.SampleRate, packet.SampleRateIndex});
  Settings.StereoInput = packet.StereoInput;
  Settings.Modulation = packet.Modulation;
  if (newRate) DesignBlockFiltersAtRate();

  const int n = packet.SubPacket;
  if (n == 0) PacketCollecting = 1;
  const int count = packet.BlockSize;  // at most a slot: DecodeEegPacket checked it
  // Channels are stored only after SubPacket 0 has opened a block, so the packets of a block
  // joined midway are not stored. SubPacket 2 fills buffers 4 and 5.
  if (PacketCollecting == 1 && n >= 0 && n < kPacketsPerBlock) {
    std::copy_n(packet.ChannelA, count, SourceChannels.MuxChannelBuf[2 * n]);
    std::copy_n(packet.ChannelB, count, SourceChannels.MuxChannelBuf[2 * n + 1]);
  }
  if (n == kPacketsPerBlock - 1) {
    const std::int32_t firstOut = ToInt(TerminalsOf(link).FirstReceiverOutput);
    for (int c = 0; c < kMuxChannelBufCount; ++c) {
      float* out = TerminalTable[firstOut + c].OutBuffer;
      if (out != nullptr) std::copy_n(SourceChannels.MuxChannelBuf[c], count, out);
    }
    PacketCollecting = 0;
    (link == PacketLink::Udp ? RunState.UdpBlockReady : RunState.TcpBlockReady) = 1;
  }
  (link == PacketLink::Udp ? PacketLinks.UdpLedWatchdog : PacketLinks.TcpLedWatchdog) = 0;
}

}  // namespace

// Neither packet counter is touched here, so the numbering runs on into the new run.
void ResetPacketLinksForRun() {
  PacketCollecting = 0;
  PacketLinks.OversizeNoticeGiven = false;
}

// SendTcpBlock fills the header again for every block, so the lasting effect is that the TCP
// numbering restarts at 0.
void PrepareTcpPacketHeader() {
  FillHeader(PacketLinks.TcpPacketBuffer, kTcpPacketTag);
  PacketLinks.TcpPacketCounter = 0;
  PacketLinks.TcpPacketBuffer.Counter = 0;
}

// Blocks the caller for three pauses of 9 ms, about 27 ms in all; there is none after the last
// packet.
void SendUdpBlock(platform::net::DatagramSender& port) {
  if (!BlockFitsPacket()) return;
  EegPacket& packet = PacketLinks.UdpPacketBuffer;
  FillHeader(packet, kUdpPacketTag);
  std::uint8_t bytes[kEegPacketLength];
  for (int n = 0; n < kPacketsPerBlock; ++n) {
    FillChannels(packet, PacketLink::Udp, n);
    packet.Counter = UdpPacketCounter;
    EncodeEegPacket(packet, bytes);
    port.SendDatagram(bytes, kEegPacketLength);
    // Counts packets, not blocks: if one block uses 0..3, the next uses 4..7.
    UdpPacketCounter = NextCounter(UdpPacketCounter);
    if (n < kPacketsPerBlock - 1) PauseBetweenPackets(kUdpPacketGapMs);
  }
  if (RunState.EngineRunning == 1) InstalledWindows().SetTcpUdpLed(true);
}

// Sends the buffer as it stands, without new samples and without advancing the counter.
void SendStoredUdpPacket(platform::net::DatagramSender& port) {
  std::uint8_t bytes[kEegPacketLength];
  EncodeEegPacket(PacketLinks.UdpPacketBuffer, bytes);
  port.SendDatagram(bytes, kEegPacketLength);
}

void SendTcpBlock(platform::net::ByteStream& client) {
  if (!BlockFitsPacket()) return;
  EegPacket& packet = PacketLinks.TcpPacketBuffer;
  FillHeader(packet, kTcpPacketTag);
  std::uint8_t bytes[kEegPacketLength];
  for (int n = 0; n < kPacketsPerBlock; ++n) {
    FillChannels(packet, PacketLink::Tcp, n);
    packet.Counter = PacketLinks.TcpPacketCounter;
    EncodeEegPacket(packet, bytes);
    client.SendBytes(bytes, kEegPacketLength);
    PacketLinks.TcpPacketCounter = NextCounter(PacketLinks.TcpPacketCounter);
    if (n < kPacketsPerBlock - 1) PauseBetweenPackets(kTcpPacketGapMs);
  }
}

void ReceiveUdpDatagram(const std::uint8_t* data, std::size_t length) {
  RunHost& host = InstalledWindows();
  if (RunState.EngineRunning != 1 || !host.BlockOnCanvas(BlockId::UDPInput)) return;
  EegPacket packet;
  // Decoding into a local packet means that a rejected datagram changes neither the settings nor
  // the stored packet.
  if (!DecodeEegPacket(data, length, kUdpPacketTag, packet)) return;
  AdoptPacket(PacketLink::Udp, packet);
  host.SetTcpUdpLed(true);
}

void ReceiveTcpPacket(const std::uint8_t* data, std::size_t length) {
  // A connected client is enough here: packets are adopted, settings included, even while the
  // engine is not running. Only the LED depends on the run.
  if (PacketLinks.TcpClientConnected != 1) return;
  EegPacket packet;
  if (!DecodeEegPacket(data, length, kTcpPacketTag, packet)) return;
  AdoptPacket(PacketLink::Tcp, packet);
  if (RunState.EngineRunning == 1) InstalledWindows().SetTcpUdpLed(true);
}

void ReceiveTcpBytes(const std::uint8_t* data, std::size_t length) {
  // TCP does not keep packet boundaries, so the stream object, which persists between calls, cuts
  // the bytes into whole packets.
  PacketLinks.TcpStream.Feed(
      data, length, [](const std::uint8_t* packet) { ReceiveTcpPacket(packet, kEegPacketLength); });
}

void CountLedWatchdog(PacketLink link) {
  std::int32_t& watchdog =
      link == PacketLink::Udp ? PacketLinks.UdpLedWatchdog : PacketLinks.TcpLedWatchdog;
  // AdoptPacket sets the count back to 0. Without packets the fourth call switches the LED off;
  // the count stops at the maximum instead of overflowing.
  if (watchdog < std::numeric_limits<std::int32_t>::max()) ++watchdog;
  if (watchdog > kLedWatchdogBlocks) InstalledWindows().SetTcpUdpLed(false);
}

void ResetPacketLinkState() {
  // The three variables below live outside PacketLinks and so need their own reset.
  RestoreStartValue(PacketLinks);
  PacketCollecting = 0;
  TcpServerClientConnected = 0;
  UdpPacketCounter = 0;
}
