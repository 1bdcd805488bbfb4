#include "server/transport.h"

#include "server/log.h"
#include "server/request_body.h"

#include <QFile>

#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

constexpr auto headTime = seconds(10);   ///< From the connection to the end of the head.
constexpr auto bodyTime = seconds(10);   ///< From the end of the head to the end of the body, and
constexpr auto timePerMiB = seconds(1);  ///< this for each MiB announced,
constexpr auto answerTime = seconds(10); ///< and the same again for the answer to be taken.
/// After its answer, a client that is still sending has this long to stop and read it before the server
/// hangs up; closing with its bytes unread would reset the connection and lose the answer.
constexpr auto lingerTime = seconds(2);
/// What a stop gives the answers under way.
constexpr auto stopGrace = seconds(2);
/// A new connection's first moments, in which its client has had no time to show its pace: whom to close
/// at the limit is judged by what each has sent over at least this long, counting for each a little that
/// it is taken to have sent at its start, so that a connection is not judged by a moment and one that has
/// sent nothing for long goes before one that is new. Of those that have sent alike, the oldest goes first.
constexpr auto firstMoments = seconds(1);
/// Less than the shortest head.
constexpr double startingBytes = 16;
constexpr size_t mebibyte = size_t(1) << 20;
/// The head must fit in the read buffer whole. Browsers send cookies of every local server to this one.
constexpr size_t largestHead = size_t(64) << 10;
/// What one call of sendfile takes on at most, so that one answer does not keep the thread long.
constexpr size_t sendPiece = mebibyte;
constexpr auto acceptPause = std::chrono::milliseconds(100);
/// The scripts make copies of a large body as they work on it, several times its size in all: so few large
/// bodies are worked on at once, and the rest wait their turn in their files.
constexpr int largeAtWork = 2;
/// Requests that wait on another server, as a mail on the relay, are answered by workers of their own, so
/// that a slow relay holds those and no others.
constexpr unsigned relayWorkers = 8;
/// Descriptors that the server keeps for itself whatever its connections do: the listening socket, the
/// standard streams, the event loop's, the folders' watches and the libraries'.
constexpr size_t ownFiles = 48;
/// What a worker may open at once for one request: the files that a save writes and reads, a kept project's
/// folder, the relay's connection.
constexpr size_t filesPerWorker = 6;
/// A connection holds its socket and at most one file besides: the large body that it is sending, or the
/// stored file that it is answered with.
constexpr size_t filesPerConnection = 2;
/// Connections taken past the limit only to be told at once to come back, when no other may be closed.
constexpr size_t overflowConnections = 16;
/// A coded body may come as long as its decoding, and a little more when it does not compress.
constexpr size_t largestCodedBody = largestBody + largestBody / 8;
constexpr auto lateReason = "the request took too long to arrive";
constexpr auto busyReason = "the server is busy: try again later";

Clock::duration timeFor(uint64_t bytes)
{
    return timePerMiB * ((std::min<uint64_t>(bytes, largestBody) + mebibyte - 1) / mebibyte);
}

/// A request's body as it arrives, its content coding undone as it comes: held in memory while it is small,
/// and once it is not, written to an unlinked file in the body folder. So what a client holds of the server
/// is what it has sent, decoded, and of its memory no more than the small size, however slowly it sends or
/// whatever it announces. The work on a large body reads the file mapped.
class ArrivingBody {
public:
    /// Throws Refusal for a coding that is not taken.
    ArrivingBody(std::string_view coding, size_t small, const QString& folder)
        : m_decoder(coding), m_small(small), m_folder(folder)
    {
    }
    ~ArrivingBody()
    {
        if (m_file >= 0)
            ::close(m_file);
    }
    ArrivingBody(const ArrivingBody&) = delete;
    ArrivingBody& operator=(const ArrivingBody&) = delete;

    /// Throws Refusal for a body that is damaged, too large decoded, or that finds no room on the disk.
    void feed(QByteArrayView piece)
    {
        m_decoder.feed(piece, [this](QByteArrayView decoded) { keep(decoded); });
    }
    void finish() { m_decoder.finish(); }
    /// Decoded, so far.
    size_t size() const { return m_decoder.decodedSize(); }
    bool isCoded() const { return !m_decoder.isIdentity(); }

