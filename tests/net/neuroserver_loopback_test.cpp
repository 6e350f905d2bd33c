// The NeuroServer link against an in-test server on loopback that answers
// every line: a whole 20-second run's lines arrive, in order, in less time
// than the run lasts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <string>

#include "engine/NeuroServerLink.h"
#include "platform/net/TcpClient.h"
#include "tests/engine/run_fixture.h"
#include "tests/support/loopback_line_server.h"

namespace {

// Both pairs used below have a rate of 16 times the block size, so one block lasts a sixteenth of
// a second.
struct Pace {
  float rate;
  int blockSize;
};

class NeuroServerPace : public RunTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(NeuroServerPace, EveryLineOfATwentySecondRunArrivesInOrderWithinTheRun) {
  const Pace pace = GetParam();
  float inputs[8][256] = {};
  for (int i = 0; i < 8; ++i) {
    // Channel 3, sample 5 holds 3005; k stays below 1000, so a value tells both its channel and
    // its sample.
    for (int k = 0; k < 256; ++k) inputs[i][k] = static_cast<float>(i * 1000 + k);
    TerminalTable[ToInt(TerminalId::NeuroServer_In1) + i].InBuffer = inputs[i];
  }
  LoopbackLineServer server(LoopbackLineServer::Mode::AnswerOk);
  platform::net::TTcpClient link;
  link.RemoteHost = "127.0.0.1";
  link.RemotePort = server.Port();
  // Turns off Nagle's algorithm, which could hold back short lines until earlier ones are
  // acknowledged.
  link.SetNoDelay(true);
  ASSERT_TRUE(link.ConnectWithin(2000));
  ASSERT_EQ(RegisterWithNeuroServer(link, 1, pace.rate), NeuroServerHandshake::Accepted);

  const int blocks = 20 * 16;
  const auto start = std::chrono::steady_clock::now();
  // Blocks go out without waiting for their real duration, so the time measured is that of the
  // link.
  for (int b = 0; b < blocks; ++b) {
    SendNeuroServerLines(link, pace.blockSize);
    QCoreApplication::processEvents();  // the run pumps messages between blocks
  }
  // Two lines precede the samples, then one per sample: 2 + 320 * 16 = 5122 at block size 16.
  const std::size_t lines = 2 + static_cast<std::size_t>(blocks) * pace.blockSize;
  ASSERT_TRUE(server.WaitForLines(lines, std::chrono::seconds(20)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

  const std::vector<std::string> got = server.Lines();
  ASSERT_EQ(got.size(), lines);
  for (std::size_t i = 2; i < got.size(); ++i) {
    const int n = static_cast<int>(i - 2);
    const int k = n % pace.blockSize;
    const std::string want = "! " + std::to_string(n) + " 6 " + std::to_string(k) + " " +
                             std::to_string(1000 + k) + " " + std::to_string(2000 + k) + " " +
                             std::to_string(3000 + k) + " " + std::to_string(4000 + k) + " " +
                             std::to_string(5000 + k) + " ";
    ASSERT_EQ(got[i], want) << "line " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, NeuroServerPace, ::testing::Values(Pace{256, 16}, Pace{4096, 256}),
                         [](const auto& info) {
                           // The cast keeps the decimal point out of the name, as GoogleTest
                           // allows only letters, digits and underscores there.
                           return std::to_string(static_cast<int>(info.param.rate));
                         });

}  // namespace
