// A program of another account at the server's address, as when it took the port while the server was down,
// gets nothing of the user's, and the user is told; the user's own server gets everything as before.

#include "app/config.h"
#include "app/kalkulator/top/top.h"
#include "support/app_driver.h"
#include "support/peers/http_peer.h"
#include "support/peers/own_network.h"
#include "support/peers/real_server.h"
#include "support/peers/smtp_peer.h"
#include "support/requests.h"

#include <gmock/gmock.h>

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
