// Host texts as the program's settings hold them (a name or an address),
// resolved and compared the way the socket components need.
#pragma once

#include <QHostAddress>
#include <QList>
#include <string>

namespace platform::net {

// The addresses a host text stands for: an address parses directly, a name
// is looked up (blocking, as the component's settings are applied). Empty
// for an empty text or a name that does not resolve.
QList<QHostAddress> ResolveHost(const std::string& host);

// The address to bind a local host text to: Any for an empty text, else the
// first address it resolves to (Null when it resolves to none).
QHostAddress LocalBindAddress(const std::string& host, const QHostAddress& whenEmpty);

// True when `peer` is one of `allowed` (IPv4-mapped IPv6 compares as IPv4).
bool IsAllowedPeer(const QHostAddress& peer, const QList<QHostAddress>& allowed);

}  // namespace platform::net