    /// The whole body, and what keeps the bytes of the view alive: the mapping of its file, which is closed.
    std::pair<QByteArray, std::shared_ptr<const void>> take()
    {
        if (m_file < 0)
            return {std::exchange(m_held, {}), nullptr};
        // A NUL after the end, as a byte array's data has, for any reader that looks for one.
        write("", 1);
        const size_t length = m_written;
        void* const mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, m_file, 0);
        ::close(std::exchange(m_file, -1));
        if (mapped == MAP_FAILED)
            throw std::runtime_error("cannot read a body back from its file");
        std::shared_ptr<const void> mapping(
            mapped, [length](const void* at) { munmap(const_cast<void*>(at), length); });
        return {QByteArray::fromRawData(static_cast<const char*>(mapped), qsizetype(length - 1)),
                std::move(mapping)};
    }

private:
    void keep(QByteArrayView decoded)
    {
        if (m_file < 0 && size_t(m_held.size() + decoded.size()) <= m_small)
            return m_held.append(decoded), void();
        if (m_file < 0) {
            open();
            write(m_held.constData(), size_t(m_held.size()));
            m_held = {};
        }
        write(decoded.data(), size_t(decoded.size()));
    }

    void open()
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        m_file = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_file < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
            // A file system without unnamed files: a named one, unlinked at once.
            QByteArray path = folder + "/body-XXXXXX";
            m_file = mkostemp(path.data(), O_CLOEXEC);
            if (m_file >= 0)
                unlink(path.constData());
        }
        if (m_file < 0)
            throw Refusal(InsufficientStorage, "the server has no room for the body");
    }

    void write(const char* bytes, size_t count)
    {
        while (count > 0) {
            const ssize_t written = ::write(m_file, bytes, count);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw Refusal(InsufficientStorage, "the server has no room for the body");
            bytes += written;
            count -= size_t(written);
            m_written += size_t(written);
        }
    }

    BodyDecoder m_decoder;
    size_t m_small;
    QString m_folder;
    QByteArray m_held;
    int m_file = -1;
    size_t m_written = 0;
};

/// What a body's reader found wrong, kept for the refusal that follows.
struct BodyFault {
    int status = 0;
    QByteArray reason;
};

/// What the parser hands a body to: the arriving body, which the connection makes once the head is read.
struct ArrivingBodyType {
    struct value_type {
        std::unique_ptr<ArrivingBody> body;
        BodyFault fault;
    };

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>& /*head*/, value_type& body) : m_body(body)
        {
        }

        void init(const boost::optional<uint64_t>& /*length*/, beast::error_code& error) { error = {}; }

        template <class Buffers>
        size_t put(const Buffers& buffers, beast::error_code& error)
        {
            size_t taken = 0;
            guard(error, [&] {
                for (const auto piece : beast::buffers_range_ref(buffers)) {
                    m_body.body->feed(
                        QByteArrayView(static_cast<const char*>(piece.data()), qsizetype(piece.size())));
                    taken += piece.size();
                }
            });
            return taken;
        }

        void finish(beast::error_code& error)
        {
            guard(error, [&] { m_body.body->finish(); });
        }

    private:
        template <class Work>
        void guard(beast::error_code& error, const Work& work)
        {
            error = {};
            if (!m_body.body)
                return;
            try {
                work();
            } catch (const Refusal& refusal) {
                m_body.fault = {refusal.status, refusal.what()};
                error = http::error::bad_transfer_encoding;
            } catch (const std::exception& failure) {
                log(failure.what());
                m_body.fault = {InternalError, "the server has failed"};
                error = http::error::bad_transfer_encoding;
            }
        }

        value_type& m_body;
    };
};

using Parser = http::request_parser<ArrivingBodyType>;

/// The answer's status line and fields, which every answer has.
std::string headOf(const Answer& answer, size_t length, int retryAfter)
{
    const auto status = http::int_to_status(unsigned(answer.status));
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + ' ' +
                       std::string(http::obsolete_reason(status)) + "\r\n";
    const auto add = [&](std::string_view name, std::string_view value) {
        head.append(name).append(": ").append(value).append("\r\n");
    };
    add("Cache-Control", "no-store");
    add("Connection", "close");
    if (!answer.disposition.isEmpty())
        add("Content-Disposition", answer.disposition.toStdString());
    add("Content-Length", std::to_string(length));
    add("Content-Type", answer.contentType.toStdString());
    if (retryAfter > 0)
        add("Retry-After", std::to_string(retryAfter));
    add("X-Content-Type-Options", "nosniff");
    return head + "\r\n";
}

