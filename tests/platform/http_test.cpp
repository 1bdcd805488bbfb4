/*
 * Sends requests to a local HttpPeer and reduces each result to a short text that the tests
 * compare. A complete answer counts as completed whatever its status, and anything broken off,
 * unreadable or unreachable as failed. Handlers run only after the starting call has returned, so
 * each result is awaited.
 */
#include "platform/http.h"
#include "support/driver.h"
#include "support/peers/http_peer.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace support;
namespace http = platform::http;

/// "<status> <body>" or "failed".
QByteArray outcomeOf(const std::function<void(http::Handlers)>& start)
{
    // Both handlers hold a copy of this pointer, so its count falls to 1 once they have been
    // destroyed. Appending to the text would make a second answer visible.
    const auto outcome = std::make_shared<QByteArray>();
    start({.completed =
               [=](const http::Answer& answer) {
                   *outcome += QByteArray::number(answer.status) + ' ' + answer.body;
               },
           .failed = [=] { *outcome += "failed"; }});
    EXPECT_EQ(*outcome, "") << "answered from inside the call";
    EXPECT_TRUE(Driver::await([&] { return outcome.use_count() == 1; })) << "the handlers are never let go";
    return *outcome;
}

QByteArray post(const QUrl& address)
{
    // The byte FF is not valid UTF-8, so a body converted to text on its way would arrive changed.
    return outcomeOf([&](auto handlers) { http::post(address, "application/pdf", "%PDF\xFF", handlers); });
}

TEST(Http, AWholeAnswerCompletesWhateverItsStatus)
{
    HttpPeer peer;
    for (const int status : {200, 400, 401, 404, 500}) {
        peer.answer("body", status);
        EXPECT_EQ(post(peer.baseAddress()), QByteArray::number(status) + " body");
    }
    // One request per status: an error status is not tried again.
    EXPECT_EQ(peer.requests.size(), 5);
    EXPECT_EQ(peer.requests.first().headers["content-type"], "application/pdf");
    EXPECT_EQ(peer.requests.first().body, "%PDF\xFF");
}

TEST(Http, AnythingLessFails)
{
    HttpPeer peer;
    // In order: no answer, no HTTP, one byte of the promised two, a chunk that breaks off, and a
    // body that is not the gzip it claims to be.
    for (const char* answer :
         {"", "nonsense\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n0",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n0",
          "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\noops"}) {
        peer.answerRaw(answer);
        EXPECT_EQ(post(peer.baseAddress()), "failed") << answer;
    }
    EXPECT_EQ(post(HttpPeer::deadAddress()), "failed");
    // Even an empty address is reported through the handler, not from inside the call.
    EXPECT_EQ(post(QUrl()), "failed");
}

TEST(Http, SaysInTheLogWhenNoServerListensAtTheAddress)
{
    // Static so that the lambda can use it without a capture; only a lambda without captures
    // converts to the function pointer Qt expects.
    static QStringList logged;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    EXPECT_EQ(post(HttpPeer::deadAddress()), "failed");
    HttpPeer peer;
    peer.answer("body", 200);
    // A request that succeeds adds nothing, so the log holds a single line.
    post(peer.baseAddress());
    // Restored before the assertion, which would leave the test early and keep the handler
    // installed.
    qInstallMessageHandler(before);
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_THAT(logged[0].toStdString(),
                testing::AllOf(testing::HasSubstr("Nothing listens at http://127.0.0.1:1,"),
                               testing::HasSubstr("vantoscope-server")));
}

TEST(Http, UploadsAFileAsTheFieldFile)
{
    HttpPeer peer;
    const QTemporaryDir folder;
    QFile file(folder.filePath("ma \"maison\".mvx"));
    // Unbuffered, because the file stays open and the upload must already find the bytes in it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write("120|-100"));
    const auto upload = [&](const QString& path) {
        return outcomeOf([&](auto handlers) { http::upload(peer.baseAddress(), path, handlers); });
    };

    // A missing file and a folder both fail before anything reaches the server, which counts one
    // request in the end.
    EXPECT_EQ(upload(folder.filePath("missing")), "failed");
    EXPECT_EQ(upload(folder.path()), "failed");
    EXPECT_EQ(upload(file.fileName()), "200 ");
    ASSERT_EQ(peer.requests.size(), 1);
    // Blanks and quotes in the file name are percent-encoded, since a bare quote would end the
    // quoted name.
    EXPECT_THAT(peer.requests[0].body.toStdString(),
                testing::AllOf(testing::HasSubstr(R"(name="file"; filename="ma%20%22maison%22.mvx")"),
                               testing::HasSubstr("\r\n\r\n120|-100\r\n")));
}

} // namespace
