// The UDP send stage, the TCP server's block, the receivers that collect a
// block for the network sources, and the LED watchdog, with recording
// sockets in place of the network.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "datafile_support.h"
#include "engine/DataFileRecorder.h"
#include "engine/NetworkPackets.h"
#include "engine/RunLoop.h"
#include "engine/SourceBuffers.h"
#include "model/SourceFilters.h"
#include "platform/net/recording_ports.h"
#include "run_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class PacketStages : public RunTest {
 protected:
  PacketStages() {
    // Eight distinct input channels on the UDP and TCP Out blocks.
    for (int c = 0; c < 8; ++c) {
      for (int k = 0; k < 256; ++k) inputs[c][k] = 100.0f * (c + 1) + k;
      TerminalTable[ToInt(TerminalId::UDPOutput_In1) + c].InBuffer = inputs[c];
      TerminalTable[ToInt(TerminalId::TCPOutput_In1) + c].InBuffer = inputs[c];
    }
    RunState.EngineRunning = 1;
    host.Place(BlockId::UDPInput);
  }

  // Decodes what the sender sent.
  static EegPacket Decode(const Bytes& b, const char* tag = kUdpPacketTag) {
    EegPacket p;
    EXPECT_TRUE(DecodeEegPacket(b.data(), b.size(), tag, p));
    return p;
  }

  // The four packets of one block with channel c holding base + 10c + k.
  static std::vector<Bytes> Block(float base, std::int32_t blockSize = 16, float rate = 256,
                                  std::int32_t index = 1) {
    std::vector<Bytes> packets;
    for (int n = 0; n < 4; ++n) {
      EegPacket p;
      std::memcpy(p.Tag, kUdpPacketTag, sizeof kUdpPacketTag);
      p.BlockSize = blockSize;
      p.SampleRate = rate;
      p.SampleRateIndex = index;
      p.StereoInput = 1;
      p.Modulation = 2;
      p.SubPacket = n;
      for (int k = 0; k < 64; ++k) {
        p.ChannelA[k] = base + 10.0f * (2 * n) + k;
        p.ChannelB[k] = base + 10.0f * (2 * n + 1) + k;
      }
      Bytes b(kEegPacketLength);
      EncodeEegPacket(p, b.data());
      packets.push_back(b);
    }
    return packets;
  }

  void Receive(const Bytes& b) { ReceiveUdpDatagram(b.data(), b.size()); }

  static float Out(int channel, int k) {
    return TerminalTable[ToInt(TerminalId::UDPInput_Out1) + channel].OutBuffer[k];
  }

  float inputs[8][256] = {};
  platform::net::RecordingDatagramSender port;
};

TEST_F(PacketStages, UdpBlockIsFourPacketsNineMillisecondsApartCountedFromStop) {
  StopRun();  // the counter restarts
  RunState.EngineRunning = 1;
  host.LedHistory.clear();
  for (int block = 0; block < 3; ++block) SendUdpBlock(port);

  ASSERT_EQ(port.datagrams.size(), 12u);
  for (int block = 0; block < 3; ++block) {
    for (int n = 0; n < 4; ++n) {
      SCOPED_TRACE(testing::Message() << "block " << block << " packet " << n);
      const EegPacket p = Decode(port.datagrams[4 * block + n]);
      EXPECT_EQ(p.Counter, 4 * block + n);
      EXPECT_EQ(p.SubPacket, n);
      EXPECT_EQ(p.BlockSize, 16);
      EXPECT_EQ(p.SampleRate, 256.0f);
      for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(p.ChannelA[k], inputs[2 * n][k]);
        EXPECT_EQ(p.ChannelB[k], inputs[2 * n + 1][k]);
      }
    }
  }
  // Three pauses per block, each with the timer resolution raised to 1 ms.
  const auto sleeps = clock.sleeps();
  ASSERT_EQ(sleeps.size(), 9u);
  for (const auto& s : sleeps) {
    EXPECT_EQ(s.duration, std::chrono::milliseconds(9));
    EXPECT_EQ(s.timerPeriod, 1u);
  }
  EXPECT_EQ(host.LedHistory, (std::vector<bool>{true, true, true}));

  StopRun();
  SendUdpBlock(port);
  EXPECT_EQ(Decode(port.datagrams[12]).Counter, 0);
}

TEST_F(PacketStages, TcpBlockGoesToTheClientFifteenMillisecondsApartAndKeepsCounting) {
  platform::net::RecordingByteStream client;
  SendTcpBlock(client);
  StopRun();
  SendTcpBlock(client);
  ASSERT_EQ(client.writes.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const EegPacket p = Decode(client.writes[i], kTcpPacketTag);
    EXPECT_EQ(p.Counter, i);
    EXPECT_EQ(p.SubPacket, i % 4);
    EXPECT_EQ(p.ChannelB[3], inputs[2 * (i % 4) + 1][3]);
  }
  for (const auto& s : clock.sleeps()) EXPECT_EQ(s.duration, std::chrono::milliseconds(15));
}

