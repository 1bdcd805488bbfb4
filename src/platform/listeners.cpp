#include "platform/listeners.h"

#include <QFile>

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

namespace platform {

namespace {

/// An address in IPv6's form, with an IPv4 one mapped into it (::ffff:a.b.c.d), as the kernel matches an
/// IPv4 connection against IPv6 sockets too.
using Address = std::array<quint8, 16>;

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

int portOf(const QUrl& address)
{
    return address.port(address.scheme() == "https" ? defaultHttpsPort : defaultHttpPort);
}

/// Where the kernel looks for the listening socket that takes a connection to an address: among those on the
/// address itself, and only where there are none, among those on any address. An IPv6 socket on any address
/// takes IPv4 connections too, unless it is set to IPv6 alone.
struct Candidates {
    std::vector<Address> own;
    std::vector<Address> any;
    bool ipv4 = false;
};

/// Nothing when the address is not loopback. A connection to the unspecified address goes to loopback.
std::optional<Candidates> candidatesFor(Address target)
{
    if (isMappedIPv4(target)) {
        if (target == anyIPv4)
            target = loopbackIPv4;
        if (target[12] != 127)
            return {};
        return Candidates{{target}, {anyIPv4, anyIPv6}, true};
    }
    if (target == anyIPv6)
        target = loopbackIPv6;
    if (target != loopbackIPv6)
        return {};
    return Candidates{{target}, {anyIPv6}, false};
}

/// A row of the kernel's table of TCP sockets.
struct Row {
    Address local;
    int localPort = 0;
    Address remote;
    int remotePort = 0;
    int state = 0;
    uid_t owner = 0;
    bool ipv6Only = false;
};

Address addressOfRow(int family, const __be32* words)
{
    if (family == AF_INET)
        return mappedIPv4({words[0]});
    Address address;
    std::memcpy(address.data(), words, address.size());
    return address;
}

/// The kernel's socket diagnostics over netlink, which answer a question about one socket, or about the
/// sockets that a filter lets through, without listing every other socket of the machine as its text tables
/// do. A question that gets no answer within a second fails.
class SocketDiagnostics {
public:
    SocketDiagnostics() : m_socket(socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG))
    {
        const timeval patience{1, 0};
        if (m_socket >= 0)
            setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    SocketDiagnostics(const SocketDiagnostics&) = delete;
    SocketDiagnostics& operator=(const SocketDiagnostics&) = delete;
    ~SocketDiagnostics()
    {
        if (m_socket >= 0)
            close(m_socket);
    }

    /// Sends the question and hands each row of the answer over. The kernel's error (such as ENOENT for an
    /// exact socket that is not there), or the system's, when it fails.
    std::optional<int> ask(inet_diag_req_v2 question, QByteArrayView filter, bool dump,
                           const std::function<void(const Row&)>& row)
    {
        if (m_socket < 0)
            return errno;
        const quint32 sequence = ++m_sequence;
        QByteArray message(int(NLMSG_LENGTH(sizeof question)), '\0');
        if (!filter.isEmpty()) {
            nlattr attribute{quint16(NLA_HDRLEN + filter.size()), INET_DIAG_REQ_BYTECODE};
            message.append(reinterpret_cast<const char*>(&attribute), sizeof attribute);
            message.append(filter.data(), filter.size());
            message.append(QByteArray(int(NLA_ALIGN(filter.size()) - filter.size()), '\0'));
        }
        auto* head = reinterpret_cast<nlmsghdr*>(message.data());
        head->nlmsg_len = quint32(message.size());
        head->nlmsg_type = SOCK_DIAG_BY_FAMILY;
        head->nlmsg_flags = quint16(NLM_F_REQUEST | (dump ? NLM_F_DUMP : 0));
        head->nlmsg_seq = sequence;
        std::memcpy(NLMSG_DATA(head), &question, sizeof question);
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        if (sendto(m_socket, message.constData(), size_t(message.size()), 0,
                   reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) != message.size())
            return errno;
        return readAnswer(sequence, dump, row);
    }

private:
    std::optional<int> readAnswer(quint32 sequence, bool dump, const std::function<void(const Row&)>& row)
    {
        alignas(nlmsghdr) std::array<char, 32768> buffer;
        for (;;) {
            sockaddr_nl sender{};
            socklen_t senderSize = sizeof sender;
            const ssize_t size = recvfrom(m_socket, buffer.data(), buffer.size(), 0,
                                          reinterpret_cast<sockaddr*>(&sender), &senderSize);
            if (size < 0 && errno == EINTR)
                continue;
            if (size < 0)
                return errno;
            // Only the kernel speaks on this socket; anything else is not an answer.
            if (sender.nl_pid != 0)
                continue;
            int left = int(size);
            // NLMSG_OK, without its comparison of the kernel's unsigned length with the signed count.
            const auto whole = [&left](const nlmsghdr* head) {
                return left >= int(sizeof(nlmsghdr)) && head->nlmsg_len >= sizeof(nlmsghdr) &&
                       head->nlmsg_len <= unsigned(left);
            };
            for (auto* head = reinterpret_cast<const nlmsghdr*>(buffer.data()); whole(head);
                 head = NLMSG_NEXT(head, left)) {
                if (head->nlmsg_seq != sequence)
                    continue;
                if (head->nlmsg_type == NLMSG_DONE)
                    return {};
                if (head->nlmsg_type == NLMSG_ERROR) {
                    const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(head));
                    if (head->nlmsg_len < NLMSG_LENGTH(sizeof *error))
                        return EPROTO;
                    return error->error == 0 ? std::optional<int>{} : -error->error;
                }
                if (head->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
                    head->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                    return EPROTO;
                row(rowOf(head));
                if (!dump)
                    return {};
            }
        }
    }

    static Row rowOf(const nlmsghdr* head)
    {
        const auto* message = static_cast<const inet_diag_msg*>(NLMSG_DATA(head));
        Row row{addressOfRow(message->idiag_family, message->id.idiag_src),
                ntohs(message->id.idiag_sport),
                addressOfRow(message->idiag_family, message->id.idiag_dst),
                ntohs(message->id.idiag_dport),
                message->idiag_state,
                message->idiag_uid};
        int left = int(head->nlmsg_len - NLMSG_LENGTH(sizeof *message));
        for (auto* attribute = reinterpret_cast<const nlattr*>(message + 1);
             left >= int(NLA_HDRLEN) && attribute->nla_len >= NLA_HDRLEN && attribute->nla_len <= left;
             left -= NLA_ALIGN(attribute->nla_len),
                   attribute = reinterpret_cast<const nlattr*>(reinterpret_cast<const char*>(attribute) +
                                                               NLA_ALIGN(attribute->nla_len))) {
            if (attribute->nla_type == INET_DIAG_SKV6ONLY && attribute->nla_len > NLA_HDRLEN)
                row.ipv6Only = *(reinterpret_cast<const quint8*>(attribute) + NLA_HDRLEN) != 0;
        }
        return row;
    }

    int m_socket;
    quint32 m_sequence = 0;
};

void logUnknown(const char* question, int error)
{
    qWarning("The kernel did not tell %s (%s), so nothing is sent to it.", question, std::strerror(error));
}

/// The listening sockets on the port in this network, IPv4's and IPv6's, or the error.
std::optional<std::vector<Row>> listeningSockets(int port)
{
    // A filter of two steps: on to the end where the local port is the one asked for, else past it.
    constexpr quint16 step = sizeof(inet_diag_bc_op);
    const inet_diag_bc_op filter[] = {{INET_DIAG_BC_S_EQ, step * 2, step * 3}, {0, 0, quint16(port)}};
    SocketDiagnostics diagnostics;
    std::vector<Row> rows;
    for (const int family : {AF_INET, AF_INET6}) {
        inet_diag_req_v2 question{};
        question.sdiag_family = quint8(family);
        question.sdiag_protocol = IPPROTO_TCP;
        question.idiag_states = 1U << TCP_LISTEN;
        const auto error = diagnostics.ask(question, {reinterpret_cast<const char*>(filter), sizeof filter},
                                           true, [&](const Row& row) {
                                               if (row.localPort == port)
                                                   rows.push_back(row);
                                           });
        if (error) {
            logUnknown("who listens at the server's port", *error);
            return {};
        }
    }
    return rows;
}

uid_t overflowUid()
{
    QFile setting("/proc/sys/kernel/overflowuid");
    bool ok = false;
    const uint uid = setting.open(QIODevice::ReadOnly) ? setting.readAll().trimmed().toUInt(&ok) : 0;
    return ok ? uid : usualOverflowUid;
}

/// Inside a user namespace, the kernel shows each owner that the namespace does not map as the overflow uid,
/// root's socket among them, so that uid could be anyone's, even where it is this user's own.
bool trusted(uid_t owner)
{
    static const uid_t overflow = overflowUid();
    return owner != overflow && (owner == 0 || owner == getuid());
}

/// The owners of the sockets of which the kernel may hand a connection to any one: several may share a port.
std::vector<uid_t> takers(const Candidates& candidates, const std::vector<Row>& sockets)
{
    for (const auto* addresses : {&candidates.own, &candidates.any}) {
        std::vector<uid_t> owners;
        for (const Row& socket : sockets) {
            const bool takesIPv4 = !(socket.ipv6Only && socket.local == anyIPv6);
            if (std::find(addresses->begin(), addresses->end(), socket.local) != addresses->end() &&
                (takesIPv4 || !candidates.ipv4))
                owners.push_back(socket.owner);
        }
        if (!owners.empty())
            return owners;
    }
    return {};
}

std::optional<std::pair<Address, int>> endpointOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        return std::pair{mappedIPv4(ipv4.sin_addr), int(ntohs(ipv4.sin_port))};
    }
    if (address.ss_family == AF_INET6) {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
        Address bytes;
        std::memcpy(bytes.data(), &ipv6.sin6_addr, bytes.size());
        return std::pair{bytes, int(ntohs(ipv6.sin6_port))};
    }
    return {};
}

