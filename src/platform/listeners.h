#pragma once

#include <QUrl>

namespace platform {

/// Whose program would take a connection to an address, as far as this machine's tables of listening sockets
/// tell. A port above 1024 belongs to whichever account binds it first, so a program of another account may
/// be listening where our own server is looked for.
enum class Listener {
    Nobody,   ///< An address of this machine's loopback at which nothing listens: a connection is refused.
    Trusted,  ///< Root's, as the socket that the system holds for a service is, or this user's own.
    Stranger, ///< Another account's, or one that this process cannot name.
    Remote,   ///< Not a loopback address, so not for this machine's tables to tell.
};

/// Reads the kernel's tables afresh at each call, so ask right before connecting. Only IP addresses and
/// "localhost" count as loopback: other names are not looked up.
Listener listenerAt(const QUrl& address);

} // namespace platform
