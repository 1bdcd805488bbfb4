#pragma once

#include <QUrl>

#include <sys/socket.h>

#include <vector>

namespace platform {

/// Whose program would take a connection to an address, as far as this machine's tables of listening sockets
/// tell. A port above 1024 belongs to whichever account binds it first, so a program of another account may
/// be listening where our own server is looked for.
enum class Listener {
    Nobody,   ///< An address of this machine's loopback at which nothing listens: a connection is refused.
    Trusted,  ///< Root's, as the socket that the system holds for a service is, or this user's own.
    Stranger, ///< Another account's, or one that this process cannot name.
    Remote,   ///< Not a loopback address, so not for this machine's tables to tell.
    Unknown,  ///< The kernel would not tell, which has been logged: nothing can be said of who listens.
};

/// Asks the kernel afresh at each call for the listening sockets on the address's port alone, so its cost
/// does not grow with the connections that other accounts hold; still, keep it off the window's thread.
/// Only IP addresses and "localhost" count as loopback: other names are not looked up.
Listener listenerAt(const QUrl& address);

/// Whose socket is at the other end of a connected socket of this process, as the kernel's table names the
/// owner of that very socket: the one that the listener accepted, not whoever listens now.
enum class Peer {
    Trusted,  ///< As for Listener.
    Stranger, ///< As for Listener.
    Gone,     ///< The other end has closed, or the socket is not connected.
    Unknown,  ///< The kernel would not tell, which has been logged.
};

/// On loopback connections only. The socket must stay open for the call, which may run on any thread.
Peer peerOf(int socket);

/// Where a connection to the address goes, in the order to try them, when it is one of this machine's
/// loopback as listenerAt() tells them; none for any other.
std::vector<sockaddr_storage> loopbackTargets(const QUrl& address);

} // namespace platform
