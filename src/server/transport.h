#pragma once

#include "server/script.h"

#include <QDir>

#include <boost/beast/http/message.hpp>
#include <memory>
#include <optional>
#include <string_view>

namespace server {

/// What a request's body may hold at most, once its transfer coding is undone.
constexpr size_t largestBody = size_t(16) << 20;

/// How much the connections may hold, and how many there may be. Tests make them small, so that the
/// limits show with a few clients.
struct Limits {
    /// What all the large bodies being received, as they have arrived and decoded, and the answers held in
    /// memory may take together.
    size_t budget = size_t(384) << 20;
    /// A body up to this size once decoded, such as a form or a report's PDF, asks nothing of the budget and
    /// is held in memory as it arrives; a larger one goes to a file.
    size_t smallBody = size_t(256) << 10;
    /// At most; fewer when the files that the process may open would not leave room for each connection's
    /// socket and file and for what the workers open.
    size_t maxConnections = 512;
    /// Where large bodies are written as they arrive, in files that have no name.
    QString bodyFolder = QDir::tempPath();

    /// The defaults, less what the test-only variables VANTOSCOPE_TEST_BUDGET, VANTOSCOPE_TEST_SMALL_BODY
    /// and VANTOSCOPE_TEST_MAX_CONNECTIONS say.
    static Limits fromEnvironment();
};

/// What the transport hands requests to: the server's rules and its scripts.
class Responder {
public:
    using Head = boost::beast::http::request_header<>;

    virtual ~Responder() = default;

    /// On the connections' thread, as soon as the head is whole: an answer when the request is dealt with
    /// before its body is read, for which nothing more is read.
    virtual std::optional<Answer> screen(const Head& head) const = 0;
    /// On a worker, once the body has come whole, its transfer and content codings undone.
    virtual Answer answer(const Head& head, const QByteArray& body) const = 0;
    /// Whether the answer waits on another server, such as a mail on the relay: such requests have workers
    /// of their own, so that a slow server holds those alone.
    virtual bool waitsOnAnotherServer(const Head& /*head*/) const { return false; }
    /// Refuses the request at the target, in the form of the script there if there is one. The target is
    /// empty when none could be read.
    virtual Answer refusal(std::string_view target, int status, const QByteArray& reason) const = 0;
};

/// The connections' side of the server. One thread reads every request with one parser, within
/// deadlines that run from the connection and are not extended by each byte, and a pool of workers
/// answers those that came whole. A body is decoded as it arrives and given room in the budget as it
/// grows, or refused with 503 once there is none; it is never waited on. Stored files are sent from the
/// file, so a client that does not read holds a socket and a file, not a copy. At the limit of
/// connections, the one whose client has sent least for its time makes room, never one at work.
class Transport {
public:
    /// Serves what connects to the listening socket, which it takes, until destruction.
    Transport(int listener, const Responder& responder, const Limits& limits);
    /// Stops accepting at once and for good, drops the requests still coming and those not yet begun, and
    /// gives the requests at work two seconds at most to be answered.
    ~Transport();

    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    class Loop;

private:
    std::unique_ptr<Loop> m_loop;
};

} // namespace server
