#include "server/http_server.h"

#include "server/front.h"
#include "server/log.h"

#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace server {

namespace {

using Handling = httplib::Server::HandlerResponse;

constexpr int defaultHttpPort = 80;
constexpr qsizetype maxShownHost = 100;
constexpr int requestTimeout = 408;
constexpr auto lateReason = "the request took too long to arrive";
/// Set on a request that did not come whole in time; what the client sent under this name is dropped.
constexpr auto lateMark = "Vantoscope-Late";
const httplib::Headers everyAnswersHeaders{{"X-Content-Type-Options", "nosniff"},
                                           {"Cache-Control", "no-store"}};

/// What a connection whose head has not come whole in time is told, with the library's headers in its order.
std::string lateHeadAnswer()
{
    const std::string body = std::string(lateReason) + '\n';
    std::string answer = "HTTP/1.1 408 Request Timeout\r\n";
    httplib::Headers headers = everyAnswersHeaders;
    headers.emplace("Connection", "close");
    headers.emplace("Content-Length", std::to_string(body.size()));
    headers.emplace("Content-Type", "text/plain; charset=utf-8");
    for (const auto& [name, value] : headers)
        answer.append(name).append(": ").append(value).append("\r\n");
    return answer + "\r\n" + body;
}

/// A request that the front has gathered, which the library reads from memory, writing its answer there.
class GatheredStream : public httplib::Stream {
public:
    GatheredStream(const Front::Request& request, std::string& answer)
        : m_rest(request.bytes), m_answer(answer), m_continued(request.continued), m_socket(request.socket)
    {
    }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, size_t size) override
    {
        size = std::min(size, m_rest.size());
        std::copy_n(m_rest.data(), size, bytes);
        m_rest.remove_prefix(size);
        return ssize_t(size);
    }

