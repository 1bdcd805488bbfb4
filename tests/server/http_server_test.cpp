#include "app/config.h"
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"
#include "support/peers/smtp_peer.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

constexpr auto saveScript = "dysk.php?a=zapisz&typ_danych=1";
constexpr auto mailScript = "pdf_gen/index.php";
constexpr auto pdfScript = "pdf.php?method=inline&name=generated.pdf";
constexpr qsizetype largestBody = 16 << 20;
constexpr auto lateReason = "the request took too long to arrive\n";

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
    return "POST " + address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
           " HTTP/1.1\r\nHost: " + address.authority().toLatin1() + "\r\n" + header + "\r\n\r\n";
}

/// The status line of the answer to a GET that names the host, or none.
QByteArray statusFor(const QUrl& address, const std::optional<QByteArray>& host)
{
    const QByteArray head = "GET " + address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                            " HTTP/1.1\r\n" + (host ? "Host: " + *host + "\r\n" : "") + "\r\n";
    const QByteArray answer = exchange(address, head);
    return answer.first(std::max(answer.indexOf("\r\n"), qsizetype(0)));
}

QByteArray getHead(const QUrl& address)
{
    return "GET " + address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
           " HTTP/1.1\r\nHost: " + address.authority().toLatin1() + "\r\n\r\n";
}

/// A client of the test's own, on a socket that never blocks, for clients that are slow on purpose and
/// for more of them than the event loop would like.
class SlowClient {
public:
    explicit SlowClient(const QUrl& server) : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(quint16(server.port()))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
            throw std::runtime_error("cannot connect to the server");
        fcntl(m_socket, F_SETFL, O_NONBLOCK);
    }
    ~SlowClient() { ::close(m_socket); }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    /// All of them, as the server takes them, within a few seconds.
    void send(const QByteArray& bytes)
    {
        qsizetype sent = 0;
        for (int waits = 0; sent < bytes.size() && waits < 100;) {
            const ssize_t count =
                ::send(m_socket, bytes.data() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (count > 0) {
                sent += count;
                continue;
            }
            pollfd writable{.fd = m_socket, .events = POLLOUT};
            waits += poll(&writable, 1, 100) == 0;
            if (count < 0 && errno != EAGAIN)
                break;
        }
        EXPECT_EQ(sent, bytes.size());
    }
    /// Reads what has come. Tells whether the server has hung up.
    bool isClosed()
    {
        char piece[4096];
        for (ssize_t count; (count = recv(m_socket, piece, sizeof piece, 0)) != 0;
             m_received.append(piece, count)) {
            if (count < 0)
                return errno != EAGAIN;
        }
        return true;
    }
    int socket() const { return m_socket; }
    const QByteArray& received() const { return m_received; }

private:
    int m_socket;
    QByteArray m_received;
};

/// Waits until the server has hung up on all of them, or the time is up; each second the drip sends its
/// next byte.
void waitForAll(
    const std::vector<SlowClient*>& clients, std::chrono::seconds limit, std::function<void()> drip = [] {})
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limit;
    auto nextDrip = Clock::now() + std::chrono::seconds(1);
    std::vector<SlowClient*> open = clients;
    while (!open.empty() && Clock::now() < end) {
        std::vector<pollfd> watched;
        for (const SlowClient* client : open)
            watched.push_back({.fd = client->socket(), .events = POLLIN});
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::min(end, nextDrip) - Clock::now());
        poll(watched.data(), watched.size(), int(std::max<qint64>(wait.count(), 0)));
        std::erase_if(open, [](SlowClient* client) { return client->isClosed(); });
        if (Clock::now() >= nextDrip) {
            drip();
            nextDrip += std::chrono::seconds(1);
        }
    }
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

