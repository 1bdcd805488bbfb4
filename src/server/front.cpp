#include "server/front.h"

#include <httplib.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

constexpr auto headTime = seconds(10);   ///< From the connection to the end of the head.
constexpr auto bodyTime = seconds(10);   ///< From the end of the head to the end of the body, and
constexpr auto timePerMiB = seconds(1);  ///< this for each MiB announced,
constexpr auto answerTime = seconds(10); ///< and the same again for the answer to be taken.
constexpr size_t mebibyte = size_t(1) << 20;
/// The library takes lines of 8 KiB; more than a few of them is no client's.
constexpr size_t largestHead = size_t(64) << 10;
/// With chunks of a few bytes the coding may be several times the data; that far no client goes.
constexpr size_t largestCodedBody = 2 * largestBody;
/// Well below the 1024 files that a service may open by default.
constexpr size_t maxConnections = 512;
/// All the connections together buffer no more than this, but each may always hold a head and a small form.
constexpr size_t heldBudget = size_t(256) << 20;
constexpr size_t freeHold = size_t(64) << 10;
constexpr size_t readPiece = size_t(64) << 10;
constexpr auto acceptPause = std::chrono::milliseconds(100);
constexpr int maxEvents = 64;

/// The fields of a head that say how long the body is, read as the library reads them.
struct Framing {
    bool hasBody = false; ///< The library reads one for a few methods only, whatever the head says.
    bool chunked = false;
    std::optional<uint64_t> length; ///< Without it and unchunked, the body ends with the connection.
    bool expectsContinue = false;
};

bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// Where the head ends: after its first line, the first line that holds nothing but CRLF.
size_t headEnd(std::string_view bytes)
{
    const size_t firstLine = bytes.find('\n');
    if (firstLine == bytes.npos)
        return bytes.npos;
    const size_t blank = bytes.find("\n\r\n", firstLine);
    return blank == bytes.npos ? blank : blank + 3;
}

Framing readFraming(std::string_view head)
{
    Framing framing;
    const std::string_view method = head.substr(0, head.find(' '));
    framing.hasBody =
        method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
    std::optional<std::string_view> coding, length, expect;
    head.remove_prefix(head.find('\n') + 1);
    for (size_t end; (end = head.find('\n')) != head.npos; head.remove_prefix(end + 1)) {
        std::string_view line = head.substr(0, end + 1);
        // The library passes over lines that end in a bare LF.
        if (!line.ends_with("\r\n"))
            continue;
        while (!line.empty() && std::strchr(" \t\r\n", line.back()))
            line.remove_suffix(1);
        const size_t colon = line.find(':');
        if (colon == line.npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        if (value.empty())
            continue;
        // The first of each decides.
        const std::pair<const char*, std::optional<std::string_view>*> fields[] = {
            {"Transfer-Encoding", &coding}, {"Content-Length", &length}, {"Expect", &expect}};
        for (const auto& [field, target] : fields)
            if (!*target && sameName(name, field))
                *target = value;
    }
    framing.chunked = coding && sameName(*coding, "chunked");
    if (length)
        framing.length = std::strtoull(std::string(*length).c_str(), nullptr, 10);
    framing.expectsContinue = expect == "100-continue";
    return framing;
}

/// Follows a chunked body as it comes, to tell when it is whole.
class ChunkReader {
public:
    enum State { Going, Whole, Damaged };

    /// Reads on from where it stopped; the bytes are the whole body so far.
    State follow(std::string_view body)
    {
        while (m_state == Going) {
            if (m_dataLeft > 0) {
                const size_t taken = std::min<uint64_t>(m_dataLeft, body.size() - m_at);
                m_at += taken;
                m_dataLeft -= taken;
                m_data += taken;
                if (m_dataLeft > 0)
                    break;
                m_afterData = true;
            }
            const size_t lineEnd = body.find('\n', m_at);
            if (lineEnd == body.npos)
                break;
            const std::string_view line = body.substr(m_at, lineEnd + 1 - m_at);
            m_at = lineEnd + 1;
            if (m_afterData) {
                // The library takes anything but CRLF after a chunk's data for the end.
                m_afterData = false;
                if (line != "\r\n")
                    m_state = Whole;
            } else if (m_trailing) {
                if (line == "\r\n")
                    m_state = Whole;
            } else {
                const std::string sizeLine(line);
                char* end = nullptr;
                const unsigned long size = std::strtoul(sizeLine.c_str(), &end, 16);
                if (end == sizeLine.c_str() || size == ULONG_MAX)
                    m_state = Damaged;
                else if (size == 0)
                    m_trailing = true;
                else
                    m_dataLeft = size;
            }
        }
        return m_state;
    }

    /// The data so far, without the coding.
    uint64_t data() const { return m_data; }

private:
    State m_state = Going;
    size_t m_at = 0;
    uint64_t m_dataLeft = 0;
    uint64_t m_data = 0;
    bool m_afterData = false;
    bool m_trailing = false;
};

Clock::duration timeFor(uint64_t bytes)
{
    return timePerMiB * ((std::min<uint64_t>(bytes, largestBody) + mebibyte - 1) / mebibyte);
}

} // namespace

