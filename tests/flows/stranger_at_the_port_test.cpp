// A program of another account at the server's address, as when it took the port while the server was down,
// gets nothing of the user's, and the user is told; the user's own server gets everything as before.

#include "app/config.h"
#include "app/kalkulator/top/top.h"
#include "platform/listeners.h"
#include "support/app_driver.h"
#include "support/peers/http_peer.h"
#include "support/peers/own_network.h"
#include "support/peers/real_server.h"
#include "support/peers/smtp_peer.h"
#include "support/requests.h"

#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>

namespace {

using namespace support;
using app::lang;

void openPreview(AppDriver& user)
{
    user.addWall("100");
    user.goToResults();
    user.tap("bt_print");
}

/// What carries the user's data to the server, and what the user then sees when the server has it.
struct Request {
    const char* name;
    void (*send)(AppDriver& user);
    bool (*wentOn)(AppDriver& user);
};

bool browserOpened(AppDriver& user)
{
    return user.desktop->opened.size() == 1 &&
           user.desktop->opened[0].toString().startsWith(app::config.adres_url);
}

const Request requests[] = {
    {"mail",
     [](AppDriver& user) {
         openPreview(user);
         user.tap("drukuj/mc_ok");
         user.fill("ti_email", "customer@example.org");
         user.tap("bt_wyslij");
     },
     [](AppDriver& user) {
         return user.shows("alert/bt_ok") && user.text("alert/t_tresc") == lang.txt[117];
     }},
    {"PDF",
     [](AppDriver& user) {
         openPreview(user);
         user.tap("mc_pdf");
         user.wait(200);
     },
     browserOpened},
    {"project",
     [](AppDriver& user) {
         user.addWall("100");
         // The bar's save button is hidden as shipped.
         const auto bar = user.find<app::top>("top");
         bar->bt_zapisz->setVisible(true);
         bar->ustaw_scene();
         user.tap("top/bt_zapisz");
     },
     browserOpened},
};

struct PortOfTheServer : testing::Test {
    const OwnNetwork network;
    /// Where the program looks for its server.
    const QUrl server{app::config.adres_url};
};

TEST_F(PortOfTheServer, AStrangerAtItGetsNotOneByteAndTheUserIsTold)
{
    SKIP_WITHOUT_OWN_NETWORK(network);
    StrangerPeer stranger(server.host(), server.port());
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name);
        AppDriver user("bl_fr");
        request.send(user);
        EXPECT_TRUE(user.await([&] { return user.shows("alert/bt_ok") || stranger.received() > 0; }));
        awaitAnswers();
        EXPECT_EQ(stranger.received(), 0);
        EXPECT_EQ(user.text("alert/t_tresc"), lang.txt[135]);
        EXPECT_FALSE(user.shows("komunikat/t_tresc"));
        EXPECT_TRUE(user.desktop->opened.isEmpty());
    }
}

TEST_F(PortOfTheServer, AStrangerThatTakesItOnceThePdfIsUpGetsNoBrowser)
{
    SKIP_WITHOUT_OWN_NETWORK(network);
    AppDriver user;
    // Our server, which goes as it answers, and another account's program, which takes the port before the
    // answer has even left.
    HttpPeer own(server.port());
    own.answer("pdf.php?method=inline&name=generated.pdf&plik=0123456789abcdef0123456789abcdef.pdf");
    std::optional<StrangerPeer> stranger;
    own.arrived = [&](const HttpPeer::Request&) {
        own.stopListening();
        stranger.emplace(server.host(), server.port());
    };
    openPreview(user);
    user.tap("mc_pdf");
    user.wait(200);

    EXPECT_TRUE(user.await([&] { return user.shows("alert/bt_ok") || !user.desktop->opened.isEmpty(); }));
    EXPECT_EQ(user.text("alert/t_tresc"), lang.txt[135]);
    EXPECT_TRUE(user.desktop->opened.isEmpty());
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->received(), 0);
}

/// Makes the kernel's socket diagnostics unreachable for the rest of the process, as a sandbox that forbids
/// netlink does: every socket of that family is refused. False where the filter cannot be set. Like the
/// test's own network, it counts on ctest, which runs each test in a process of its own.
bool forbidNetlink()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_NETLINK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{sizeof filter / sizeof *filter, filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST_F(PortOfTheServer, WhereTheKernelWillNotTellWhoHoldsItNothingIsSentAndTheUserIsTold)
{
    SKIP_WITHOUT_OWN_NETWORK(network);
    // The user's own server, which would take everything.
    HttpPeer own(server.port());
    ASSERT_TRUE(forbidNetlink());
    EXPECT_EQ(platform::listenerAt(server), platform::Listener::Unknown);
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name);
        AppDriver user("bl_nl");
        request.send(user);
        EXPECT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
        EXPECT_EQ(user.text("alert/t_tresc"), lang.txt[139]);
        EXPECT_FALSE(user.shows("komunikat/t_tresc"));
        EXPECT_TRUE(user.desktop->opened.isEmpty());
    }
    EXPECT_TRUE(own.requests.isEmpty());
}

TEST_F(PortOfTheServer, AMailWhoseServerWentAwayWithItIsNotSentAgainNorSaidToBeSent)
{
    SKIP_WITHOUT_OWN_NETWORK(network);
    AppDriver user;
    // Our server, which goes once it has read the mail, and another account's program, which takes the port
    // at once and would answer that the mail went out.
    HttpPeer own(server.port());
    own.answerRaw("");
    std::optional<StrangerPeer> stranger;
    own.arrived = [&](const HttpPeer::Request&) {
        own.stopListening();
        stranger.emplace(server.host(), server.port());
    };
    requests[0].send(user);

    EXPECT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
    EXPECT_EQ(user.text("alert/t_tresc"), lang.txt[118]);
    EXPECT_EQ(own.requests.size(), 1);
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->received(), 0);
}

TEST_F(PortOfTheServer, TheUsersOwnServerAtItGetsAllAsBefore)
{
    SKIP_WITHOUT_OWN_NETWORK(network);
    SmtpPeer smtp;
    const RealServer own(
        {"--listen", QString("%1:%2").arg(server.host()).arg(server.port()), "--smtp", smtp.url()});
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name);
        AppDriver user;
        request.send(user);
        EXPECT_TRUE(user.await([&] { return request.wentOn(user); }));
    }
    ASSERT_EQ(smtp.mails().size(), 1);
    EXPECT_THAT(smtp.mails()[0].plain.toStdString(), testing::HasSubstr("100 m²"));
}

} // namespace