/// The question for the one socket whose own end is `local` and whose other end is `remote`. An IPv4
/// connection is asked for as IPv4's, whichever family either socket has, as the kernel files it so.
inet_diag_req_v2 exactQuestion(const std::pair<Address, int>& local, const std::pair<Address, int>& remote)
{
    inet_diag_req_v2 question{};
    const bool ipv4 = isMappedIPv4(local.first) && isMappedIPv4(remote.first);
    question.sdiag_family = ipv4 ? AF_INET : AF_INET6;
    question.sdiag_protocol = IPPROTO_TCP;
    question.idiag_states = ~0U;
    question.id.idiag_sport = htons(quint16(local.second));
    question.id.idiag_dport = htons(quint16(remote.second));
    std::memcpy(question.id.idiag_src, local.first.data() + (ipv4 ? 12 : 0), ipv4 ? 4 : 16);
    std::memcpy(question.id.idiag_dst, remote.first.data() + (ipv4 ? 12 : 0), ipv4 ? 4 : 16);
    question.id.idiag_cookie[0] = question.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return question;
}

/// A socket that has not been accepted into a whole one yet, or that has closed into its time of waiting, is
/// shown with root as its owner whoever listened: neither may be taken for root's.
bool wholeSocket(int state)
{
    return state != TCP_SYN_RECV && state != TCP_TIME_WAIT && state != TCP_LISTEN && state != TCP_CLOSE &&
           state != TCP_SYN_SENT;
}

