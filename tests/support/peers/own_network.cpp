/*
 * Gives the process a network namespace with its loopback up, and runs a Python listener under
 * another uid in whatever network the process is in. Steps that fail report as text, and an empty
 * string means success.
 */
#include "support/peers/own_network.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace support {

namespace {

QString lastError(const char* call)
{
    return QString("%1: %2").arg(call, std::strerror(errno));
}

/// A new network has a loopback, which is down.
QString enter()
{
    // Checked before unshare(), so a refusal leaves the process in the network it had.
    if (geteuid() != 0)
        return "a program of another account takes root";
    if (unshare(CLONE_NEWNET) != 0)
        return lastError("unshare");
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return lastError("socket");
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    QString failure;
    // The flags are read first and written back with IFF_UP added, so the others stay as they
    // were.
    if (ioctl(probe, SIOCGIFFLAGS, &loopback) != 0)
        failure = lastError("SIOCGIFFLAGS");
    loopback.ifr_flags = short(loopback.ifr_flags | IFF_UP);
    if (failure.isEmpty() && ioctl(probe, SIOCSIFFLAGS, &loopback) != 0)
        failure = lastError("SIOCSIFFLAGS");
    close(probe);
    return failure;
}

// Half a second of silence counts as the end of a request. The length of each chunk goes to stderr
// on a line of its own, for received() to add up.
constexpr auto strangerScript = R"(
import socket, sys
host, port, stack = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ipv6 = ":" in host
listener = socket.create_server((host, port), family=socket.AF_INET6 if ipv6 else socket.AF_INET,
                                dualstack_ipv6=host == "::" and stack == "dual")
print("listening", flush=True)
while True:
    connection, _ = listener.accept()
    connection.settimeout(0.5)
    try:
        while chunk := connection.recv(65536):
            print(len(chunk), file=sys.stderr, flush=True)
    except TimeoutError:
        pass
    connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\n0")
    connection.close()
)";

} // namespace

OwnNetwork::OwnNetwork()
{
    // Being static, this runs enter() once per process: a second unshare() would leave the first
    // network's listeners behind. Later objects share the first result, failure included.
    static const QString failure = enter();
    m_failure = failure;
}

StrangerPeer::StrangerPeer(const QString& host, int port, Stack stack)
    : m_process("setpriv", {"--reuid", QString::number(uid), "--regid", QString::number(uid),
                            "--clear-groups", "/usr/bin/python3", "-c", strangerScript, host,
                            QString::number(port), stack == Stack::Dual ? "dual" : "ipv6"})
{
    m_process.readLine();
}

qint64 StrangerPeer::received()
{
    qint64 bytes = 0;
    // Lines "65536" and "100" make 65636; a line that is no number adds 0.
    for (const QString& line : m_process.log().split('\n', Qt::SkipEmptyParts))
        bytes += line.toLongLong();
    return bytes;
}

} // namespace support
