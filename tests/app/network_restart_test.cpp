// A design that streams over the network, saved at the end of one session
// and read at the start of the next: the sockets take its hosts and ports
// with no set-up dialog confirmed.
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "design/DesignForm.h"
#include "engine/EegPacket.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "program_fixture.h"

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

constexpr const char* kStartupPath = "C:\\Varelium\\Varelium.cfg";

void StoreHost(char (&stored)[128], const char* host) {
  std::memset(stored, 0, sizeof stored);
  std::strcpy(stored, host);
}

// A port that nothing uses now: taken from a socket that is gone again.
template <class Socket>
int FreePort() {
  Socket probe;
  if constexpr (std::is_same_v<Socket, QUdpSocket>) {
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
  } else {
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }
}

class NetworkRestartTest : public ProgramTest {
 protected:
  // Ends the session the way closing the window does (layout captured,
  // blocks hidden, the design written to the start-up file), then puts the
  // settings back to where a fresh program has them.
  static void CloseAndRestart() {
    VareliumForm->CaptureLayout();
    VareliumForm->HideAllBlocks();
    VareliumForm->SaveDesignFile(kStartupPath);
    StoreHost(Settings.UDPRemoteHost, "");
    StoreHost(Settings.UDPLocalHost, "");
    Settings.UDPRemotePort = 1080;
    Settings.UDPLocalPort = 1090;
    StoreHost(Settings.TCPRemoteHost, "");
    StoreHost(Settings.TCPLocalHost, "");
    Settings.TCPRemotePort = 1090;
    Settings.TCPLocalPort = 0;
    FinishStartupLoad();
    VareliumForm->ClrMsgBtnClick(nullptr);
  }

  static std::vector<QByteArray> Datagrams(QUdpSocket& peer) {
    std::vector<QByteArray> got;
    while (peer.hasPendingDatagrams()) {
      QByteArray d(static_cast<int>(peer.pendingDatagramSize()), '\0');
      peer.readDatagram(d.data(), d.size());
      got.push_back(d);
    }
    return got;
  }
};

TEST_F(NetworkRestartTest, AUdpRelayDesignSendsAndReceivesOnItsSavedPortsAfterARestart) {
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
  const int remotePort = peer.localPort();
  const int localPort = FreePort<QUdpSocket>();
  // Packets from the peer come in at the UDP source and go out again at the
  // UDP output.
  DesignForm->Visible = true;
  VareliumForm->UDPSource1Click(nullptr);
  VareliumForm->UDP1Click(nullptr);
  for (int c = 0; c < 8; ++c)
    Wire(ToInt(TerminalId::UDPInput_Out1) + c, ToInt(TerminalId::UDPOutput_In1) + c);
  StoreHost(Settings.UDPRemoteHost, "127.0.0.1");
  StoreHost(Settings.UDPLocalHost, "127.0.0.1");
  Settings.UDPRemotePort = remotePort;
  Settings.UDPLocalPort = localPort;
  CloseAndRestart();

  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  VareliumForm->UDPTransmitReceive1Click(nullptr);
  EXPECT_EQ(StatusLines(), Lines{"UDP Activated"});
  // Enabling sends the stored packet once, from the saved local port.
  ASSERT_TRUE(PumpUntil([&] { return peer.hasPendingDatagrams(); }));
  QHostAddress from;
  quint16 fromPort = 0;
  QByteArray first(static_cast<int>(peer.pendingDatagramSize()), '\0');
  peer.readDatagram(first.data(), first.size(), &from, &fromPort);
  EXPECT_EQ(first.size(), 560);
  EXPECT_EQ(fromPort, localPort);

  // During a run the peer sends one block; it comes back through the relay.
  std::vector<QByteArray> relayed;
  QTimer send;
  send.setSingleShot(true);
  QObject::connect(&send, &QTimer::timeout, [&] {
    for (int n = 0; n < 4; ++n) {
      EegPacket p;
      std::strcpy(p.Tag, kUdpPacketTag);
      p.BlockSize = 16;
      p.SampleRate = 256.0f;
      p.StereoInput = 0;
      p.Modulation = 1;
      p.SampleRateIndex = 1;
      p.SubPacket = n;
      for (int k = 0; k < 16; ++k) {
        p.ChannelA[k] = 100.0f * (2 * n + 1) + k;
        p.ChannelB[k] = 100.0f * (2 * n + 2) + k;
      }
      std::uint8_t bytes[kEegPacketLength];
      EncodeEegPacket(p, bytes);
      peer.writeDatagram(reinterpret_cast<const char*>(bytes), kEegPacketLength,
                         QHostAddress::LocalHost, static_cast<quint16>(localPort));
    }
  });
  QTimer watch;
  QElapsedTimer running;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QByteArray& d : Datagrams(peer)) relayed.push_back(d);
    if (relayed.size() >= 4 || running.elapsed() > 5000) VareliumForm->StopBtnClick(nullptr);
  });
  running.start();
  send.start(300);
  watch.start(10);
  VareliumForm->StartBtnClick(nullptr);
  watch.stop();

  ASSERT_GE(relayed.size(), 4u);
  for (int n = 0; n < 4; ++n) {
    EegPacket p;
    ASSERT_TRUE(DecodeEegPacket(reinterpret_cast<const std::uint8_t*>(relayed[n].data()),
                                relayed[n].size(), kUdpPacketTag, p));
    EXPECT_EQ(p.SubPacket, n);
    EXPECT_EQ(p.ChannelA[5], 100.0f * (2 * n + 1) + 5);
    EXPECT_EQ(p.ChannelB[15], 100.0f * (2 * n + 2) + 15);
  }
}