/// The kernel turns the listener's half-open socket into a whole one as the last step of the handshake
/// reaches it, which on loopback is within microseconds of the connection's own end being told.
constexpr int acceptedWithinTries = 200;
constexpr auto betweenTries = std::chrono::microseconds(250);

} // namespace

std::vector<sockaddr_storage> loopbackTargets(const QUrl& address)
{
    std::vector<sockaddr_storage> targets;
    const quint16 port = htons(quint16(portOf(address)));
    for (const Address& each : addressesOf(address.host())) {
        if (!candidatesFor(each))
            return {};
        sockaddr_storage target{};
        if (isMappedIPv4(each)) {
            auto& ipv4 = reinterpret_cast<sockaddr_in&>(target);
            ipv4.sin_family = AF_INET;
            ipv4.sin_port = port;
            std::memcpy(&ipv4.sin_addr, each.data() + 12, 4);
        } else {
            auto& ipv6 = reinterpret_cast<sockaddr_in6&>(target);
            ipv6.sin6_family = AF_INET6;
            ipv6.sin6_port = port;
            std::memcpy(&ipv6.sin6_addr, each.data(), each.size());
        }
        targets.push_back(target);
    }
    return targets;
}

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

    const std::optional<std::vector<Row>> sockets = listeningSockets(portOf(address));
    if (!sockets)
        return Listener::Unknown;
    bool heard = false;
    // A connection to "localhost" may be made to either of its addresses, so each counts.
    for (const Candidates& each : candidates) {
        for (const uid_t owner : takers(each, *sockets)) {
            if (!trusted(owner))
                return Listener::Stranger;
            heard = true;
        }
    }
    return heard ? Listener::Trusted : Listener::Nobody;
}

Peer peerOf(int socket)
{
    sockaddr_storage ownEnd{};
    sockaddr_storage otherEnd{};
    socklen_t size = sizeof ownEnd;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&ownEnd), &size) != 0)
        return Peer::Gone;
    size = sizeof otherEnd;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&otherEnd), &size) != 0)
        return Peer::Gone;
    const auto local = endpointOf(ownEnd);
    const auto remote = endpointOf(otherEnd);
    if (!local || !remote)
        return Peer::Gone;

    SocketDiagnostics diagnostics;
    for (int tries = 0; tries < acceptedWithinTries; ++tries) {
        std::optional<Row> found;
        const auto error =
            diagnostics.ask(exactQuestion(*remote, *local), {}, false, [&](const Row& row) { found = row; });
        if (error == ENOENT) {
            // The kernel says so both of a socket that is not there and of a table that it does not keep;
            // our own end of the connection tells which.
            bool ownFound = false;
            const auto ownError = diagnostics.ask(exactQuestion(*local, *remote), {}, false,
                                                  [&](const Row&) { ownFound = true; });
            if (!ownError && ownFound)
                return Peer::Gone;
        }
        if (error) {
            logUnknown("whose socket answers at the server's address", *error);
            return Peer::Unknown;
        }
        // Where the connection is not there any more, the kernel may answer with a listener of the port,
        // which may not be the one that accepted it.
        if (!found || found->local != remote->first || found->localPort != remote->second ||
            found->remote != local->first || found->remotePort != local->second)
            return Peer::Gone;
        if (wholeSocket(found->state))
            return trusted(found->owner) ? Peer::Trusted : Peer::Stranger;
        if (found->state != TCP_SYN_RECV)
            return Peer::Gone;
        std::this_thread::sleep_for(betweenTries);
    }
    logUnknown("whose socket answers at the server's address", ETIMEDOUT);
    return Peer::Unknown;
}

} // namespace platform
