#include "platform/listeners.h"

#include <QFile>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

/// An address in IPv6's form, with an IPv4 one mapped into it (::ffff:a.b.c.d), as the kernel matches an
/// IPv4 connection against IPv6 sockets too.
using Address = std::array<quint8, 16>;

constexpr int listeningState = 0x0A; // TCP_LISTEN, as the tables write a socket's state
constexpr uid_t usualOverflowUid = 65534;
constexpr int defaultHttpPort = 80;
constexpr int defaultHttpsPort = 443;

Address mappedIPv4(const in_addr& ipv4)
{
    Address address{};
    address[10] = address[11] = 0xff;
    std::memcpy(address.data() + 12, &ipv4, sizeof ipv4);
    return address;
}

bool isMappedIPv4(const Address& address)
{
    return std::all_of(address.begin(), address.begin() + 10, [](quint8 byte) { return byte == 0; }) &&
           address[10] == 0xff && address[11] == 0xff;
}

const Address anyIPv6{};
const Address loopbackIPv6{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const Address anyIPv4 = mappedIPv4({htonl(INADDR_ANY)});
const Address loopbackIPv4 = mappedIPv4({htonl(INADDR_LOOPBACK)});

/// The addresses that a host names without a look-up. inet_aton, unlike inet_pton, takes the short forms
/// such as 127.1, as the resolver that makes the connection does.
std::vector<Address> addressesOf(const QString& host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return {loopbackIPv4, loopbackIPv6};
    const QByteArray text = host.toLatin1();
    if (in_addr ipv4{}; inet_aton(text.constData(), &ipv4) == 1)
        return {mappedIPv4(ipv4)};
    if (Address ipv6{}; inet_pton(AF_INET6, text.constData(), ipv6.data()) == 1)
        return {ipv6};
    return {};
}

/// Where the kernel looks for the listening socket that takes a connection to an address: among those on the
/// address itself, and only where there are none, among those on any address. An IPv6 socket on any address
/// takes IPv4 connections too, unless it is set to IPv6 alone, which the tables do not tell, so it counts.
struct Candidates {
    std::vector<Address> own;
    std::vector<Address> any;
};

/// Nothing when the address is not loopback. A connection to the unspecified address goes to loopback.
std::optional<Candidates> candidatesFor(Address target)
{
    if (isMappedIPv4(target)) {
        if (target == anyIPv4)
            target = loopbackIPv4;
        if (target[12] != 127)
            return {};
        return Candidates{{target}, {anyIPv4, anyIPv6}};
    }
    if (target == anyIPv6)
        target = loopbackIPv6;
    if (target != loopbackIPv6)
        return {};
    return Candidates{{target}, {anyIPv6}};
}

struct ListeningSocket {
    Address address;
    uid_t owner = 0;
};

/// A table writes an address as 32-bit words in hexadecimal, each as the machine holds it in memory.
std::optional<Address> readAddress(QByteArrayView hex)
{
    constexpr int wordDigits = 8;
    const bool ipv4 = hex.size() == wordDigits;
    if (!ipv4 && hex.size() != 4 * wordDigits)
        return {};
    Address address = ipv4 ? anyIPv4 : anyIPv6;
    for (int word = 0; word < hex.size() / wordDigits; ++word) {
        bool ok = false;
        const quint32 value = hex.sliced(word * wordDigits, wordDigits).toUInt(&ok, 16);
        if (!ok)
            return {};
        std::memcpy(address.data() + (ipv4 ? 12 : 4 * word), &value, sizeof value);
    }
    return address;
}

/// The listening sockets on the port in this network, IPv4's and IPv6's. A table that cannot be read, as
/// IPv6's where the kernel has no IPv6, holds none.
std::vector<ListeningSocket> listeningSockets(int port)
{
    std::vector<ListeningSocket> sockets;
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile table(path);
        if (!table.open(QIODevice::ReadOnly))
            continue;
        // A row: number, local address:port, remote address:port, state, queues, timer, retransmits, uid, ...
        const QByteArrayList rows = table.readAll().split('\n');
        for (const QByteArray& row : rows.mid(1)) {
            const QByteArrayList fields = row.simplified().split(' ');
            bool stateRead = false;
            bool portRead = false;
            bool ownerRead = false;
            if (fields.size() < 8 || fields[3].toInt(&stateRead, 16) != listeningState || !stateRead)
                continue;
            const QByteArrayList local = fields[1].split(':');
            const std::optional<Address> address = local.size() == 2 ? readAddress(local[0]) : std::nullopt;
            const bool onPort = local.value(1).toInt(&portRead, 16) == port;
            const uid_t owner = fields[7].toUInt(&ownerRead);
            if (address && portRead && onPort && ownerRead)
                sockets.push_back({*address, owner});
        }
    }
    return sockets;
}

uid_t overflowUid()
{
    QFile setting("/proc/sys/kernel/overflowuid");
    bool ok = false;
    const uint uid = setting.open(QIODevice::ReadOnly) ? setting.readAll().trimmed().toUInt(&ok) : 0;
    return ok ? uid : usualOverflowUid;
}

/// Inside a user namespace, a table shows each owner that the namespace does not map as the overflow uid,
/// root's socket among them, so that uid could be anyone's, even where it is this user's own.
bool trusted(uid_t owner, uid_t overflow)
{
    return owner != overflow && (owner == 0 || owner == getuid());
}

/// The owners of the sockets of which the kernel may hand a connection to any one: several may share a port.
std::vector<uid_t> takers(const Candidates& candidates, const std::vector<ListeningSocket>& sockets)
{
    for (const auto* addresses : {&candidates.own, &candidates.any}) {
        std::vector<uid_t> owners;
        for (const ListeningSocket& socket : sockets) {
            if (std::find(addresses->begin(), addresses->end(), socket.address) != addresses->end())
                owners.push_back(socket.owner);
        }
        if (!owners.empty())
            return owners;
    }
    return {};
}

} // namespace

Listener listenerAt(const QUrl& address)
{
    const std::vector<Address> targets = addressesOf(address.host());
    std::vector<Candidates> candidates;
    for (const Address& target : targets) {
        const auto more = candidatesFor(target);
        if (!more)
            return Listener::Remote;
        candidates.push_back(*more);
    }
    if (candidates.empty())
        return Listener::Remote;

    const int port = address.port(address.scheme() == "https" ? defaultHttpsPort : defaultHttpPort);
    const std::vector<ListeningSocket> sockets = listeningSockets(port);
    const uid_t overflow = overflowUid();
    bool heard = false;
    // A connection to "localhost" may be made to either of its addresses, so each counts.
    for (const Candidates& each : candidates) {
        for (const uid_t owner : takers(each, sockets)) {
            if (!trusted(owner, overflow))
                return Listener::Stranger;
            heard = true;
        }
    }
    return heard ? Listener::Trusted : Listener::Nobody;
}

} // namespace platform