TEST_F(NetworkRestartTest, TcpLinksUseTheirSavedPortsAfterARestart) {
  QTcpServer remote;
  ASSERT_TRUE(remote.listen(QHostAddress::LocalHost, 0));
  const int localPort = FreePort<QTcpServer>();
  // Both TCP blocks, as only a loaded design brings them.
  DesignForm->Visible = true;
  DesignForm->ShowBlock(BlockId::TCPInput);
  DesignForm->ShowBlock(BlockId::TCPOutput);
  StoreHost(Settings.TCPRemoteHost, "127.0.0.1");
  StoreHost(Settings.TCPLocalHost, "127.0.0.1");
  Settings.TCPRemotePort = remote.serverPort();
  Settings.TCPLocalPort = localPort;
  CloseAndRestart();

  // "Connect to TCP Server" reaches the saved remote port.
  VareliumForm->ConnecttoHost1Click(nullptr);
  EXPECT_TRUE(remote.waitForNewConnection(2000));
  // "Enable TCP Transmit" listens on the saved local port.
  VareliumForm->EnableTCPXmit1Click(nullptr);
  EXPECT_EQ(VareliumForm->TCP_Server.ListeningPort(), localPort);
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(localPort));
  QElapsedTimer waited;
  waited.start();
  while (client.bytesAvailable() < 4 * 560 && waited.elapsed() < 2000) PumpFor(5ms);
  EXPECT_EQ(client.readAll().size(), 4 * 560);
  VareliumForm->DisableTCPTransmit1Click(nullptr);
}

TEST_F(NetworkRestartTest, LoadDesignSwitchesUdpOffAndGivesItTheLoadedPorts) {
  const std::string path = HostPath("C:\\Varelium\\udp.cfg");
  const int localPort = FreePort<QUdpSocket>();
  DesignForm->Visible = true;
  VareliumForm->UDP1Click(nullptr);
  StoreHost(Settings.UDPLocalHost, "127.0.0.1");
  Settings.UDPLocalPort = localPort;
  Settings.UDPRemotePort = 4321;
  Doubles().FileDialogs.answers = {path};
  VareliumForm->SaveDesign1Click(nullptr);
  // UDP on at other ports when the design is loaded.
  VareliumForm->NMUDP1.LocalHost = "127.0.0.1";
  VareliumForm->NMUDP1.LocalPort = 0;
  VareliumForm->UDPTransmitReceive1Click(nullptr);
  ASSERT_TRUE(VareliumForm->NMUDP1.Active);
  VareliumForm->ClrMsgBtnClick(nullptr);

  Doubles().FileDialogs.answers = {path};
  VareliumForm->LoadDesign1Click(nullptr);

  EXPECT_EQ(StatusLines(), (Lines{"Design file retrieved", "UDP is De-activated"}));
  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  VareliumForm->UDPTransmitReceive1Click(nullptr);
  EXPECT_EQ(VareliumForm->NMUDP1.BoundPort(), localPort);
  EXPECT_EQ(VareliumForm->NMUDP1.RemotePort, 4321);
}

}  // namespace