size_t environmentSize(const char* name, size_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool valid = false;
    const qulonglong size = value.toULongLong(&valid);
    return valid ? size_t(size) : fallback;
}

/// As many connections as the limit allows, and the descriptors leave room for, with every file that the
/// workers and the connections may open besides: so that no answer fails for want of a descriptor.
size_t mostConnections(size_t limit, size_t workers)
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) < 0 || files.rlim_cur == RLIM_INFINITY)
        return limit;
    const size_t kept = ownFiles + workers * filesPerWorker + overflowConnections;
    const size_t open = size_t(files.rlim_cur);
    return std::clamp<size_t>(open > kept ? (open - kept) / filesPerConnection : 0, 1, limit);
}

void setLimits(Parser& parser)
{
    parser.header_limit(largestHead);
    parser.body_limit(largestBody);
    // The head alone first, so that the body is admitted before any of it is kept.
    parser.eager(false);
}

struct Connection {
    enum Stage { Head, Body, Serving, Writing, Lingering };

    Connection(tcp::socket socket, asio::io_context& io) : socket(std::move(socket)), timer(io)
    {
        setLimits(*parser);
    }

    tcp::socket socket;
    asio::steady_timer timer;
    Stage stage = Head;
    Clock::time_point since = Clock::now();
    Clock::time_point lingerUntil; ///< The end of the body's time, for a request answered before it.
    std::optional<Parser> parser{std::in_place};
    beast::flat_buffer buffer{largestHead};
    size_t received = 0;                     ///< Bytes of the request so far: how far it has come.
    size_t reserved = 0;                     ///< Of the budget.
    bool overflow = false;                   ///< Taken past the limit, to be told to come back.
    Responder::Head head;                    ///< Once it is whole.
    QByteArray request;                      ///< Its body, once it has come whole,
    std::shared_ptr<const void> requestKept; ///< and what keeps a large one's bytes.
    std::string target;                      ///< Once the head is whole.
    std::string out;                         ///< The answer's head,
    QByteArray body;                         ///< its body when it is held in memory,
    std::shared_ptr<QFile> file;             ///< or the file that it is sent from.
    off_t fileAt = 0;
    off_t fileEnd = 0;
    bool closed = false;
    std::list<std::shared_ptr<Connection>>::iterator place;

    ArrivingBody* arriving() const { return parser ? parser->get().body().body.get() : nullptr; }
    /// Whether it may be closed to make room: it is neither at work nor being answered.
    bool mayBeClosed() const { return !overflow && (stage == Head || stage == Body || stage == Lingering); }
};

using Handle = std::shared_ptr<Connection>;

} // namespace

Limits Limits::fromEnvironment()
{
    Limits limits;
    limits.budget = environmentSize("VANTOSCOPE_TEST_BUDGET", limits.budget);
    limits.smallBody = environmentSize("VANTOSCOPE_TEST_SMALL_BODY", limits.smallBody);
    limits.maxConnections = environmentSize("VANTOSCOPE_TEST_MAX_CONNECTIONS", limits.maxConnections);
    return limits;
}

/// Everything that runs on the connections' thread, and the workers.
class Transport::Loop {
public:
    Loop(int listener, const Responder& responder, const Limits& limits);
    ~Loop();

private:
    void accept();
    void accepted(const beast::error_code& error, tcp::socket socket);
    /// Of the connections that may be closed to make room, the one whose client has sent least for the time
    /// that it has held its connection; none when every connection is at work or being answered.
    Handle slowest(Clock::time_point now) const;
    /// Closes the slowest to make room for a new connection. Tells whether there was one.
    bool makeRoom();
    size_t open() const { return m_connections.size() - m_overflow; }
    void expireAt(const Handle& connection, Clock::time_point deadline);
    void expired(const Handle& connection);
    void waitToRead(const Handle& connection);
    void readable(const Handle& connection);
    void discard(const Handle& connection);
    void parse(const Handle& connection);
    /// Tells whether the body is to be read.
    bool admit(const Handle& connection);
    /// Tells whether the body so far has its room.
    bool hasRoom(const Handle& connection);
    void handOver(const Handle& connection);
    void workOnLarge();
    void work(const Handle& connection, bool large);
    void refuse(const Handle& connection, int status, const QByteArray& reason, int retryAfter = 0);
    void refuseMalformed(const Handle& connection, const beast::error_code& error);
    void answerEarly(const Handle& connection, const Answer& answer, int retryAfter = 0);
    void send(const Handle& connection, const Answer& answer, int retryAfter = 0);
    void sendFile(const Handle& connection);
    void sent(const Handle& connection);
    void close(const Handle& connection);
    void giveBack(const Handle& connection);
    bool take(size_t bytes);
    int retryAfter();
    void stop();
    void noteDrained();