struct Front::Connection {
    enum Stage { Head, Body, Serving, Writing };

    explicit Connection(int socket) : socket(socket), since(Clock::now()), deadline(since + headTime) {}

    int socket;
    Stage stage = Head;
    Clock::time_point since;
    Clock::time_point deadline;
    std::string in;
    size_t head = 0; ///< The length of the head, once it is whole.
    Framing framing;
    ChunkReader chunks;
    uint64_t skipped = 0; ///< Of a body above the limit, which is read but not kept.
    bool continued = false;
    bool paused = false; ///< Not read for now, to keep within the budget.
    bool hungUp = false; ///< The client sends no more.
    std::string out;
    size_t sent = 0;
    size_t held = 0; ///< What its buffers take, as counted in the front's total.

    /// Its request is still coming.
    bool coming() const { return stage == Head || stage == Body; }
};

Front::Front(int listener, Answerer answerer, std::unique_ptr<httplib::TaskQueue> workers,
             std::string lateAnswer)
    : m_listener(listener), m_epoll(epoll_create1(EPOLL_CLOEXEC)),
      m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_answerer(std::move(answerer)),
      m_workers(std::move(workers)), m_lateAnswer(std::move(lateAnswer))
{
    if (m_epoll < 0 || m_wake < 0)
        throw std::runtime_error(std::string("cannot watch connections: ") + std::strerror(errno));
    epoll_event event{.events = EPOLLIN, .data = {.fd = m_wake}};
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    event.data.fd = m_listener;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listener, &event);
    m_thread = std::thread([this] { run(); });
}

Front::~Front()
{
    m_stopping = true;
    const uint64_t one = 1;
    (void)!write(m_wake, &one, sizeof one);
    m_thread.join();
    m_workers->shutdown();
    for (const auto& [socket, connection] : m_connections)
        ::close(socket);
    ::close(m_wake);
    ::close(m_epoll);
}

void Front::run()
{
    epoll_event events[maxEvents];
    bool stopped = false;
    while (!stopped || !m_connections.empty()) {
        const int count = epoll_wait(m_epoll, events, maxEvents, msUntilNextDeadline());
        for (int i = 0; i < count; ++i) {
            const int socket = events[i].data.fd;
            if (socket == m_wake)
                takeAnswers();
            else if (socket == m_listener)
                accept();
            else if (const auto found = m_connections.find(socket); found != m_connections.end()) {
                Connection& connection = *found->second;
                if (events[i].events & EPOLLOUT && connection.stage == Connection::Writing)
                    send(connection);
                else
                    receive(connection);
            }
        }
        expire();
        if (m_stopping && !stopped) {
            stopped = true;
            watchListener(false);
            std::vector<Connection*> coming;
            for (const auto& [socket, connection] : m_connections)
                if (connection->coming())
                    coming.push_back(connection.get());
            for (Connection* connection : coming)
                close(*connection);
        }
    }
}