TEST_F(PacketStages, BlocksLongerThanAPacketSlotAreNotSentAndTheRunSaysSoOnce) {
  Settings.BlockSize = 128;
  Settings.SampleRate = 2048;
  Settings.SampleRateIndex = 4;
  platform::net::RecordingByteStream client;
  SendUdpBlock(port);
  SendUdpBlock(port);
  SendTcpBlock(client);
  EXPECT_TRUE(port.datagrams.empty());
  EXPECT_TRUE(client.writes.empty());
  EXPECT_EQ(host.StatusLines, (std::vector<std::string>{kOversizeBlockNotice}));
  // A new run says it again.
  ResetPacketLinksForRun();
  SendUdpBlock(port);
  EXPECT_EQ(host.StatusLines.size(), 2u);
}

TEST_F(PacketStages, ReceiverHandsACompleteBlockToTheUdpSourceAndAdoptsItsRate) {
  Settings.BlockSize = 16;
  Settings.SampleRate = 256;
  Settings.LP[1].Cutoff = 20.0f;
  DesignBlockFilters();
  const float lpAt256 = Settings.LP[1].CoefA[0];
  for (const Bytes& b : Block(1000, 32, 512, 2)) {
    EXPECT_EQ(RunState.UdpBlockReady, 0);
    Receive(b);
  }
  EXPECT_EQ(RunState.UdpBlockReady, 1);
  EXPECT_EQ(Settings.BlockSize, 32);
  EXPECT_EQ(Settings.SampleRate, 512.0f);
  EXPECT_EQ(Settings.SampleRateIndex, 2);
  EXPECT_EQ(Settings.StereoInput, 1);
  EXPECT_EQ(Settings.Modulation, 2);
  EXPECT_NE(Settings.LP[1].CoefA[0], lpAt256);  // the filters follow the new rate
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(Out(c, 0), 1000.0f + 10 * c);
    EXPECT_EQ(Out(c, 31), 1000.0f + 10 * c + 31);
  }
  EXPECT_TRUE(host.Led);
  EXPECT_EQ(PacketCollecting, 0);
}

TEST_F(PacketStages, DroppedPacketsChangeNothingAndALostFirstPacketRepeatsTheLastBlock) {
  for (const Bytes& b : Block(1000)) Receive(b);
  RunState.UdpBlockReady = 0;
  host.LedHistory.clear();

  // Packets the receiver must drop whole: short, foreign tag, unknown rate.
  std::vector<Bytes> bad = Block(5000);
  bad[0].resize(559);
  std::memcpy(bad[1].data(), "XYZ", 3);
  const std::int32_t rate300 = 300;
  std::memcpy(&bad[2][20], &rate300, 4);
  const std::int32_t rate17 = 17;
  std::memcpy(&bad[3][20], &rate17, 4);
  for (const Bytes& b : bad) Receive(b);
  EXPECT_EQ(RunState.UdpBlockReady, 0);
  EXPECT_TRUE(host.LedHistory.empty());
  EXPECT_EQ(Settings.BlockSize, 16);

  // SubPacket 0 lost: 1..3 collect nothing, 3 still completes the block with
  // the channels of the block before.
  const std::vector<Bytes> next = Block(7000);
  for (int n = 1; n < 4; ++n) Receive(next[n]);
  EXPECT_EQ(RunState.UdpBlockReady, 1);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(Out(c, 5), 1000.0f + 10 * c + 5);
}

TEST_F(PacketStages, UdpReceiverWaitsForARunAndTheUdpInputBlock) {
  struct Case {
    std::uint8_t running;
    bool onCanvas;
    bool takesTheBlock;
  };
  const Case cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
  float base = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.running) << " " << c.onCanvas);
    RunState.UdpBlockReady = 0;
    RunState.EngineRunning = c.running;
    host.OnCanvas.at(ToInt(BlockId::UDPInput)) = c.onCanvas;
    base += 1000;
    for (const Bytes& b : Block(base)) Receive(b);
    EXPECT_EQ(RunState.UdpBlockReady, c.takesTheBlock ? 1 : 0);
    if (c.takesTheBlock) {
      for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(Out(ch, 5), base + 10 * ch + 5) << ch;
    }
  }
}

