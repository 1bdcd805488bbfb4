#include "platform/http.h"
#include "platform/listeners.h"
#include "support/driver.h"
#include "support/peers/http_peer.h"
#include "support/peers/own_network.h"

#include <QTcpServer>

#include <gtest/gtest.h>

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
        EXPECT_EQ(at("http://127.0.0.1:8734/"), Stranger);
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
            handlers.refused = [&] { outcomes << "refused"; };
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

} // namespace