void Front::accept()
{
    for (;;) {
        Connection* oldest = m_connections.size() < maxConnections ? nullptr : oldestComing();
        if (m_connections.size() >= maxConnections && !oldest)
            return watchListener(false);
        const int socket = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            // Out of files or memory: try again soon rather than spin on the waiting connection.
            if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) {
                m_acceptAgain = Clock::now() + acceptPause;
                watchListener(false);
            }
            return;
        }
        // At the limit, the connection that has waited longest for its request makes room: a client that
        // sends its request at once is never that one, however many others trickle theirs.
        if (oldest)
            close(*oldest);
        m_connections[socket] = std::make_unique<Connection>(socket);
        epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, socket, &event);
    }
}

Front::Connection* Front::oldestComing() const
{
    Connection* oldest = nullptr;
    for (const auto& [socket, connection] : m_connections) {
        if (connection->coming() && (!oldest || connection->since < oldest->since))
            oldest = connection.get();
    }
    return oldest;
}

void Front::receive(Connection& connection)
{
    const bool gathering = connection.coming();
    if (gathering && connection.in.size() >= freeHold && m_held >= heldBudget) {
        connection.paused = true;
        return watch(connection, 0);
    }
    char piece[readPiece];
    const ssize_t count = recv(connection.socket, piece, sizeof piece, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Once a worker has the request, what more comes is read only so that closing does not reset the
    // connection before the client has read the answer.
    if (!gathering) {
        if (count > 0)
            return;
        connection.hungUp = true;
        // A reset goes on being reported; writing tells whether the client still reads.
        if (connection.stage == Connection::Writing)
            return send(connection);
        return watch(connection, 0);
    }
    if (count < 0 || (count == 0 && connection.in.empty()))
        return close(connection);
    const Framing& framing = connection.framing;
    if (connection.stage == Connection::Body && !framing.chunked && framing.length > largestBody) {
        connection.skipped += size_t(count);
    } else {
        connection.in.append(piece, size_t(count));
        recount(connection);
    }
    // At the end of what the client sends, the library makes of it what it can.
    if (count == 0 || isGathered(connection))
        handOver(connection, false);
}

bool Front::isGathered(Connection& connection)
{
    if (connection.stage == Connection::Head) {
        readHead(connection);
        if (connection.stage == Connection::Head)
            return connection.in.size() > largestHead;
    }
    const Framing& framing = connection.framing;
    const std::string_view body = std::string_view(connection.in).substr(connection.head);
    if (!framing.hasBody)
        return true;
    if (framing.chunked) {
        const auto state = connection.chunks.follow(body);
        return state != ChunkReader::Going || connection.chunks.data() > largestBody ||
               body.size() > largestCodedBody;
    }
    if (!framing.length)
        return false;
    // Above the limit the body is read to its end, so that the client sees the refusal.
    if (*framing.length > largestBody)
        return connection.skipped + body.size() >= *framing.length;
    return body.size() >= *framing.length;
}

void Front::readHead(Connection& connection)
{
    const size_t end = headEnd(connection.in);
    if (end == std::string::npos)
        return;
    connection.head = end;
    connection.framing = readFraming(std::string_view(connection.in).substr(0, end));
    connection.stage = Connection::Body;
    const auto& length = connection.framing.length;
    const bool announced = length && !connection.framing.chunked;
    connection.deadline = Clock::now() + bodyTime + timeFor(announced ? *length : largestBody);
    const size_t bodyCame = connection.in.size() - end;
    if (connection.framing.hasBody && connection.framing.expectsContinue &&
        (connection.framing.chunked || !length || bodyCame < *length)) {
        // An interim answer into an empty send buffer; it would matter little if it were lost.
        static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        connection.continued = ::send(connection.socket, goOn.data(), goOn.size(), MSG_NOSIGNAL) > 0;
    }
}

void Front::handOver(Connection& connection, bool late)
{
    connection.stage = Connection::Serving;
    const Request request{
        .bytes = connection.in, .late = late, .continued = connection.continued, .socket = connection.socket};
    m_workers->enqueue([this, request, target = &connection] {
        std::string answer = m_answerer(request);
        {
            const std::lock_guard lock(m_mutex);
            m_answered.emplace_back(target, std::move(answer));
        }
        const uint64_t one = 1;
        (void)!write(m_wake, &one, sizeof one);
    });
}

/// The first line names the script, which answers in its own form; without it there is none to ask.
void Front::handOverCutHead(Connection& connection)
{
    const size_t firstLine = connection.in.find('\n');
    if (firstLine == std::string::npos)
        return startWriting(connection, m_lateAnswer);
    connection.in.resize(firstLine + 1);
    connection.in += "\r\n";
    handOver(connection, true);
}

void Front::takeAnswers()
{
    uint64_t count;
    (void)!read(m_wake, &count, sizeof count);
    std::vector<std::pair<Connection*, std::string>> answered;
    {
        const std::lock_guard lock(m_mutex);
        answered.swap(m_answered);
    }
    for (auto& [connection, answer] : answered)
        startWriting(*connection, std::move(answer));
}

void Front::startWriting(Connection& connection, std::string answer)
{
    connection.out = std::move(answer);
    recount(connection);
    connection.stage = Connection::Writing;
    connection.deadline = Clock::now() + answerTime + timeFor(connection.out.size());
    send(connection);
}

void Front::send(Connection& connection)
{
    while (connection.sent < connection.out.size()) {
        const ssize_t count = ::send(connection.socket, connection.out.data() + connection.sent,
                                     connection.out.size() - connection.sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return watch(connection, EPOLLOUT | (connection.hungUp ? 0u : unsigned(EPOLLIN)));
        if (count < 0)
            return close(connection);
        connection.sent += size_t(count);
    }
    shutdown(connection.socket, SHUT_RDWR);
    close(connection);
}

void Front::expire()
{
    const auto now = Clock::now();
    if (!m_accepting && m_acceptAgain != Clock::time_point() && now >= m_acceptAgain) {
        m_acceptAgain = {};
        watchListener(true);
    }
    std::vector<Connection*> late;
    for (const auto& [socket, connection] : m_connections)
        if (connection->stage != Connection::Serving && now >= connection->deadline)
            late.push_back(connection.get());
    for (Connection* connection : late) {
        if (connection->stage == Connection::Writing || connection->in.empty())
            close(*connection);
        else if (connection->stage == Connection::Body && connection->framing.length > largestBody)
            handOver(*connection, false); // It is refused for its size whatever the rest would be.
        else if (connection->stage == Connection::Body)
            handOver(*connection, true);
        else
            handOverCutHead(*connection);
    }
}

void Front::close(Connection& connection)
{
    m_held -= connection.held;
    ::close(connection.socket);
    m_connections.erase(connection.socket);
    if (!m_stopping && !m_accepting && m_acceptAgain == Clock::time_point())
        watchListener(true);
    resumeReading();
}

void Front::recount(Connection& connection)
{
    const size_t held = connection.in.capacity() + connection.out.capacity();
    m_held += held - connection.held;
    connection.held = held;
}

/// Without events the socket leaves the set: a hang-up would still be reported on every wait.
void Front::watch(const Connection& connection, unsigned events)
{
    epoll_event event{.events = events, .data = {.fd = connection.socket}};
    if (events == 0)
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, connection.socket, nullptr);
    else if (epoll_ctl(m_epoll, EPOLL_CTL_MOD, connection.socket, &event) < 0 && errno == ENOENT)
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, connection.socket, &event);
}

void Front::watchListener(bool on)
{
    if (on == m_accepting)
        return;
    m_accepting = on;
    epoll_event event{.events = on ? unsigned(EPOLLIN) : 0u, .data = {.fd = m_listener}};
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, m_listener, &event);
}

void Front::resumeReading()
{
    if (m_held >= heldBudget)
        return;
    for (const auto& [socket, connection] : m_connections)
        if (std::exchange(connection->paused, false))
            watch(*connection, EPOLLIN);
}

int Front::msUntilNextDeadline() const
{
    auto next = Clock::time_point::max();
    for (const auto& [socket, connection] : m_connections)
        if (connection->stage != Connection::Serving)
            next = std::min(next, connection->deadline);
    if (!m_accepting && m_acceptAgain != Clock::time_point())
        next = std::min(next, m_acceptAgain);
    if (next == Clock::time_point::max())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return int(std::clamp<decltype(left)>(left, 0, 60'000));
}

} // namespace server