    const Responder& m_responder;
    const Limits m_limits;
    asio::io_context m_io;
    /// Keeps the loop running while only workers have work, so that their answers are sent even in a stop.
    asio::executor_work_guard<asio::io_context::executor_type> m_running;
    tcp::acceptor m_acceptor;
    asio::steady_timer m_acceptAgain;
    std::list<Handle> m_connections;
    size_t m_overflow = 0;             ///< Of the connections, those taken only to be told to come back.
    std::deque<Handle> m_waitingLarge; ///< Large requests come whole, for their turn.
    int m_largeAtWork = 0;
    double m_largeTime = 0.5;      ///< Seconds that a large request has taken to answer, of late.
    size_t m_used = 0;             ///< Of the budget.
    bool m_accepting = false;      ///< A connection is being waited for.
    bool m_waitingForRoom = false; ///< At the limit, with none to make room.
    std::atomic<bool> m_stopping = false;
    int m_refusedLately = 0; ///< Told to come back, of those that come back until m_refusalsEnd.
    Clock::time_point m_refusalsEnd;

    const unsigned m_workerCount;
    asio::thread_pool m_workers;
    asio::thread_pool m_relayWorkers;
    const size_t m_maxConnections;
    std::atomic<int> m_busyWorkers = 0;
    std::mutex m_drainTurn;
    std::condition_variable m_drained;
    bool m_isDrained = false; ///< Under m_drainTurn.
    std::thread m_thread;
};

Transport::Transport(int listener, const Responder& responder, const Limits& limits)
    : m_loop(std::make_unique<Loop>(listener, responder, limits))
{
}

Transport::~Transport() = default;

Transport::Loop::Loop(int listener, const Responder& responder, const Limits& limits)
    : m_responder(responder), m_limits(limits), m_running(m_io.get_executor()), m_acceptor(m_io),
      m_acceptAgain(m_io), m_workerCount(std::max(8u, std::thread::hardware_concurrency()) - 1),
      m_workers(m_workerCount), m_relayWorkers(relayWorkers),
      m_maxConnections(mostConnections(limits.maxConnections, m_workerCount + relayWorkers))
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_acceptor.assign(address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), listener);
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

Transport::Loop::~Loop()
{
    asio::post(m_io, [this] { stop(); });
    const auto end = Clock::now() + stopGrace;
    {
        std::unique_lock turn(m_drainTurn);
        m_drained.wait_until(turn, end, [this] { return m_isDrained; });
    }
    asio::post(m_io, [this] {
        while (!m_connections.empty())
            close(m_connections.front());
        m_running.reset();
        m_io.stop();
    });
    m_thread.join();
    // A script that is still at work, such as a mail that the relay is slow to take, is not waited for: the
    // files that it writes are replaced whole or not at all, a mail that the relay has not taken whole is not
    // sent, and its client has had no answer.
    if (m_busyWorkers > 0) {
        log(QString("stopped with %1 requests unanswered").arg(m_busyWorkers.load()));
        std::fflush(stderr);
        std::_Exit(EXIT_SUCCESS);
    }
    m_workers.stop();
    m_relayWorkers.stop();
    m_workers.join();
    m_relayWorkers.join();
}

void Transport::Loop::accept()
{
    if (m_stopping || m_accepting)
        return;
    // Past the limit, a new connection is taken only when one that may be closed makes room for it, or
    // when it can be told at once to come back; else it waits in the listening queue.
    if (open() >= m_maxConnections && m_overflow >= overflowConnections && !slowest(Clock::now())) {
        m_waitingForRoom = true;
        return;
    }
    m_waitingForRoom = false;
    m_accepting = true;
    m_acceptor.async_accept(
        [this](const beast::error_code& error, tcp::socket socket) { accepted(error, std::move(socket)); });
}

