#include "support/peers/http_client.h"
#include "support/peers/real_server.h"

#include <QTcpSocket>

namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

constexpr auto saveScript = "dysk.php?a=zapisz&typ_danych=1";
constexpr auto mailScript = "pdf_gen/index.php";
constexpr auto pdfScript = "pdf.php?method=inline&name=generated.pdf";
constexpr qsizetype largestBody = 16 << 20;

/// All that the server says to these bytes before it hangs up.
QByteArray exchange(const QUrl& address, const QByteArray& bytes)
{
    QTcpSocket socket;
    socket.connectToHost(address.host(), address.port());
    socket.waitForConnected();
    socket.write(bytes);
    socket.waitForDisconnected();
    return socket.readAll();
}

QByteArray postHead(const QUrl& address, const QByteArray& header)
{
    return "POST " + address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\n" +
           header + "\r\n\r\n";
}

TEST(Server, RefusesBadRequestsAndKeepsServing)
{
    const RealServer server;
    const std::tuple<QByteArray, const char*, QByteArray, int> cases[] = {
        {"GET", "nothing", "", 404},
        {"GET", "dysk.php", "", 400},
        {"GET", saveScript, "", 405},
        {"PUT", saveScript, "", 405},
        {"POST", saveScript, "text=1", 400},
        {"POST", saveScript, "str=", 400},
        {"POST", saveScript, "str=1%002", 400},
        {"POST", saveScript, "str=1" + QByteArray(1000, '&'), 400},
        {"POST", "dysk.php?a=zapisz&typ_danych=3", "str=1", 400},
        {"POST", "dysk.php?a=zapisz&typ_danych=5", "str=1", 400},
        {"POST", "dysk.php?a=zapisz", "str=1", 400},
        {"POST", "dysk.php?a=usun_projekt_z_serwera", "", 400},
        {"GET", "dysk.php?a=get_plik&typ_danych=1&plik=a.mvx", "", 404},
        {"POST", pdfScript, "<html>", 400},
        {"POST", "pdf.php?method=other&name=a.pdf", "%PDF-", 400},
        {"POST", "pdf.php?method=inline&name=a%0D%0AX:%22.pdf", "%PDF-", 400},
        {"GET", pdfScript, "", 404},
    };
    for (const auto& [method, script, body, status] : cases)
        EXPECT_EQ(client::send(method, server.address(script), body).status, status)
            << script << ' ' << body.data();
    EXPECT_EQ(client::upload(server.address("dysk.php?a=wczytaj&typ_danych=1"), "1", "other").status, 400);
    EXPECT_EQ(client::upload(server.address("dysk.php?a=wczytaj&typ_danych=3"), "<svg>").status, 400);
    EXPECT_EQ(client::get(server.address(mailScript)).body, "405");
    EXPECT_EQ(client::send("POST", server.address(mailScript), "x",
                           {{"Content-Type", "multipart/form-data; boundary=b"}})
                  .body,
              "400");
    EXPECT_TRUE(exchange(server.address(""), "nonsense\r\n\r\n").startsWith("HTTP/1.1 400"));

    EXPECT_EQ(client::get(server.address("")).status, 200);
}

TEST(Server, TakesBodiesUpTo16MiBHoweverTheyAreSent)
{
    const RealServer server;
    const QUrl address = server.address(pdfScript);
    const QByteArray largest = QByteArray("%PDF-").leftJustified(largestBody);
    EXPECT_EQ(client::send("POST", address, largest).status, 200);
    EXPECT_EQ(client::send("POST", address, largest + ' ').status, 413);
    EXPECT_EQ(client::send("POST", server.address(mailScript), largest + ' ').body, "413");

    const QByteArray chunked =
        postHead(address, "Transfer-Encoding: chunked") + "1000001\r\n" + largest + ' ';
    EXPECT_TRUE(exchange(address, chunked).startsWith("HTTP/1.1 413"));
    const QByteArray compressed = qCompress(largest + ' ').sliced(4);
    EXPECT_EQ(client::send("POST", address, compressed, {{"Content-Encoding", "deflate"}}).status, 413);
}

TEST(Server, RefusesPostsFromPagesOfAnotherOrigin)
{
    const RealServer server;
    const QByteArray own = server.address("").toEncoded(QUrl::RemovePath);
    const auto post = [&](const char* script, const QByteArray& origin) {
        return client::postForm(server.address(script), {{"str", "1"}}, {{"Origin", origin}});
    };
    for (const QByteArray& origin :
         QByteArrayList{"https://evil.example", "null", "http://127.0.0.1", own + "0"})
        EXPECT_EQ(post(saveScript, origin).status, 403) << origin.data();
    EXPECT_EQ(post(mailScript, "null").body, "403");

    // Nor can a page pass a request without an origin as the unread body of another.
    EXPECT_EQ(post("nothing", "null").headers["Connection"], "close");

    EXPECT_EQ(post(saveScript, own).status, 200);
}

TEST(Server, SaysWhyItCannotStart)
{
    const RealServer running;
    const std::pair<QStringList, const char*> cases[] = {
        {{"--listen", running.address("").authority()}, "already in use"},
        {{"--listen", "8734"}, "HOST:PORT"},
        {{"--listen", "127.0.0.1:65536"}, "HOST:PORT"},
        {{"--smtp", "file:///etc/passwd"}, "smtp://"},
        {{"--smtp", "smtp://jan:s3cret@localhost"}, "VANTOSCOPE_SMTP_PASSWORD"},
        {{"--from", "a@a.org\nBcc: b"}, "--from"},
        {{"--data-dir", "/dev/null/data"}, "/dev/null/data"},
    };
    for (const auto& [arguments, reason] : cases) {
        ChildProcess server(RealServer::program(),
                            QStringList{"--listen", "127.0.0.1:0", "--data-dir", running.dataDir()} +
                                arguments);
        EXPECT_EQ(server.wait(), 1) << reason;
        EXPECT_THAT(server.log().toStdString(), testing::AllOf(HasSubstr(reason), Not(HasSubstr("s3cret"))));
    }
}

} // namespace
