/*
 * Handles waiting connections one after another in the newConnection handler, once SetActive has
 * turned the host and port texts into a listening socket. Each peer is checked against the list
 * fixed at activation, wrapped in an AcceptedStream that lasts only for the OnAccept call, then
 * disconnected and scheduled for deletion. A slow OnAccept therefore holds up the connections
 * queued behind it.
 */
#include "platform/net/TcpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/net/host_address.h"

namespace platform::net {

namespace {

// An accepted connection as the engine sees it.
class AcceptedStream : public ByteStream {
 public:
  explicit AcceptedStream(QTcpSocket& socket) : socket_(socket) {}
  bool IsConnected() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
  bool SendBytes(const std::uint8_t* data, std::size_t length) override {
    if (!IsConnected()) return false;
    if (socket_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
      return false;
    socket_.flush();
    return true;
  }
  std::size_t ReceiveBytes(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override {
    if (capacity == 0 || !IsConnected()) return 0;
    // Waits only when nothing is buffered: bytes already here are returned at once, even if fewer
    // than capacity. After a timeout with nothing received the result is 0.
    if (socket_.bytesAvailable() == 0) socket_.waitForReadyRead(timeoutMs);
    const qint64 n = socket_.read(reinterpret_cast<char*>(buffer), static_cast<qint64>(capacity));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }

 private:
  QTcpSocket& socket_;
};

}  // namespace

struct TTcpServer::Impl {
  QTcpServer server;
  QList<QHostAddress> allowedPeers;
  bool restrictPeers = false;
};

TTcpServer::TTcpServer() : impl_(std::make_unique<Impl>()) {
  QObject::connect(&impl_->server, &QTcpServer::newConnection, [this] {
    Impl& d = *impl_;
    while (QTcpSocket* socket = d.server.nextPendingConnection()) {
      if (!d.restrictPeers || IsAllowedPeer(socket->peerAddress(), d.allowedPeers)) {
        AcceptedStream stream(*socket);
        QHostAddress peer = socket->peerAddress();
        bool isV4 = false;
        const quint32 v4 = peer.toIPv4Address(&isV4);
        // An IPv4 peer may be reported in its mapped IPv6 form; OnAccept gets the plain dotted
        // text.
        if (isV4) peer = QHostAddress(v4);
        if (OnAccept) OnAccept(stream, peer.toString().toStdString(), socket->peerPort());
        // Let what was written drain before the connection goes.
        if (socket->state() == QAbstractSocket::ConnectedState) {
          socket->disconnectFromHost();
          // With nothing left to send, the socket may already be closed here; otherwise the wait
          // blocks for at most a second.
          if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
        }
      } else {
        socket->abort();
      }
      socket->deleteLater();
    }
  });
}

TTcpServer::~TTcpServer() {
  OnAccept = nullptr;
  OnListening = nullptr;
  impl_->server.close();
}

bool TTcpServer::GetActive() const { return impl_->server.isListening(); }

bool TTcpServer::Listening() const { return impl_->server.isListening(); }

int TTcpServer::ListeningPort() const {
  return impl_->server.isListening() ? impl_->server.serverPort() : 0;
}

void TTcpServer::SetActive(bool active) {
  Impl& d = *impl_;
  if (!active) {
    d.server.close();
    return;
  }
  if (d.server.isListening()) return;
  bool ok = false;
  const int port = QString::fromStdString(LocalPort).toInt(&ok);
  // "70000" parses but is refused, as the cast to quint16 below would wrap it to 4464. "0" passes
  // and lets the system choose the port.
  if (!ok || port < 0 || port > 65535) return;
  const QHostAddress local = LocalBindAddress(LocalHost, QHostAddress::LocalHost);
  if (local.isNull()) return;
  // Kept apart from the list: a host that does not resolve leaves the list empty, and every peer
  // is then refused rather than admitted.
  d.restrictPeers = !RemoteHost.empty();
  d.allowedPeers = ResolveHost(RemoteHost);
  if (!d.server.listen(local, static_cast<quint16>(port))) return;
  if (OnListening) OnListening();
}

}  // namespace platform::net
