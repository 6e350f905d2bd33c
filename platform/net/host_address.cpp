/*
 * Resolves host texts for the socket components when they are activated, so that checking a peer
 * later is a plain list comparison with no lookup.
 */
#include "platform/net/host_address.h"

#include <QHostInfo>

namespace platform::net {

QList<QHostAddress> ResolveHost(const std::string& host) {
  if (host.empty()) return {};
  const QString text = QString::fromStdString(host);
  QHostAddress direct;
  if (direct.setAddress(text)) return {direct};
  const QHostInfo info = QHostInfo::fromName(text);
  if (info.error() != QHostInfo::NoError) return {};
  return info.addresses();
}

QHostAddress LocalBindAddress(const std::string& host, const QHostAddress& whenEmpty) {
  if (host.empty()) return whenEmpty;
  const QList<QHostAddress> addresses = ResolveHost(host);
  // The null address tells the caller to give up, so a mistyped host never falls back to
  // whenEmpty.
  return addresses.isEmpty() ? QHostAddress() : addresses.first();
}

bool IsAllowedPeer(const QHostAddress& peer, const QList<QHostAddress>& allowed) {
  for (const QHostAddress& address : allowed) {
    if (peer.isEqual(address, QHostAddress::TolerantConversion)) return true;
  }
  return false;
}

}  // namespace platform::net