    ssize_t write(const char* bytes, size_t size) override
    {
        // The front has told the client to go on already.
        if (std::exchange(m_continued, false) && std::string_view(bytes, size).starts_with("HTTP/1.1 100 "))
            return ssize_t(size);
        m_answer.append(bytes, size);
        return ssize_t(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(getsockname, ip, port);
    }
    socket_t socket() const override { return m_socket; }

private:
    void addressOf(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        char host[NI_MAXHOST] = "";
        char service[NI_MAXSERV] = "0";
        if (name(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                        sizeof service, NI_NUMERICHOST | NI_NUMERICSERV);
        ip = host;
        port = std::atoi(service);
    }

    std::string_view m_rest;
    std::string& m_answer;
    bool m_continued;
    int m_socket;
};

/// The library's default shares the port, so that a second server would start and take half the requests.
void claimPortAlone(socket_t socket)
{
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

/// Left to itself the library would repeat a file for every range asked for, and compress large answers
/// very slowly. It has no switch for either, but the request it passes as const is its own variable.
void answerWholeAndPlain(const httplib::Request& request)
{
    auto& own = const_cast<httplib::Request&>(request);
    own.ranges.clear();
    own.headers.erase("Accept-Encoding");
}

/// The library's own reading refuses forms above 8 KB, and its limit misses chunked and compressed bodies.
void readBody(const httplib::Request& source, const httplib::ContentReader& reader, Request& request)
{
    size_t size = 0;
    std::map<std::string, QByteArray> parts;
    QByteArray* target = &request.body;
    const auto receive = [&](const char* bytes, size_t count) {
        target->append(bytes, qsizetype(count));
        return (size += count) <= largestBody;
    };
    const auto beginPart = [&](const httplib::MultipartFormData& part) {
        target = &(parts[part.name] = {});
        return (size += part.name.size()) <= largestBody;
    };

    const bool whole = source.is_multipart_form_data() ? reader(beginPart, receive) : reader(receive);
    if (size > largestBody ||
        QByteArray::fromStdString(source.get_header_value("Content-Length")).toULongLong() > largestBody)
        throw Refusal(TooLarge, "the body is above 16 MiB");
    if (!whole)
        throw Refusal(BadRequest, "the body is damaged or cut off");
    if (source.is_multipart_form_data())
        request.parts.emplace();
    for (const auto& [name, value] : parts)
        request.parts->set(QByteArray::fromStdString(name), value);
}

void send(const Answer& answer, httplib::Response& response)
{
    response.status = answer.status;
    response.set_content(answer.body.constData(), answer.body.size(), answer.contentType.toStdString());
    if (!answer.disposition.isEmpty())
        response.set_header("Content-Disposition", answer.disposition.toStdString());
}

} // namespace

/// The library, which here only reads requests and writes answers: the front has the connections.
class HttpServer::Library : public httplib::Server {
public:
    socket_t listener() const { return svr_sock_; }
    void setListener(socket_t socket) { svr_sock_ = socket; }

    std::string answer(const Front::Request& request)
    {
        std::string answer;
        GatheredStream stream(request, answer);
        bool closed = false;
        // One request to a connection: the unread body of a refused request would pass for the next one.
        process_request(stream, true, closed, [&](httplib::Request& parsed) {
            parsed.headers.erase(lateMark);
            if (request.late)
                parsed.set_header(lateMark, "");
        });
        return answer;
    }
};

HttpServer::HttpServer(const QString& host, int port, const QString& basePath, const Scripts& scripts,
                       const QStringList& otherNames, int handedListener)
    : m_http(std::make_unique<Library>())
{
    m_base.setScheme("http");
    m_base.setHost(host);
    m_base.setPort(port);
    m_base.setPath(basePath);
    for (const auto& [path, script] : scripts)
        m_scripts[basePath.toStdString() + path] = script;

    m_http->set_socket_options(claimPortAlone);
    m_http->set_payload_max_length(largestBody);
    m_http->set_default_headers(everyAnswersHeaders);
    route();
    if (handedListener >= 0)
        adopt(handedListener);
    else
        bind();
    nameOwnNames(otherNames);

    const int listener = m_http->listener();
    // The library's queue of five would turn clients away while the front is busy.
    if (fcntl(listener, F_SETFL, fcntl(listener, F_GETFL) | O_NONBLOCK) < 0 ||
        listen(listener, SOMAXCONN) < 0)
        throw std::runtime_error("cannot accept connections");
    m_front = std::make_unique<Front>(
        listener, [this](const Front::Request& request) { return m_http->answer(request); },
        std::unique_ptr<httplib::TaskQueue>(m_http->new_task_queue()), lateHeadAnswer());
}

HttpServer::~HttpServer()
{
    m_front.reset();
    ::close(m_http->listener());
}

void HttpServer::route()
{
    using httplib::Request, httplib::Response;
    m_http->set_pre_routing_handler([this](const Request& request, Response& response) {
        return screen(request, response) ? Handling::Handled : Handling::Unhandled;
    });
    m_http->Get(".*",
                [this](const Request& request, Response& response) { serve(request, response, nullptr); });
    m_http->Post(".*", [this](const Request& request, Response& response,
                              const httplib::ContentReader& body) { serve(request, response, &body); });
    // What the library turns away by itself has no body yet.
    m_http->set_error_handler(httplib::Server::Handler([this](const Request& request, Response& response) {
        answerWholeAndPlain(request);
        if (response.body.empty())
            refuse(request, response, response.status, "the request is malformed");
    }));
}

void HttpServer::bind()
{
    const std::string host = m_base.host().toStdString();
    errno = 0;
    int port = m_base.port();
    if (port == 0)
        port = m_http->bind_to_any_port(host);
    else if (!m_http->bind_to_port(host, port))
        port = -1;
    if (port < 0) {
        const std::string reason = errno == EADDRINUSE ? "the port is already in use"
                                   : errno == EACCES   ? "permission denied"
                                                       : "that is no address of this machine";
        throw std::runtime_error("cannot listen on " + m_base.authority().toStdString() + ": " + reason);
    }
    m_base.setPort(port);
}

void HttpServer::adopt(int listener)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST];
    char port[NI_MAXSERV];
    if (getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) < 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        throw std::runtime_error("the socket handed to the server has no address");
    m_http->setListener(listener);
    m_base.setHost(QString::fromLatin1(host));
    m_base.setPort(QByteArray(port).toInt());
}

