/*
 * Turns the signals of a QTcpSocket into plain callbacks and adds blocking variants of connecting
 * and reading. The connectReported flag decides where an error goes: before it is set the error is
 * the outcome of the attempt and goes to OnConnected, afterwards it goes to OnError. Received
 * bytes reach the owner through OnDataIn or, while ownReads is raised, through the ReceiveBytes
 * call that raised it.
 */
#include "platform/net/TcpClient.h"

#include <QTcpSocket>
#include <vector>

namespace platform::net {

namespace {

int ErrorCodeOf(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return kErrorConnectionRefused;
    case QAbstractSocket::RemoteHostClosedError:
      return kErrorConnectionReset;
    case QAbstractSocket::HostNotFoundError:
      return kErrorHostNotFound;
    case QAbstractSocket::SocketTimeoutError:
      return kErrorTimedOut;
    default:
      return kErrorOther;
  }
}

constexpr qint64 kReadChunk = 4096;

}  // namespace

struct TTcpClient::Impl {
  QTcpSocket socket;
  bool noDelay = false;
  // Set while a caller reads for itself, so OnDataIn does not take the bytes.
  int ownReads = 0;
  // True once the current attempt's outcome has been delivered, or is no longer wanted because
  // Disconnect was called.
  bool connectReported = false;
  // Reused for each read, so the pointer given to OnDataIn holds its bytes only until the next
  // chunk is read.
  std::vector<std::uint8_t> chunk = std::vector<std::uint8_t>(kReadChunk);
};

TTcpClient::TTcpClient() : impl_(std::make_unique<Impl>()) {
  QTcpSocket& s = impl_->socket;
  QObject::connect(&s, &QTcpSocket::connected, [this] {
    impl_->connectReported = true;
    // Applies a choice made before connecting, which SetNoDelay could only store.
    if (impl_->noDelay) impl_->socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (OnConnected) OnConnected(0, "");
  });
  QObject::connect(&s, &QTcpSocket::disconnected, [this] {
    if (OnDisconnected) OnDisconnected();
  });
  QObject::connect(&s, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
    Impl& d = *impl_;
    // A read of our own that found nothing within its wait is no fault of
    // the connection.
    if (error == QAbstractSocket::SocketTimeoutError && d.ownReads > 0) return;
    if (!d.connectReported) {
      // A failed attempt: reported once, as the outcome of Connect.
      d.connectReported = true;
      if (OnConnected) OnConnected(ErrorCodeOf(error), d.socket.errorString().toStdString());
      return;
    }
    if (OnError) OnError(ErrorCodeOf(error));
  });
  QObject::connect(&s, &QTcpSocket::readyRead, [this] {
    Impl& d = *impl_;
    if (d.ownReads > 0) return;
    // Reads until the socket is empty: 10000 waiting bytes arrive as chunks of 4096, 4096 and
    // 1808.
    while (d.socket.bytesAvailable() > 0) {
      const qint64 n = d.socket.read(reinterpret_cast<char*>(d.chunk.data()), kReadChunk);
      if (n <= 0) break;
      if (OnDataIn) OnDataIn(d.chunk.data(), static_cast<int>(n));
    }
  });
}

TTcpClient::~TTcpClient() {
  // No events into owners that are being destroyed.
  OnConnected = nullptr;
  OnDisconnected = nullptr;
  OnError = nullptr;
  OnDataIn = nullptr;
  impl_->socket.abort();
}

void TTcpClient::Connect() {
  Impl& d = *impl_;
  if (IsActive()) return;
  d.connectReported = false;
  // Checked before the cast to quint16, which would wrap 65536 to 0. This failure is reported
  // before Connect returns.
  if (RemotePort <= 0 || RemotePort > 65535) {
    d.connectReported = true;
    if (OnConnected) OnConnected(kErrorOther, "Invalid port");
    return;
  }
  d.socket.connectToHost(QString::fromStdString(RemoteHost), static_cast<quint16>(RemotePort));
}

bool TTcpClient::ConnectWithin(int timeoutMs) {
  Connect();
  // An existing connection counts as success, without a second OnConnected.
  if (IsConnected()) return true;
  if (!IsActive()) return false;
  if (impl_->socket.waitForConnected(timeoutMs)) return true;
  // Drops an attempt still pending, so it cannot succeed after false was returned.
  Disconnect();
  return false;
}

void TTcpClient::Disconnect() {
  // Set before the abort so that ending an attempt is not reported as a failed one.
  impl_->connectReported = true;
  impl_->socket.abort();
}

bool TTcpClient::IsActive() const {
  return impl_->socket.state() != QAbstractSocket::UnconnectedState;
}

bool TTcpClient::IsConnected() const {
  return impl_->socket.state() == QAbstractSocket::ConnectedState;
}

void TTcpClient::SetNoDelay(bool on) {
  impl_->noDelay = on;
  if (IsConnected()) impl_->socket.setSocketOption(QAbstractSocket::LowDelayOption, on ? 1 : 0);
}

bool TTcpClient::SendBytes(const std::uint8_t* data, std::size_t length) {
  QTcpSocket& s = impl_->socket;
  if (!IsConnected()) return false;
  if (s.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
      static_cast<qint64>(length))
    return false;
  // Pushes out what the system accepts without blocking; true means the socket took the bytes, not
  // that the peer received them.
  s.flush();
  return true;
}

std::size_t TTcpClient::ReceiveBytes(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
  Impl& d = *impl_;
  if (capacity == 0 || !IsConnected()) return 0;
  // Raised before the wait because waitForReadyRead emits readyRead from inside, and that handler
  // would otherwise empty the socket first.
  ++d.ownReads;
  if (d.socket.bytesAvailable() == 0) d.socket.waitForReadyRead(timeoutMs);
  --d.ownReads;
  // The wait may have ended the connection through its events.
  const qint64 n = d.socket.read(reinterpret_cast<char*>(buffer), static_cast<qint64>(capacity));
  // A timeout, a lost connection and a read error all give 0. Bytes beyond capacity stay in the
  // socket for a later read.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace platform::net
