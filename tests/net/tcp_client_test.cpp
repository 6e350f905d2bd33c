// The TCP client against a peer on loopback: reads that find nothing are
// quiet, while the peer's hang-up still arrives as an error.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "platform/net/TcpClient.h"

namespace {

using platform::net::TTcpClient;

TEST(TcpClient, AReadThatFindsNothingIsNoErrorAndAHangUpIs) {
  QTcpServer peer;
  ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
  TTcpClient client;
  std::vector<int> errors;
  client.OnError = [&](int code) { errors.push_back(code); };
  client.RemoteHost = "127.0.0.1";
  client.RemotePort = peer.serverPort();
  ASSERT_TRUE(client.ConnectWithin(2000));
  ASSERT_TRUE(peer.waitForNewConnection(2000));
  std::unique_ptr<QTcpSocket> accepted(peer.nextPendingConnection());

  std::uint8_t buffer[40];
  for (int timeoutMs : {0, 1, 50}) {
    SCOPED_TRACE(timeoutMs);
    EXPECT_EQ(client.ReceiveBytes(buffer, sizeof buffer, timeoutMs), 0u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(client.IsConnected());
  }
  // What the peer sends is read as it comes.
  accepted->write("200 OK\n");
  accepted->flush();
  EXPECT_EQ(client.ReceiveBytes(buffer, sizeof buffer, 2000), 7u);

  accepted->abort();
  QElapsedTimer waited;
  waited.start();
  while (errors.empty() && waited.elapsed() < 2000) {
    client.ReceiveBytes(buffer, sizeof buffer, 0);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(errors, std::vector<int>{platform::net::kErrorConnectionReset});
}

}  // namespace