void Transport::Loop::accepted(const beast::error_code& error, tcp::socket socket)
{
    m_accepting = false;
    if (m_stopping || error == asio::error::operation_aborted)
        return;
    if (error) {
        // Out of files or memory: try again soon rather than spin on the waiting connection.
        m_acceptAgain.expires_after(acceptPause);
        m_acceptAgain.async_wait([this](const beast::error_code& cancelled) {
            if (!cancelled)
                accept();
        });
        return;
    }
    // Should what made room have gone to work since the wait began, this one is told to come back all
    // the same, one past the few: accept() waits for room before it takes another.
    const bool overflow = open() >= m_maxConnections && !makeRoom();
    beast::error_code ignored;
    // Reads and the sending of files go on only as far as the socket takes them without waiting.
    socket.non_blocking(true, ignored);
    const auto connection = std::make_shared<Connection>(std::move(socket), m_io);
    connection->place = m_connections.insert(m_connections.end(), connection);
    connection->overflow = overflow;
    m_overflow += overflow;
    // One taken only to be told to come back has no time to lose: it is told once its head has named
    // the script, in the script's form, or at the end of its first moments.
    expireAt(connection, connection->since + (overflow ? firstMoments : headTime));
    // What has come with the connection is read before another is taken, so that no client is judged by
    // bytes that it has sent and the server has not read.
    readable(connection);
    accept();
}

Handle Transport::Loop::slowest(Clock::time_point now) const
{
    Handle chosen;
    double chosenPace = 0;
    for (const Handle& connection : m_connections) {
        if (!connection->mayBeClosed())
            continue;
        const auto held = std::max<Clock::duration>(now - connection->since, firstMoments);
        const double pace =
            (double(connection->received) + startingBytes) / std::chrono::duration<double>(held).count();
        // The list is in the order of arrival, so the first of equals is the oldest.
        if (!chosen || pace < chosenPace) {
            chosen = connection;
            chosenPace = pace;
        }
    }
    return chosen;
}

bool Transport::Loop::makeRoom()
{
    // A connection with nothing read may have bytes waiting that came since it was last read: they are
    // read first, as the client has sent them.
    for (int look = 0; look < 4; ++look) {
        const Handle victim = slowest(Clock::now());
        if (!victim)
            return false;
        beast::error_code error;
        if (victim->stage == Connection::Head && victim->socket.available(error) > 0 && !error) {
            readable(victim);
            continue;
        }
        close(victim);
        return true;
    }
    if (const Handle victim = slowest(Clock::now())) {
        close(victim);
        return true;
    }
    return false;
}

void Transport::Loop::expireAt(const Handle& connection, Clock::time_point deadline)
{
    connection->timer.expires_at(deadline);
    connection->timer.async_wait([this, connection](const beast::error_code& cancelled) {
        if (!cancelled && !connection->closed)
            expired(connection);
    });
}

void Transport::Loop::expired(const Handle& connection)
{
    switch (connection->stage) {
    case Connection::Head:
        if (connection->overflow)
            return refuse(connection, 503, busyReason, retryAfter());
        if (connection->received == 0)
            return close(connection);
        // The parser takes the first line once it is whole.
        connection->target = connection->parser->get().target();
        return refuse(connection, 408, lateReason);
    case Connection::Body:
        return refuse(connection, 408, lateReason);
    case Connection::Serving:
        return;
    case Connection::Writing:
    case Connection::Lingering:
        return close(connection);
    }
}

void Transport::Loop::waitToRead(const Handle& connection)
{
    connection->socket.async_wait(tcp::socket::wait_read, [this, connection](const beast::error_code& error) {
        if (connection->closed || error == asio::error::operation_aborted)
            return;
        if (error)
            return close(connection);
        if (connection->stage == Connection::Lingering)
            return discard(connection);
        if (connection->stage == Connection::Head || connection->stage == Connection::Body)
            readable(connection);
    });
}

void Transport::Loop::readable(const Handle& connection)
{
    beast::flat_buffer& buffer = connection->buffer;
    const size_t room = buffer.max_size() - buffer.size();
    // A head, or a line of the chunked coding, that does not fit the buffer is no client's.
    if (room == 0)
        return refuse(connection, 400, "the request is malformed");
    beast::error_code error;
    // No buffer is made ahead of what has come.
    const size_t waiting = connection->socket.available(error);
    const size_t count =
        connection->socket.read_some(buffer.prepare(std::clamp<size_t>(waiting, 1, room)), error);
    if (error == asio::error::would_block || error == asio::error::try_again)
        return waitToRead(connection);
    if (error == asio::error::eof) {
        // What the client sent is all there is: a request that is not whole is cut off.
        if (connection->received == 0)
            return close(connection);
        connection->parser->put_eof(error);
        if (!error && connection->parser->is_done())
            return handOver(connection);
        return refuse(connection, 400, "the request is cut off");
    }
    if (error)
        return close(connection);
    buffer.commit(count);
    connection->received += count;
    parse(connection);
}