void HttpServer::nameOwnNames(const QStringList& otherNames)
{
    const QString host = m_base.host().toLower();
    const QString port = QString::number(m_base.port());
    QStringList hosts{m_base.authority().section(':', 0, -2).toLower()};
    if (host == "::1" || host.startsWith("127.") || host == "localhost")
        hosts << "localhost";
    for (const QString& each : std::as_const(hosts)) {
        m_ownNames << each + ':' + port;
        // Browsers leave out the scheme's own port.
        if (m_base.port() == defaultHttpPort)
            m_ownNames << each;
    }
    for (const QString& name : otherNames)
        m_ownNames << name.toLower();
}

bool HttpServer::isMisdirected(const httplib::Request& request, httplib::Response& response) const
{
    if (!request.has_header("Host")) {
        refuse(request, response, BadRequest, "the request names no host");
        return true;
    }
    if (request.get_header_value_count("Host") > 1) {
        refuse(request, response, BadRequest, "the request names more than one host");
        return true;
    }
    const QString named = QString::fromStdString(request.get_header_value("Host")).toLower();
    if (m_ownNames.contains(named))
        return false;
    // The name goes into the log only as printable ASCII, for the operator who may mean to add it.
    QString shown = named.left(maxShownHost);
    std::ranges::replace_if(
        shown, [](QChar c) { return c < u' ' || c > u'~'; }, u'?');
    log(QString("%1: the host \"%2\" is none of this server's names").arg(int(Misdirected)).arg(shown));
    sendError(request, response, Misdirected, "the request names a host that is not this server");
    return true;
}

bool HttpServer::screen(const httplib::Request& request, httplib::Response& response) const
{
    answerWholeAndPlain(request);
    // A late request may have lost its Host header with the rest of its head.
    if (request.has_header(lateMark)) {
        refuse(request, response, requestTimeout, lateReason);
        return true;
    }
    if (isMisdirected(request, response))
        return true;
    const bool reads = request.method == "GET" || request.method == "HEAD";
    if (reads && request.path == m_base.path().toStdString())
        send({"Vantoscope server\n"}, response);
    else if (!m_scripts.contains(request.path))
        refuse(request, response, NotFound, "there is no such address");
    else if (!reads && request.method != "POST")
        refuse(request, response, MethodNotAllowed, "only GET and POST are taken");
    else
        return false;
    return true;
}

void HttpServer::serve(const httplib::Request& source, httplib::Response& response,
                       const httplib::ContentReader* body) const
{
    try {
        Request request{.isPost = body != nullptr};
        if (body) {
            // Read first: a client that is still sending would not see the refusal.
            readBody(source, *body, request);
            checkOrigin(source);
        }
        // As sent, for the decoding of every form; the library's own differs from it.
        if (const size_t query = source.target.find('?'); query != std::string::npos)
            request.query = Fields(QByteArray::fromStdString(source.target.substr(query + 1)));
        send(m_scripts.at(source.path)->answer(request), response);
    } catch (const Refusal& refusal) {
        refuse(source, response, refusal.status, refusal.what());
    } catch (const std::exception& failure) {
        log(failure.what());
        refuse(source, response, InternalError, "the server has failed");
    }
}

/// Browsers name the page behind every POST; the application names none. The Host header is checked
/// first, so a page that points a name of its own at this machine is already turned away.
void HttpServer::checkOrigin(const httplib::Request& request) const
{
    if (!request.has_header("Origin"))
        return;
    const QString origin = QString::fromStdString(request.get_header_value("Origin"));
    if (origin != m_base.toString(QUrl::RemovePath))
        throw Refusal(Forbidden, "posts from web pages of another origin are not taken");
}

void HttpServer::refuse(const httplib::Request& request, httplib::Response& response, int status,
                        const QByteArray& reason) const
{
    if (m_scripts.contains(request.path))
        log(QString("%1 %2: %3").arg(status).arg(QString::fromStdString(request.path), reason));
    sendError(request, response, status, reason);
}

void HttpServer::sendError(const httplib::Request& request, httplib::Response& response, int status,
                           const QByteArray& reason) const
{
    const auto script = m_scripts.find(request.path);
    if (script == m_scripts.end())
        return send({.body = reason + '\n', .status = status}, response);
    send({.body = script->second->errorText(status, reason), .status = status}, response);
}

} // namespace server
