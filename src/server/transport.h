#pragma once

#include "server/script.h"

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
    /// What all the large bodies being received, and the answers held in memory, may take together.
    size_t budget = size_t(384) << 20;
    /// A body up to this size, such as a form or a report's PDF, asks nothing of the budget.
    size_t smallBody = size_t(256) << 10;
    /// Well below the 1024 files that a service may open by default.
    size_t maxConnections = 512;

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
    /// On a worker, once the body has come whole, its transfer coding undone.
    virtual Answer answer(const Head& head, const QByteArray& body) const = 0;
    /// Refuses the request at the target, in the form of the script there if there is one. The target is
    /// empty when none could be read.
    virtual Answer refusal(std::string_view target, int status, const QByteArray& reason) const = 0;
};

/// The connections' side of the server. One thread reads every request with one parser, within
/// deadlines that run from the connection and are not extended by each byte, and a pool of workers
/// answers those that came whole. A large body is given its room in the budget when its head arrives, or
/// refused at once with 503; what is admitted is read to its end without waiting for anything. Stored
/// files are sent from the file, so a client that does not read holds a socket and a file, not a copy.
class Transport {
public:
    /// Serves what connects to the listening socket, which it takes, until destruction.
    Transport(int listener, const Responder& responder, const Limits& limits);
    /// Stops accepting at once and for good, drops the requests still coming, and gives the answers under
    /// way two seconds at most.
    ~Transport();

    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    class Loop;

private:
    std::unique_ptr<Loop> m_loop;
};

} // namespace server