void Transport::Loop::discard(const Handle& connection)
{
    std::array<char, 16 << 10> piece;
    beast::error_code error;
    for (;;) {
        connection->received += connection->socket.read_some(asio::buffer(piece), error);
        if (error == asio::error::would_block || error == asio::error::try_again)
            return waitToRead(connection);
        if (error)
            return close(connection);
    }
}

void Transport::Loop::parse(const Handle& connection)
{
    Parser& parser = *connection->parser;
    beast::flat_buffer& buffer = connection->buffer;
    beast::error_code error;
    while (buffer.size() > 0 && !parser.is_done()) {
        buffer.consume(parser.put(buffer.data(), error));
        if (error == http::error::need_more)
            break;
        if (error)
            return refuseMalformed(connection, error);
        if (connection->stage == Connection::Head && parser.is_header_done() && !admit(connection))
            return;
        if (connection->stage == Connection::Body && !hasRoom(connection))
            return;
    }
    if (connection->stage == Connection::Head && parser.is_header_done() && !admit(connection))
        return;
    if (parser.is_done())
        return handOver(connection);
    waitToRead(connection);
}

bool Transport::Loop::admit(const Handle& connection)
{
    Parser& parser = *connection->parser;
    connection->stage = Connection::Body;
    connection->head = parser.get().base();
    connection->target = std::string(connection->head.target());
    const Responder::Head& head = connection->head;
    const auto length = parser.content_length();
    // Without a length nor the chunked coding, a request has no body, and nothing more comes to linger for.
    const bool hasBody = parser.chunked() || length.value_or(0) > 0;
    connection->lingerUntil =
        Clock::now() + (hasBody ? bodyTime + timeFor(length.value_or(largestBody)) : Clock::duration());
    if (connection->overflow) {
        refuse(connection, 503, busyReason, retryAfter());
        return false;
    }
    if (const auto early = m_responder.screen(head)) {
        answerEarly(connection, *early);
        return false;
    }
    // The parser takes a coding that it does not know as the end of the framing; it is refused instead.
    if (head.count(http::field::transfer_encoding) > 0 &&
        !(parser.chunked() && beast::iequals(head[http::field::transfer_encoding], "chunked"))) {
        refuse(connection, 501, "the transfer coding is not taken");
        return false;
    }
    try {
        parser.get().body().body = std::make_unique<ArrivingBody>(head[http::field::content_encoding],
                                                                  m_limits.smallBody, m_limits.bodyFolder);
    } catch (const Refusal& refusal) {
        refuse(connection, refusal.status, refusal.what());
        return false;
    }
    if (parser.get().body().body->isCoded())
        parser.body_limit(largestCodedBody);
    // Room is given to the body as it arrives, not as announced; but one that is announced larger than
    // all the room there is now is told at once to come back, rather than once it has sent that much.
    if (!parser.get().body().body->isCoded() && length && *length > m_limits.smallBody &&
        m_used + *length > m_limits.budget && *length <= largestBody) {
        refuse(connection, 503, busyReason, retryAfter());
        return false;
    }
    expireAt(connection, connection->lingerUntil);
    if (beast::iequals(head[http::field::expect], "100-continue") && !parser.is_done()) {
        // An interim answer into an empty send buffer; it would matter little if it were lost.
        static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        (void)!::send(connection->socket.native_handle(), goOn.data(), goOn.size(), MSG_NOSIGNAL);
    }
    parser.eager(true);
    return true;
}

bool Transport::Loop::hasRoom(const Handle& connection)
{
    // What has arrived, decoded, whether it came chunked or with its length: a small body asks nothing,
    // and a large one is given its room as it grows.
    const size_t held = connection->arriving()->size();
    if (held <= m_limits.smallBody || held <= connection->reserved)
        return true;
    const size_t more = held - connection->reserved;
    if (!take(more)) {
        refuse(connection, 503, busyReason, retryAfter());
        return false;
    }
    connection->reserved += more;
    return true;
}

void Transport::Loop::handOver(const Handle& connection)
{
    connection->stage = Connection::Serving;
    connection->timer.cancel();
    // Whole, it leaves the client only the usual time to hang up once answered.
    connection->lingerUntil = {};
    size_t size = 0;
    if (ArrivingBody* body = connection->arriving()) {
        size = body->size();
        try {
            std::tie(connection->request, connection->requestKept) = body->take();
        } catch (const Refusal& refusal) {
            return refuse(connection, refusal.status, refusal.what());
        } catch (const std::exception& failure) {
            log(failure.what());
            return refuse(connection, InternalError, "the server has failed");
        }
    }
    connection->parser.reset();
    if (size <= m_limits.smallBody)
        return work(connection, false);
    m_waitingLarge.push_back(connection);
    workOnLarge();
}