TEST_F(PacketStages, TcpStreamDecodesAcrossSplitDeliveriesOnlyWhileConnected) {
  std::vector<Bytes> packets = Block(2000);
  Bytes stream;
  for (Bytes& b : packets) {
    std::memcpy(b.data(), kTcpPacketTag, sizeof kTcpPacketTag);
    stream.insert(stream.end(), b.begin(), b.end());
  }
  ReceiveTcpBytes(stream.data(), stream.size());
  EXPECT_EQ(RunState.TcpBlockReady, 0);  // not connected

  PacketLinks.TcpClientConnected = 1;
  // One packet split over two deliveries, the rest in one.
  ReceiveTcpBytes(stream.data(), 300);
  ReceiveTcpBytes(stream.data() + 300, stream.size() - 300);
  EXPECT_EQ(RunState.TcpBlockReady, 1);
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(TerminalTable[ToInt(TerminalId::TCPInput_Out1) + c].OutBuffer[2],
              2000.0f + 10 * c + 2);
}

TEST_F(PacketStages, LedGoesOutAfterFourBlocksWithoutAPacket) {
  for (const Bytes& b : Block(1)) Receive(b);
  host.LedHistory.clear();
  for (int i = 0; i < 3; ++i) CountLedWatchdog(PacketLink::Udp);
  EXPECT_TRUE(host.LedHistory.empty());
  CountLedWatchdog(PacketLink::Udp);
  EXPECT_EQ(host.LedHistory, (std::vector<bool>{false}));
}

// A UDP Input run records every received block to the data file; a second
// run plays the file back in place of the packets, block for block, and the
// end of the file stops the panel and closes the file.
TEST_F(PacketStages, UdpRunRecordsItsBlocksAndASecondRunPlaysThemBack) {
  using Block16 = std::array<std::array<float, 16>, 8>;
  const std::string path = (ScratchFolder() / "udp.vlm").string();
  Settings.SourceType = 12;
  Settings.BlockSize = 16;
  Settings.SampleRate = 256;
  // Save Data takes no network source, so the file is opened as a stage
  // would find it.
  ASSERT_TRUE(DataFiles.RecordFile.Create(path));
  ASSERT_TRUE(DataFiles.RecordFile.WriteHeader({12, 16}));
  DataFiles.RecordFileOpen = 1;
  RecordDataFile();

  // Runs `turns` turns; turn t receives Block(base + 100 t). Returns each
  // turn's outputs, read at the next turn's capture wait.
  auto run = [&](float base, int turns) {
    std::vector<Block16> seen;
    host.OnPump = [&](FakeRunHost& h) {
      device.completePlayback(2);
      if (h.TimerEnabled) {
        if (TurnsDone() > static_cast<int>(seen.size())) {
          Block16& out = seen.emplace_back();
          for (int c = 0; c < 8; ++c)
            for (int k = 0; k < 16; ++k) out[c][k] = Out(c, k);
        }
        if (TurnsDone() >= turns) {
          StopRun();
        } else {
          device.completeCapture(Samples);
        }
      } else if (RunState.UdpBlockReady == 0) {
        for (const Bytes& b : Block(base + 100.0f * TurnsDone())) Receive(b);
      }
    };
    RunState.EngineRunning = 0;
    RunState.UdpBlockReady = 0;
    StageLog.Clear();
    RunState.TurnsCompleted = 0;  // turns counted from this run's start
    StartRun();
    EXPECT_EQ(TurnsDone(), turns);
    return seen;
  };

  constexpr int kBlocks = 5;
  const std::vector<Block16> recorded = run(1000.5f, kBlocks);
  ASSERT_EQ(recorded.size(), static_cast<std::size_t>(kBlocks));
  EXPECT_EQ(recorded[2][1][3], 1000.5f + 200 + 10 + 3);
  StopDataFiles();
  EXPECT_EQ(FileBytes(path).size(), 8u + kBlocks * 8u * 16u * 4u);

  host.StatusLines.clear();
  OpenPlayFile(path);
  ASSERT_EQ(DataFiles.PlayFileOpen, 1);
  PlayDataFile();
  const std::vector<Block16> played = run(7000.25f, kBlocks + 1);
  ASSERT_EQ(played.size(), static_cast<std::size_t>(kBlocks + 1));
  for (int t = 0; t < kBlocks; ++t) {
    for (int c = 0; c < 8; ++c) {
      SCOPED_TRACE(testing::Message() << "turn " << t << " channel " << c + 1);
      for (int k = 0; k < 16; ++k) {
        const float was = recorded[t][c][k];
        EXPECT_EQ(played[t][c][k], c == 0 || c == 4 ? was : std::trunc(was));
      }
    }
  }
  // The turn after the last block keeps what it received.
  EXPECT_EQ(played[kBlocks][6][2], 7000.25f + 100 * kBlocks + 60 + 2);
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  EXPECT_EQ(DataFiles.FileStopped, 1);
  EXPECT_EQ(host.StatusLines, (std::vector<std::string>{"Input data file opened", "Running",
                                                        "Closed input data file", "Stopped"}));
}

}  // namespace
