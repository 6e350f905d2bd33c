// EEG blocks sent by the UDP and TCP senders through real sockets on
// loopback and taken in by the receivers, as two programs would exchange
// them: the receiving source's outputs equal the sender's inputs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <chrono>
#include <cstring>
#include <functional>

#include "engine/NetworkPackets.h"
#include "platform/net/TcpClient.h"
#include "platform/net/TcpServer.h"
#include "platform/net/UdpPort.h"
#include "tests/engine/run_fixture.h"

namespace {

// Pumps socket events until `done` or two seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Lets datagrams that should not count arrive and be dropped.
void PumpFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class PacketLoopback : public RunTest {
 protected:
  PacketLoopback() {
    for (int c = 0; c < 8; ++c) {
      TerminalTable[ToInt(TerminalId::UDPOutput_In1) + c].InBuffer = inputs[c];
      TerminalTable[ToInt(TerminalId::TCPOutput_In1) + c].InBuffer = inputs[c];
    }
    RunState.EngineRunning = 1;
  }

  // Block b's inputs: every channel and sample different from every other.
  void FillBlock(int b) {
    for (int c = 0; c < 8; ++c)
      for (int k = 0; k < 64; ++k) inputs[c][k] = 10000.0f * b + 100.0f * c + k + 0.25f;
  }
  // The source's outputs hold the sender's inputs for the block's samples.
  void ExpectOutputsEqualInputs(TerminalId firstOut, int blockSize) {
    for (int c = 0; c < 8; ++c) {
      const float* out = TerminalTable[ToInt(firstOut) + c].OutBuffer;
      for (int k = 0; k < blockSize; ++k) ASSERT_EQ(out[k], inputs[c][k]) << c << " " << k;
    }
  }

  float inputs[8][256] = {};
};

class UdpLoopback : public PacketLoopback {
 protected:
  UdpLoopback() {
    host.Place(BlockId::UDPInput);
    sender.LocalHost = "127.0.0.1";
    sender.RemoteHost = "127.0.0.1";
    sender.Active = true;
    receiver.LocalHost = "127.0.0.1";
    receiver.RemoteHost = "127.0.0.1";
    receiver.RemotePort = sender.BoundPort();
    receiver.Active = true;
    sender.RemotePort = receiver.BoundPort();
    receiver.OnDataIn = [this](const std::uint8_t* data, int length) {
      ReceiveUdpDatagram(data, static_cast<std::size_t>(length));
    };
  }

  platform::net::TUdpPort sender;
  platform::net::TUdpPort receiver;
};

TEST_F(UdpLoopback, SourceOutputsEqualTheSendersInputsBlockForBlock) {
  ASSERT_TRUE(sender.Active);
  ASSERT_TRUE(receiver.Active);
  for (const auto& [size, rate, index] : {std::tuple{16, 256.0f, 1}, std::tuple{64, 1024.0f, 3}}) {
    Settings.BlockSize = size;
    Settings.SampleRate = rate;
    Settings.SampleRateIndex = index;
    for (int b = 0; b < 5; ++b) {
      SCOPED_TRACE(testing::Message() << "block size " << size << " block " << b);
      FillBlock(b);
      RunState.UdpBlockReady = 0;
      SendUdpBlock(sender);
      ASSERT_TRUE(PumpUntil([] { return RunState.UdpBlockReady == 1; }));
      ExpectOutputsEqualInputs(TerminalId::UDPInput_Out1, size);
    }
  }
}

TEST_F(UdpLoopback, DatagramsFromAnyOtherSenderOrTooShortAreDropped) {
  FillBlock(1);
  SendUdpBlock(sender);
  ASSERT_TRUE(PumpUntil([] { return RunState.UdpBlockReady == 1; }));
  RunState.UdpBlockReady = 0;
  PacketLinks.UdpLedWatchdog = 5;
  FillBlock(2);

  // The same block from another loopback address, and from the right
  // address but another port.
  platform::net::TUdpPort stranger;
  stranger.LocalHost = "127.0.0.2";
  stranger.RemoteHost = "127.0.0.1";
  stranger.RemotePort = receiver.BoundPort();
  stranger.Active = true;
  ASSERT_TRUE(stranger.Active);
  SendUdpBlock(stranger);
  platform::net::TUdpPort otherPort;
  otherPort.LocalHost = "127.0.0.1";
  otherPort.RemoteHost = "127.0.0.1";
  otherPort.RemotePort = receiver.BoundPort();
  otherPort.Active = true;
  SendUdpBlock(otherPort);
  // A 559-byte datagram from the right peer.
  const std::vector<char> shortPacket(559, 0);
  sender.SendDatagram(reinterpret_cast<const std::uint8_t*>(shortPacket.data()), 559);
  PumpFor(std::chrono::milliseconds(200));

  EXPECT_EQ(RunState.UdpBlockReady, 0);
  EXPECT_EQ(PacketLinks.UdpLedWatchdog, 5);  // no packet was taken in
  FillBlock(1);
  ExpectOutputsEqualInputs(TerminalId::UDPInput_Out1, 16);
}

class TcpLoopback : public PacketLoopback {
 protected:
  TcpLoopback() {
    server.LocalPort = "0";
    server.OnAccept = [this](platform::net::ByteStream& c, const std::string& address, int) {
      accepted.push_back(address);
      SendTcpBlock(c);
    };
    client.RemoteHost = "127.0.0.1";
    client.OnConnected = [](int status, const std::string&) {
      if (status == 0) PacketLinks.TcpClientConnected = 1;
    };
    client.OnDisconnected = [] { PacketLinks.TcpClientConnected = 0; };
    client.OnDataIn = [this](const std::uint8_t* data, int length) {
      ReceiveTcpBytes(data, static_cast<std::size_t>(length));
    };
  }

  platform::net::TTcpServer server;
  platform::net::TTcpClient client;
  std::vector<std::string> accepted;
};

TEST_F(TcpLoopback, EachConnectionReceivesTheBlockTheServerHolds) {
  server.Active = true;
  ASSERT_TRUE(server.Listening());
  client.RemotePort = server.ListeningPort();
  for (int b = 0; b < 3; ++b) {
    SCOPED_TRACE(b);
    FillBlock(b);
    RunState.TcpBlockReady = 0;
    client.Connect();
    ASSERT_TRUE(PumpUntil([] { return RunState.TcpBlockReady == 1; }));
    ExpectOutputsEqualInputs(TerminalId::TCPInput_Out1, 16);
    // The server closes each connection once its block has gone.
    ASSERT_TRUE(PumpUntil([this] { return !client.IsActive(); }));
  }
  EXPECT_EQ(accepted, (std::vector<std::string>(3, "127.0.0.1")));
}

TEST_F(TcpLoopback, ServerWithARemoteHostClosesConnectionsFromOtherAddresses) {
  server.RemoteHost = "127.0.0.2";
  server.Active = true;
  QTcpSocket peer;
  peer.connectToHost("127.0.0.1", static_cast<quint16>(server.ListeningPort()));
  ASSERT_TRUE(PumpUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(accepted.empty());
  EXPECT_EQ(peer.bytesAvailable(), 0);

  // The configured host is served.
  QTcpSocket allowed;
  allowed.bind(QHostAddress("127.0.0.2"));
  allowed.connectToHost("127.0.0.1", static_cast<quint16>(server.ListeningPort()));
  ASSERT_TRUE(PumpUntil([&] { return !accepted.empty(); }));
  EXPECT_EQ(accepted[0], "127.0.0.2");
}

}  // namespace
