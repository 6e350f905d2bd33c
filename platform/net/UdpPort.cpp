/*
 * Exchanges datagrams with one configured peer. SetActive binds the socket and resolves the remote
 * host once; the readyRead handler then filters senders against those addresses, and SendDatagram
 * uses the first of them. All datagrams are read into one shared buffer, so the bytes given to
 * OnDataIn must be copied if they are needed after it returns.
 */
#include "platform/net/UdpPort.h"

#include <QUdpSocket>
#include <vector>

#include "platform/net/host_address.h"

namespace platform::net {

namespace {
constexpr qint64 kLargestDatagram = 65536;
}

struct TUdpPort::Impl {
  QUdpSocket socket;
  QList<QHostAddress> remoteAddresses;
  std::vector<std::uint8_t> datagram = std::vector<std::uint8_t>(kLargestDatagram);
  bool active = false;
};

TUdpPort::TUdpPort() : impl_(std::make_unique<Impl>()) {
  QObject::connect(&impl_->socket, &QUdpSocket::readyRead, [this] {
    Impl& d = *impl_;
    while (d.socket.hasPendingDatagrams()) {
      QHostAddress sender;
      quint16 senderPort = 0;
      const qint64 size = d.socket.readDatagram(reinterpret_cast<char*>(d.datagram.data()),
                                                kLargestDatagram, &sender, &senderPort);
      if (size < 0) continue;
      if (!IsAllowedPeer(sender, d.remoteAddresses)) continue;
      // RemotePort is read afresh for each datagram, while the addresses stay as resolved at
      // activation.
      if (RemotePort != 0 && senderPort != RemotePort) continue;
      if (OnDataIn) OnDataIn(d.datagram.data(), static_cast<int>(size));
    }
  });
}

TUdpPort::~TUdpPort() = default;

bool TUdpPort::GetActive() const { return impl_->active; }

int TUdpPort::BoundPort() const { return impl_->active ? impl_->socket.localPort() : 0; }

void TUdpPort::SetActive(bool active) {
  Impl& d = *impl_;
  if (!active) {
    d.socket.close();
    d.active = false;
    return;
  }
  if (d.active) return;
  const QHostAddress local = LocalBindAddress(LocalHost, QHostAddress::Any);
  if (local.isNull() || LocalPort < 0 || LocalPort > 65535) return;
  if (!d.socket.bind(local, static_cast<quint16>(LocalPort))) {
    d.socket.close();
    return;
  }
  // A remote host that is empty or does not resolve still leaves the port active, but with no
  // addresses: sends return false and incoming datagrams are dropped.
  d.remoteAddresses = ResolveHost(RemoteHost);
  d.active = true;
}

bool TUdpPort::SendDatagram(const std::uint8_t* data, std::size_t length) {
  Impl& d = *impl_;
  // Port 0 means any sender when receiving, but it names no destination, so sending needs 1 to
  // 65535.
  if (!d.active || d.remoteAddresses.isEmpty() || RemotePort <= 0 || RemotePort > 65535)
    return false;
  const qint64 sent =
      d.socket.writeDatagram(reinterpret_cast<const char*>(data), static_cast<qint64>(length),
                             d.remoteAddresses.first(), static_cast<quint16>(RemotePort));
  return sent == static_cast<qint64>(length);
}

}  // namespace platform::net
