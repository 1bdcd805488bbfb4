#include "platform/http.h"
#include "platform/listeners.h"
#include "support/driver.h"
#include "support/peers/http_peer.h"
#include "support/peers/own_network.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <optional>

namespace platform {

void PrintTo(Listener listener, std::ostream* out)
{
    *out << std::array{"Nobody", "Trusted", "Stranger", "Remote"}.at(size_t(listener));
}

} // namespace platform

namespace {

using namespace support;
using enum platform::Listener;

platform::Listener at(const QString& address)
{
    return platform::listenerAt(QUrl(address));
}

TEST(ListeningSockets, AreThoseThatWouldTakeTheConnectionAsTheKernelNamesTheirOwners)
{
    const OwnNetwork network;
    SKIP_WITHOUT_OWN_NETWORK(network);
    {
        StrangerPeer stranger("127.0.0.1", 8734);
        const std::pair<const char*, platform::Listener> addresses[] = {
            {"http://127.0.0.1:8734/base/", Stranger},
            {"http://LocalHost:8734/", Stranger},
            // What the resolver takes for 127.0.0.1, as the connection would.
            {"http://127.1:8734/", Stranger},
            {"http://0.0.0.0:8734/", Stranger},
            {"http://[::ffff:127.0.0.1]:8734/", Stranger},
            {"http://127.0.0.2:8734/", Nobody},
            {"http://[::1]:8734/", Nobody},
            {"http://127.0.0.1:8735/", Nobody},
            {"http://127.0.0.1/", Nobody},
            {"http://192.0.2.1:8734/", Remote},
            {"http://server.example.org:8734/", Remote},
        };
        for (const auto& [address, listener] : addresses)
            EXPECT_EQ(at(address), listener) << address;
    }
    {
        // An IPv6 socket on any address takes IPv4's connections too.
        StrangerPeer stranger("::", 8734);
        EXPECT_EQ(at("http://127.0.0.1:8734/"), Stranger);
        EXPECT_EQ(at("http://[::1]:8734/"), Stranger);
    }
    {
        // The kernel hands a connection to a socket on the address itself before one on any address.
        StrangerPeer stranger("::", 8734, StrangerPeer::Stack::IPv6Only);
        QTcpServer own;
        ASSERT_TRUE(own.listen(QHostAddress::LocalHost, 8734));
        EXPECT_EQ(at("http://127.0.0.1:8734/"), Trusted);
        EXPECT_EQ(at("http://[::1]:8734/"), Stranger);
        EXPECT_EQ(at("http://localhost:8734/"), Stranger);
        own.close();
        // Nor does it hand an IPv4 connection to one that takes IPv6's alone: the connection is refused.
        EXPECT_EQ(at("http://127.0.0.1:8734/"), Nobody);
    }
    const HttpPeer own;
    EXPECT_EQ(at(own.baseAddress()), Trusted);
    EXPECT_EQ(at(QString(own.baseAddress()).replace("127.0.0.1", "localhost")), Trusted);
}

TEST(ListeningSockets, AStrangerGetsNoRequest)
{
    namespace http = platform::http;
    const OwnNetwork network;
    SKIP_WITHOUT_OWN_NETWORK(network);
    StrangerPeer stranger("127.0.0.1", 8734);
    const QUrl address("http://127.0.0.1:8734/base/");
    const auto outcome = [](bool refusedToo, const std::function<void(http::Handlers)>& send) {
        QStringList outcomes;
        http::Handlers handlers{.completed = [&](const http::Answer&) { outcomes << "completed"; },
                                .failed = [&] { outcomes << "failed"; }};
        if (refusedToo)
            handlers.refused = [&](http::Refusal why) {
                outcomes << (why == http::Refusal::Stranger ? "refused" : "unchecked");
            };
        send(handlers);
        EXPECT_TRUE(outcomes.isEmpty()) << "answered from inside the call";
        EXPECT_TRUE(Driver::await([&] { return !outcomes.isEmpty(); }));
        return outcomes.join(' ');
    };

    EXPECT_EQ(outcome(true,
                      [&](auto handlers) {
                          http::postForm(address, {{"id_user", "ann"}}, handlers);
                      }),
              "refused");
    EXPECT_EQ(
        outcome(false, [&](auto handlers) { http::post(address, "application/pdf", "%PDF", handlers); }),
        "failed");
    EXPECT_EQ(outcome(true, [&](auto handlers) { http::upload(address, "/etc/hostname", handlers); }),
              "refused");
    EXPECT_EQ(stranger.received(), 0);
}

/// Whoever holds the port at any moment of a request, only the socket that took its connection gets it,
/// and only where that socket is the user's own.
TEST(ListeningSockets, AStrangerThatTakesThePortDuringARequestGetsNothing)
{
    namespace http = platform::http;
    const OwnNetwork network;
    SKIP_WITHOUT_OWN_NETWORK(network);
    const QUrl address("http://127.0.0.1:8734/base/");
    const std::pair<const char*, std::function<void(http::Handlers)>> requests[] = {
        {"form",
         [&](auto handlers) {
             http::postForm(address, {{"adres_odbiorcy", "ann@example.org"}}, handlers);
         }},
        {"file", [&](auto handlers) { http::upload(address, "/etc/hostname", handlers); }},
    };
    const auto outcome = [](const std::function<void(http::Handlers)>& send) {
        const auto outcomes = std::make_shared<QStringList>();
        send({.completed = [=](const http::Answer& answer) { *outcomes << QString::number(answer.status); },
              .failed = [=] { *outcomes << "failed"; },
              .refused = [=](http::Refusal) { *outcomes << "refused"; }});
        EXPECT_TRUE(Driver::await([&] { return http::underWay() == 0; }));
        return outcomes->join(' ');
    };
    for (const auto& [name, send] : requests) {
        SCOPED_TRACE(name);
        {
            // Between the moment a check of the listening sockets would pass and the connection.
            HttpPeer own(8734);
            std::optional<StrangerPeer> stranger;
            http::setBeforeConnecting([&] {
                own.stopListening();
                stranger.emplace("127.0.0.1", 8734);
            });
            EXPECT_EQ(outcome(send), "refused");
            http::setBeforeConnecting({});
            EXPECT_TRUE(own.requests.isEmpty());
            ASSERT_TRUE(stranger);
            EXPECT_EQ(stranger->received(), 0);
        }
        {
            // Once the server has read the request, it goes without an answer: the request is not sent again.
            HttpPeer own(8734);
            own.answerRaw("");
            std::optional<StrangerPeer> stranger;
            own.arrived = [&](const HttpPeer::Request&) {
                own.stopListening();
                stranger.emplace("127.0.0.1", 8734);
            };
            EXPECT_EQ(outcome(send), "failed");
            EXPECT_EQ(own.requests.size(), 1);
            ASSERT_TRUE(stranger);
            EXPECT_EQ(stranger->received(), 0);
        }
        {
            // The kernel hands an IPv4 connection to no socket of IPv6's alone: nothing listens.
            StrangerPeer stranger("::", 8734, StrangerPeer::Stack::IPv6Only);
            EXPECT_EQ(outcome(send), "failed");
            EXPECT_EQ(stranger.received(), 0);
        }
    }
}

} // namespace