TEST(Server, AnswersOnlyRequestsThatNameOneOfItsOwnHosts)
{
    RealServer server({"--host", "Calc.Example.org", "--host", "proxy.example:8443"},
                      {{"VANTOSCOPE_HOSTS", " a.example  b.example:81 "}});
    const QUrl base = server.address("");
    const QByteArray port = QByteArray::number(base.port());
    const std::pair<std::optional<QByteArray>, const char*> cases[] = {
        {"127.0.0.1:" + port, "200"},
        {"localhost:" + port, "200"},
        {"LocalHost:" + port, "200"},
        {"calc.example.org", "200"},
        {"proxy.example:8443", "200"},
        {"a.example", "200"},
        {"b.example:81", "200"},
        {"rebound.example:" + port, "421"},
        {"127.0.0.1", "421"},
        {"127.0.0.1:" + port + "0", "421"},
        {"[::1]:" + port, "421"},
        {"proxy.example", "421"},
        {"calc.example.org:" + port, "421"},
        {"", "400"},
        {std::nullopt, "400"},
        {"127.0.0.1:" + port + "\r\nHost: rebound.example", "400"},
        {"\r\nHost: 127.0.0.1:" + port, "400"},
    };
    for (const auto& [host, status] : cases) {
        const qsizetype logged = server.log().count('\n');
        EXPECT_TRUE(statusFor(base, host).startsWith("HTTP/1.1 " + QByteArray(status)))
            << host.value_or("(none)").data();
        if (QByteArray(status) == "421") {
            EXPECT_EQ(server.log().count('\n'), logged + 1) << host->data();
        }
    }
    EXPECT_THAT(server.log().toStdString(), HasSubstr("421: the host \"rebound.example:"));

    // A page that points a name of its own at the server can neither post nor read what a GET serves; the
    // mailer answers in its own form.
    const client::Headers rebound{{"Host", "rebound.example:" + port}};
    EXPECT_EQ(client::postForm(server.address(mailScript), {{"tytul", "x"}}, rebound).body, "421");
    const auto refused = client::postForm(server.address(saveScript), {{"str", "1"}}, rebound);
    EXPECT_EQ(refused.status, 421);
    EXPECT_EQ(refused.body, "the request names a host that is not this server\n");
    EXPECT_EQ(client::postForm(server.address(saveScript), {{"str", "1"}}).status, 200);
}