void Transport::Loop::workOnLarge()
{
    while (!m_stopping && m_largeAtWork < largeAtWork && !m_waitingLarge.empty()) {
        ++m_largeAtWork;
        work(m_waitingLarge.front(), true);
        m_waitingLarge.pop_front();
    }
}

void Transport::Loop::work(const Handle& connection, bool large)
{
    ++m_busyWorkers;
    const auto start = Clock::now();
    auto& workers = m_responder.waitsOnAnotherServer(connection->head) ? m_relayWorkers : m_workers;
    asio::post(workers, [this, connection, large, start, body = std::exchange(connection->request, {}),
                         kept = connection->requestKept]() mutable {
        // In a stop, what has not begun is not carried out.
        std::optional<Answer> answer;
        if (!m_stopping)
            answer = m_responder.answer(connection->head, body);
        body = {};
        kept.reset();
        // The work on a large body leaves its many small blocks free in this worker's own heap, which glibc
        // would keep for the worker's next request: every worker would come to hold its largest.
        if (large)
            malloc_trim(0);
        asio::post(m_io, [this, connection, large, start, answer = std::move(answer)] {
            if (large) {
                --m_largeAtWork;
                constexpr double weight = 0.2;
                m_largeTime +=
                    weight * (std::chrono::duration<double>(Clock::now() - start).count() - m_largeTime);
                workOnLarge();
            }
            if (connection->closed)
                return;
            if (!answer)
                return close(connection);
            send(connection, *answer);
        });
        --m_busyWorkers;
    });
}

void Transport::Loop::refuse(const Handle& connection, int status, const QByteArray& reason, int retryAfter)
{
    answerEarly(connection, m_responder.refusal(connection->target, status, reason), retryAfter);
}

void Transport::Loop::refuseMalformed(const Handle& connection, const beast::error_code& error)
{
    if (connection->target.empty())
        connection->target = std::string(connection->parser->get().target());
    const BodyFault& fault = connection->parser->get().body().fault;
    if (fault.status != 0)
        return refuse(connection, fault.status, fault.reason);
    if (error == http::error::body_limit)
        return refuse(connection, 413, "the body is above 16 MiB");
    refuse(connection, 400, "the request is malformed");
}

/// Before the request has come whole: what more of it comes is read and dropped, so that the client sees
/// the answer.
void Transport::Loop::answerEarly(const Handle& connection, const Answer& answer, int retryAfter)
{
    connection->parser.reset();
    connection->lingerUntil = std::max(connection->lingerUntil, Clock::now() + lingerTime);
    // A wait for more of the request, as when its time ran out, ends here; lingering waits anew.
    beast::error_code ignored;
    connection->socket.cancel(ignored);
    send(connection, answer, retryAfter);
}

void Transport::Loop::send(const Handle& connection, const Answer& answer, int retryAfter)
{
    // The body's room goes back; an answer held in memory takes its own.
    giveBack(connection);
    connection->request = {};
    const bool headOnly = connection->head.method() == http::verb::head;
    size_t length = size_t(answer.body.size());
    if (answer.file) {
        connection->file = answer.file;
        connection->fileEnd = answer.file->size();
        length = size_t(connection->fileEnd);
        // The head and the file's first bytes go out together, in full segments, and the rest with the end of
        // the answer, which the shutdown after it sends: written apart, a small file's answer came in two
        // segments, the second held back until the first was acknowledged.
        const int corked = 1;
        setsockopt(connection->socket.native_handle(), IPPROTO_TCP, TCP_CORK, &corked, sizeof corked);
    } else if (!headOnly) {
        // A large answer held in memory takes its room as a body does. One that only reads is told to come
        // back when there is none; one that has changed something is answered all the same, as a refusal
        // would have the client do again what is done.
        const bool changed = connection->head.method() == http::verb::post;
        if (length > m_limits.smallBody && !take(length)) {
            if (!changed)
                return send(connection, m_responder.refusal(connection->target, 503, busyReason),
                            this->retryAfter());
            m_used += length;
        }
        if (length > m_limits.smallBody)
            connection->reserved = length;
        connection->body = answer.body;
    }
    connection->stage = Connection::Writing;
    connection->out = headOf(answer, length, retryAfter);
    expireAt(connection, Clock::now() + answerTime + timeFor(length));
    const std::array<asio::const_buffer, 2> pieces{
        asio::buffer(connection->out),
        asio::buffer(connection->body.constData(), size_t(connection->body.size()))};
    asio::async_write(connection->socket, pieces,
                      [this, connection, headOnly](const beast::error_code& error, size_t /*count*/) {
                          if (connection->closed)
                              return;
                          if (error)
                              return close(connection);
                          if (connection->file && !headOnly)
                              return sendFile(connection);
                          sent(connection);
                      });
}