TEST(Server, OnIpv6LoopbackAnswersToItsAddressAndToLocalhost)
{
    const RealServer server({"--listen", "[::1]:0"});
    const QUrl base = server.address("");
    const QByteArray port = QByteArray::number(base.port());
    EXPECT_TRUE(statusFor(base, "[::1]:" + port).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(statusFor(base, "localhost:" + port).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(statusFor(base, "127.0.0.1:" + port).startsWith("HTTP/1.1 421"));
    EXPECT_EQ(client::get(base).status, 200);
}

// The server takes no clock from a test, so this waits out its real ten seconds for a head or a small body;
// the dripping client shows that each byte does not start them again.
TEST(Server, AnswersRequestsThatComeTooSlowlyWith408AndHangsUp)
{
    const RealServer server;
    const QUrl base = server.address("");
    SlowClient dripping(base), firstLineOnly(base), cutShort(base), silent(base);
    const QByteArray head = getHead(base);
    qsizetype dripped = 0;
    const QByteArray mailHead = postHead(server.address(mailScript), "Content-Length: 10");
    firstLineOnly.send(mailHead.first(mailHead.indexOf('\n') + 1));
    cutShort.send(mailHead + "12345");
    waitForAll({&dripping, &firstLineOnly, &cutShort, &silent}, std::chrono::seconds(30), [&] {
        if (dripped < head.size() - 1 && !dripping.isClosed())
            dripping.send(head.sliced(dripped++, 1));
    });

    EXPECT_TRUE(dripping.received().startsWith("HTTP/1.1 408 Request Timeout\r\n"))
        << dripping.received().data();
    EXPECT_TRUE(dripping.received().endsWith(QByteArray("\r\n\r\n") + lateReason));
    EXPECT_GE(dripped, 5);
    // In the script's own form, once the first line has named it.
    for (const SlowClient* client : {&firstLineOnly, &cutShort}) {
        EXPECT_TRUE(client->received().startsWith("HTTP/1.1 408 ")) << client->received().data();
        EXPECT_TRUE(client->received().endsWith("\r\n\r\n408"));
    }
    EXPECT_EQ(silent.received(), "");
}

TEST(Server, AnswersAtOnceWhileHundredsOfClientsSendSlowly)
{
    const RealServer server;
    const QUrl base = server.address("");
    const qint64 residentBefore = server.memory("VmRSS");
    const QByteArray head = getHead(base);
    // To the server they are heads and bodies that are not whole; the test above shows that dripping more of
    // them would not keep a connection longer.
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 300; ++i)
        slow.emplace_back(std::make_unique<SlowClient>(base))->send(head.first(1));
    for (int i = 0; i < 20; ++i)
        slow.emplace_back(std::make_unique<SlowClient>(base))
            ->send(postHead(server.address(pdfScript), "Content-Length: " + QByteArray::number(largestBody)));
    for (int i = 0; i < 300; ++i)
        slow[i]->send(head.sliced(1, 1));

    SlowClient fresh(base);
    fresh.send(head);
    waitForAll({&fresh}, std::chrono::seconds(5));
    EXPECT_TRUE(fresh.received().startsWith("HTTP/1.1 200 ")) << fresh.received().data();
    EXPECT_EQ(std::ranges::count_if(slow, [](const auto& client) { return client->isClosed(); }), 0);
    // No buffer is made ahead of what comes.
    EXPECT_LT(server.memory("VmRSS") - residentBefore, 16 << 10);

    // Past the most connections that it keeps open, the oldest of the slow make room.
    for (int i = 0; i < 300; ++i)
        slow.emplace_back(std::make_unique<SlowClient>(base))->send(head.first(1));
    SlowClient later(base);
    later.send(head);
    waitForAll({&later}, std::chrono::seconds(5));
    EXPECT_TRUE(later.received().startsWith("HTTP/1.1 200 ")) << later.received().data();
}

/// Small limits, so that a few clients fill them.
const ChildProcess::Environment smallLimits{{"VANTOSCOPE_TEST_BUDGET", "1000000"},
                                            {"VANTOSCOPE_TEST_SMALL_BODY", "100000"},
                                            {"VANTOSCOPE_TEST_MAX_CONNECTIONS", "8"}};

QByteArray pdfOf(qsizetype size)
{
    return QByteArray("%PDF-").leftJustified(size);
}

QByteArray statusLine(const QByteArray& answer)
{
    return answer.first(std::max(answer.indexOf("\r\n"), qsizetype(0)));
}

/// The body in the chunked coding, in one chunk.
QByteArray chunked(const QUrl& address, const QByteArray& body, const QByteArray& header = {})
{
    return postHead(address, "Transfer-Encoding: chunked" + header) + QByteArray::number(body.size(), 16) +
           "\r\n" + body + "\r\n0\r\n\r\n";
}

TEST(Server, GivesABodyRoomAsItArrivesDecodedAndRefusesItWith503OnceThereIsNone)
{
    RealServer server({}, smallLimits);
    const QUrl pdf = server.address(pdfScript);
    const auto announce = [&](qsizetype length, const QByteArray& more = {}) {
        return postHead(pdf, "Content-Length: " + QByteArray::number(length) + more);
    };
    // Heads that announce more than all the room and send little hold no more than what they sent.
    std::vector<std::unique_ptr<SlowClient>> announcing;
    for (int i = 0; i < 3; ++i)
        announcing.emplace_back(std::make_unique<SlowClient>(pdf))->send(announce(900'000) + pdfOf(1000));
    EXPECT_EQ(client::send("POST", pdf, pdfOf(600'000), {{"Content-Type", "application/pdf"}}).status, 200);

    // One that has sent nearly all of 900 KB holds that much of the 1 MB.
    const QByteArray large = pdfOf(900'000);
    SlowClient holding(pdf);
    holding.send(announce(large.size()) + large.first(large.size() - 1));
    const auto deflated = [&](const QByteArray& body) {
        const QByteArray coded = qCompress(body).sliced(4);
        return announce(coded.size(), "\r\nContent-Encoding: deflate") + coded;
    };
    const QByteArray smallBody = pdfOf(100'000);
    const QByteArray largerBody = pdfOf(200'000);
    const std::pair<QByteArray, const char*> cases[] = {
        // Within the small size, however it is sent, a body is always taken.
        {announce(smallBody.size()) + smallBody, "200"},
        {chunked(pdf, smallBody), "200"},
        {deflated(smallBody), "200"},
        // Past it, by its size decoded, as it comes: the chunked and the coded, whose head tells nothing.
        {announce(largerBody.size()) + largerBody, "503"},
        {chunked(pdf, largerBody), "503"},
        {deflated(largerBody), "503"},
    };
    for (const auto& [request, status] : cases) {
        SlowClient client(pdf);
        client.send(request);
        waitForAll({&client}, std::chrono::seconds(10));
        EXPECT_TRUE(client.received().startsWith("HTTP/1.1 " + QByteArray(status)))
            << request.first(120).data() << "\n"
            << client.received().first(200).data();
        if (QByteArray(status) == "503") {
            EXPECT_THAT(client.received().toStdString(), HasSubstr("\r\nRetry-After: "));
        }
    }

    // What was taken is read to its end, and the room that it held goes back.
    holding.send(large.last(1));
    waitForAll({&holding}, std::chrono::seconds(10));
    EXPECT_EQ(statusLine(holding.received()), "HTTP/1.1 200 OK");
    const QUrl stored = server.address(holding.received().sliced(holding.received().indexOf("\r\n\r\n") + 4));
    EXPECT_EQ(client::get(stored).body, large);
    // A large one that comes coded is kept decoded.
    const client::Reply coded =
        client::send("POST", pdf, qCompress(large).sliced(4),
                     {{"Content-Type", "application/pdf"}, {"Content-Encoding", "deflate"}});
    ASSERT_EQ(coded.status, 200);
    EXPECT_EQ(client::get(server.address(coded.body)).body, large);
    EXPECT_EQ(client::send("POST", pdf, largerBody, {{"Content-Type", "application/pdf"}}).status, 200);
    SlowClient mail(pdf);
    mail.send(chunked(server.address(mailScript), pdfOf(1'100'000)));
    waitForAll({&mail}, std::chrono::seconds(10));
    EXPECT_EQ(statusLine(mail.received()), "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(mail.received().endsWith("\r\n\r\n503"));
}

TEST(Server, SendsStoredFilesFromTheFileSoThatClientsThatDoNotReadHoldNoCopy)
{
    const RealServer server;
    const QByteArray pdf = pdfOf(4 << 20);
    const QUrl stored = server.address(
        client::send("POST", server.address(pdfScript), pdf, {{"Content-Type", "application/pdf"}}).body);
    const qint64 residentBefore = server.memory("VmRSS");
    std::vector<std::unique_ptr<SlowClient>> readers;
    for (int i = 0; i < 6; ++i)
        readers.emplace_back(std::make_unique<SlowClient>(stored))->send(getHead(stored));
    // Each has asked for 4 MiB and read none of it.
    SlowClient probe(stored);
    probe.send(getHead(server.address("")));
    waitForAll({&probe}, std::chrono::seconds(5));
    EXPECT_LT(server.memory("VmRSS") - residentBefore, 4 << 10);

    const client::Reply whole = client::get(stored);
    EXPECT_EQ(whole.body, pdf);
    EXPECT_EQ(whole.headers["Content-Type"], "application/pdf");
    EXPECT_EQ(whole.headers["Content-Disposition"], "inline; filename=\"generated.pdf\"");
}

TEST(Server, SendsALargeAnswerFromAFileWithinTheAnswersRoomAndNeverRefusesItOnceItIsMade)
{
    // A budget for one answer of 18 MB in memory, which is more than a socket's buffers take. The data
    // folder's figure leaves the files of answers being sent room for two of them.
    RealServer server({"--max-storage", "40M"}, {{"VANTOSCOPE_TEST_BUDGET", "25000000"}});
    const QString text(3'000'000, '"');
    const client::Fields fields{{"str", text}, {"id_user", "ann"}, {"nazwa_pliku", "large"}};
    ASSERT_EQ(client::postForm(server.address("dysk.php?a=zapisz&typ_danych=11"), fields).status, 200);
    const QUrl kept = server.address("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11");
    const QByteArray form = "id_user=ann&nazwa_pliku=large";
    const QByteArray load =
        postHead(kept, "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                           QByteArray::number(form.size())) +
        form;

    SlowClient first(kept), second(kept), refused(kept), later(kept);
    for (SlowClient* holding : {&first, &second}) {
        holding->send(load);
        pollfd answered{.fd = holding->socket(), .events = POLLIN};
        ASSERT_EQ(poll(&answered, 1, 20'000), 1);
    }
    refused.send(load);
    waitForAll({&refused}, std::chrono::seconds(20));
    EXPECT_EQ(statusLine(refused.received()), "HTTP/1.1 503 Service Unavailable");
    EXPECT_TRUE(refused.received().endsWith("\r\n\r\nthe server is busy: try again later\n"));

    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dysk><typ_danych>11</typ_danych><str>" +
        QByteArray("&quot;").repeated(text.size()) + "</str></dysk>";
    waitForAll({&first, &second}, std::chrono::seconds(20));
    for (SlowClient* holding : {&first, &second}) {
        EXPECT_EQ(statusLine(holding->received()), "HTTP/1.1 200 OK");
        EXPECT_TRUE(holding->received().endsWith("\r\n\r\n" + xml));
    }
    // Their files have gone, and their room with them.
    later.send(load);
    waitForAll({&later}, std::chrono::seconds(20));
    EXPECT_TRUE(later.received().endsWith("\r\n\r\n" + xml));
}

TEST(Server, AtTheConnectionLimitClosesTheConnectionThatHasSentLeastForItsTimeNeverOneAtWork)
{
    RealServer server({}, smallLimits);
    const QUrl pdf = server.address(pdfScript);
    const QByteArray body = pdfOf(50'000);
    SlowClient uploading(pdf), dripping(pdf);
    uploading.send(postHead(pdf, "Content-Length: " + QByteArray::number(body.size())) + body.first(10));
    dripping.send(getHead(pdf).first(5));
    std::vector<std::unique_ptr<SlowClient>> silent;
    for (int i = 0; i < 30; ++i)
        silent.emplace_back(std::make_unique<SlowClient>(pdf));
    SlowClient fresh(pdf);
    fresh.send(getHead(server.address("")));
    waitForAll({&fresh}, std::chrono::seconds(5));
    EXPECT_EQ(statusLine(fresh.received()), "HTTP/1.1 200 OK");

    EXPECT_FALSE(uploading.isClosed());
    EXPECT_FALSE(dripping.isClosed());
    EXPECT_EQ(std::ranges::count_if(silent, [](const auto& client) { return !client->isClosed(); }), 5);
    uploading.send(body.sliced(10));
    waitForAll({&uploading}, std::chrono::seconds(5));
    EXPECT_EQ(statusLine(uploading.received()), "HTTP/1.1 200 OK");
}

TEST(Server, AnswersFramingsThatItDoesNotTakeAtOnce)
{
    const RealServer server;
    const QUrl save = server.address(saveScript);
    const QByteArray chunkedBody = "5\r\nstr=1\r\n0\r\n\r\n";
    const std::pair<QByteArray, const char*> cases[] = {
        {postHead(save, "Transfer-Encoding: %63hunked") + chunkedBody, "501"},
        {postHead(save, "Transfer-Encoding: gzip, chunked") + chunkedBody, "501"},
        {postHead(save, QByteArray("Transfer-Encoding: chunked\0x", 28)) + chunkedBody, "400"},
        {postHead(save, "Transfer-Encoding: chunked\r\r\nContent-Length: 5") + "str=1", "400"},
        {postHead(save, "Content-Length: 5\r\nTransfer-Encoding: chunked") + chunkedBody, "400"},
        {postHead(save, "Content-Length: 5\r\nContent-Length: 6") + "str=1", "400"},
        {" " + postHead(save, "Content-Length: 5") + "str=1", "400"},
        {postHead(save, "Content-Encoding: br\r\nContent-Length: 5") + "str=1", "415"},
        // A line of the chunked coding, or a head, longer than any client's is refused once it is too long.
        {postHead(save, "Transfer-Encoding: chunked") + QByteArray(1 << 20, '0'), "400"},
        {postHead(save, "X-Long: " + QByteArray(1 << 20, 'x')), "400"},
        {postHead(save, "Transfer-Encoding: chunked") + chunkedBody, "200"},
        // A form's boundary that breaks its rules, before the body comes.
        {postHead(save, "Content-Type: multipart/form-data; boundary=" + QByteArray(71, 'b') +
                            "\r\nContent-Length: 100000"),
         "400"},
        {postHead(save, "Content-Type: multipart/form-data\r\nContent-Length: 100000"), "400"},
    };
    for (const auto& [request, status] : cases)
        EXPECT_TRUE(exchange(save, request).startsWith("HTTP/1.1 " + QByteArray(status)))
            << request.first(std::min(request.size(), qsizetype(120))).data();
}

TEST(Server, UndoesEscapesInAPathByTheRuleOfTheFields)
{
    const RealServer server;
    const QUrl base = server.address("");
    const auto answerTo = [&](const QByteArray& target) {
        return exchange(base, "GET " + base.path().toLatin1() + target + " HTTP/1.1\r\nHost: " +
                                  base.authority().toLatin1() + "\r\nConnection: close\r\n\r\n");
    };
    const QByteArray pdf = "?method=inline&name=a.pdf&plik=none.pdf";
    for (const char* escaped : {"%70df.php", "pd%66%2ephp"})
        EXPECT_THAT(answerTo(escaped + pdf).toStdString(), HasSubstr("there is no such PDF")) << escaped;
    for (const char* none : {"%g0df.php", "%7gdf.php", "pdf.php%", "pdf.php%2"})
        EXPECT_THAT(answerTo(none + pdf).toStdString(), HasSubstr("there is no such address")) << none;
}

/// Sets the files that the process, and so the server that it starts, may open, until destruction.
class FileLimit {
public:
    explicit FileLimit(rlim_t files)
    {
        getrlimit(RLIMIT_NOFILE, &m_before);
        const rlimit limited{.rlim_cur = files, .rlim_max = m_before.rlim_max};
        setrlimit(RLIMIT_NOFILE, &limited);
    }
    ~FileLimit() { setrlimit(RLIMIT_NOFILE, &m_before); }
    FileLimit(const FileLimit&) = delete;
    FileLimit& operator=(const FileLimit&) = delete;

private:
    rlimit m_before{};
};

TEST(Server, KeepsTheFilesThatAnswersNeedWhenClientsHoldEveryConnection)
{
    std::optional<FileLimit> limit(std::in_place, 300);
    RealServer server;
    limit.reset();
    const QUrl pdf = server.address(pdfScript);
    const QUrl stored =
        server.address(client::send("POST", pdf, pdfOf(4 << 20), {{"Content-Type", "application/pdf"}}).body);
    // Each holds a socket and the file, more than the server may open.
    std::vector<std::unique_ptr<SlowClient>> unread;
    for (int i = 0; i < 160; ++i)
        unread.emplace_back(std::make_unique<SlowClient>(stored))->send(getHead(stored));

    // A request waits for a connection or is told to come back, but never fails for want of a file.
    for (const auto& [method, address, body] :
         {std::tuple<QByteArray, QUrl, QByteArray>{"POST", pdf, pdfOf(1000)},
          {"POST", server.address(saveScript), "str=1"},
          {"GET", stored, ""}}) {
        const client::Reply reply =
            client::send(method, address, body, {{"Content-Type", "application/pdf"}});
        EXPECT_TRUE(reply.status == 200 || reply.status == 503)
            << reply.status << ' ' << reply.body.first(100).data();
    }
    EXPECT_THAT(server.log().toStdString(), Not(HasSubstr("open files")));
}

/// A server whose relay takes the mails to "slowN@…" N seconds after it has them.
struct SlowRelay : testing::Test {
    SmtpPeer smtp;
    RealServer server{{"--smtp", smtp.url()}};

    /// Mails that many to the recipient, each on a connection of its own, once the relay has them all.
    std::vector<std::unique_ptr<SlowClient>> mailsAtTheRelay(const QByteArray& recipient, int count,
                                                             int atTheRelay)
    {
        const QUrl mail = server.address(mailScript);
        const QByteArray form = "adres_odbiorcy=" + recipient + "&tytul=t&wiadomosc=w&tab_mail_json=%5B%5D";
        std::vector<std::unique_ptr<SlowClient>> mails;
        for (int i = 0; i < count; ++i)
            mails.emplace_back(std::make_unique<SlowClient>(mail))
                ->send(postHead(mail, "Content-Length: " + QByteArray::number(form.size())) + form);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(smtp.mails().size() >= atTheRelay, 10'000); }();
        return mails;
    }
};

TEST_F(SlowRelay, HoldsOnlyTheWorkersOfMails)
{
    const auto mails = mailsAtTheRelay("slow4%40example.org", 16, 4);
    EXPECT_EQ(client::postForm(server.address(saveScript), {{"str", "1"}}).status, 200);
    EXPECT_EQ(
        std::ranges::count_if(
            mails, [](const auto& client) { return client->isClosed() || !client->received().isEmpty(); }),
        0);
}

TEST_F(SlowRelay, OnSigtermTheMailsAtWorkAreAnswered)
{
    const auto mails = mailsAtTheRelay("slow1%40example.org", 3, 3);
    kill(pid_t(server.processId()), SIGTERM);
    std::vector<SlowClient*> waiting;
    for (const auto& client : mails)
        waiting.push_back(client.get());
    waitForAll(waiting, std::chrono::seconds(10));
    for (const auto& client : mails)
        EXPECT_TRUE(client->received().endsWith("\r\n\r\n0")) << client->received().data();
}

TEST(Server, OnSigtermAnswersNothingMoreAndEndsCleanly)
{
    RealServer server;
    const QUrl stored = server.address(
        client::send("POST", server.address(pdfScript), pdfOf(8 << 20), {{"Content-Type", "application/pdf"}})
            .body);
    SlowClient coming(stored), unread(stored);
    coming.send(getHead(stored).first(10));
    unread.send(getHead(stored));
    SlowClient probe(stored);
    probe.send(getHead(server.address("")));
    waitForAll({&probe}, std::chrono::seconds(5));

    kill(pid_t(server.processId()), SIGTERM);
    waitForAll({&coming}, std::chrono::seconds(10));
    EXPECT_EQ(coming.received(), "");
    EXPECT_THROW(SlowClient{stored}, std::runtime_error);
}

TEST(Server, ServesTheListeningSocketThatItIsHandedInPlaceOfItsOwn)
{
    // As the system's socket unit hands it over: open before the server starts, as descriptor 3.
    const QString handOver = R"(
import os, socket, sys
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen()
if listener.fileno() != 3:
    os.dup2(listener.fileno(), 3)
os.set_inheritable(3, True)
os.environ.update(LISTEN_FDS="1", LISTEN_PID=str(os.getpid()))
os.execv(sys.argv[1], sys.argv[1:])
)";
    const QTemporaryDir folder;
    ChildProcess server("python3", {"-c", handOver, RealServer::program(), "--listen", "127.0.0.1:1",
                                    "--data-dir", folder.path(), "--smtp", "smtp://127.0.0.1:1"});
    const QUrl base(server.readLine().section(' ', -1));
    ASSERT_NE(base.port(), 1);
    // Its names are the handed socket's address.
    const QUrl missing = base.resolved(QUrl("nothing-here"));
    EXPECT_THAT(statusFor(missing, base.authority().toLatin1()).toStdString(), HasSubstr(" 404 "));
    EXPECT_THAT(statusFor(missing, "127.0.0.1:1").toStdString(), HasSubstr(" 421 "));
    EXPECT_EQ(server.stop(), 0) << server.log().toStdString();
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
        {{"--max-storage", "12X"}, "--max-storage"},
        {{"--max-storage", "1.5G"}, "--max-storage"},
        {{"--max-storage", "99999999999999G"}, "--max-storage"},
        {{"--host", "a b"}, "--host"},
    };
    for (const auto& [arguments, reason] : cases) {
        ChildProcess server(RealServer::program(),
                            QStringList{"--listen", "127.0.0.1:0", "--data-dir", running.dataDir()} +
                                arguments);
        EXPECT_EQ(server.wait(), 1) << reason;
        EXPECT_THAT(server.log().toStdString(), testing::AllOf(HasSubstr(reason), Not(HasSubstr("s3cret"))));
    }
}

TEST(Server, TellsItsVersionAndEnds)
{
    ChildProcess server(RealServer::program(), {"--version"});
    EXPECT_EQ(server.readLine(), "vantoscope-server " + app::config.wersja);
    EXPECT_EQ(server.wait(), 0);
}

} // namespace