void Transport::Loop::sendFile(const Handle& connection)
{
    const int socket = connection->socket.native_handle();
    const int file = connection->file->handle();
    while (connection->fileAt < connection->fileEnd) {
        const size_t left = size_t(connection->fileEnd - connection->fileAt);
        const ssize_t count = ::sendfile(socket, file, &connection->fileAt, std::min(left, sendPiece));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN) {
            connection->socket.async_wait(tcp::socket::wait_write,
                                          [this, connection](const beast::error_code& error) {
                                              if (connection->closed)
                                                  return;
                                              if (error)
                                                  return close(connection);
                                              sendFile(connection);
                                          });
            return;
        }
        // A file cut short since its length was sent can only end the connection.
        if (count <= 0)
            return close(connection);
    }
    sent(connection);
}

void Transport::Loop::sent(const Handle& connection)
{
    connection->file.reset();
    connection->body = {};
    connection->requestKept.reset();
    giveBack(connection);
    beast::error_code ignored;
    connection->socket.shutdown(tcp::socket::shutdown_send, ignored);
    if (m_stopping)
        return close(connection);
    connection->stage = Connection::Lingering;
    expireAt(connection, std::max(connection->lingerUntil, Clock::now() + lingerTime));
    waitToRead(connection);
    // It may be closed now to make room.
    if (m_waitingForRoom)
        accept();
}

void Transport::Loop::close(const Handle& connection)
{
    if (connection->closed)
        return;
    connection->closed = true;
    giveBack(connection);
    beast::error_code ignored;
    connection->socket.close(ignored);
    connection->timer.cancel();
    connection->parser.reset();
    connection->file.reset();
    connection->requestKept.reset();
    m_overflow -= connection->overflow;
    m_connections.erase(connection->place);
    if (m_waitingForRoom)
        accept();
    if (m_stopping && m_connections.empty())
        noteDrained();
}

void Transport::Loop::giveBack(const Handle& connection)
{
    m_used -= connection->reserved;
    connection->reserved = 0;
}

bool Transport::Loop::take(size_t bytes)
{
    if (m_used + bytes > m_limits.budget)
        return false;
    m_used += bytes;
    return true;
}

/// A refused client is told to come back when the large requests ahead of it, among them those refused
/// just before it, would be answered at the pace of late, so that those refused together do not all come
/// back at once to be refused again.
int Transport::Loop::retryAfter()
{
    const auto now = Clock::now();
    if (now >= m_refusalsEnd)
        m_refusedLately = 0;
    const auto holding =
        std::ranges::count_if(m_connections, [](const Handle& each) { return each->reserved > 0; });
    const double ahead = double(holding + m_refusedLately++ + 1);
    const int wait = std::max(1, int(std::ceil(ahead * m_largeTime / largeAtWork)));
    m_refusalsEnd = std::max(m_refusalsEnd, now + seconds(wait));
    return wait;
}

void Transport::Loop::stop()
{
    m_stopping = true;
    beast::error_code ignored;
    m_acceptor.close(ignored);
    m_acceptAgain.cancel();
    // Nothing is answered that had not come whole, nor what waits for its turn at a worker: only what is
    // at work is finished and answered.
    std::vector<Handle> dropped(m_waitingLarge.begin(), m_waitingLarge.end());
    m_waitingLarge.clear();
    for (const Handle& connection : m_connections)
        if (connection->stage != Connection::Serving && connection->stage != Connection::Writing)
            dropped.push_back(connection);
    for (const Handle& connection : dropped)
        close(connection);
    if (m_connections.empty())
        noteDrained();
}

void Transport::Loop::noteDrained()
{
    const std::scoped_lock turn(m_drainTurn);
    m_isDrained = true;
    m_drained.notify_all();
}

} // namespace server
