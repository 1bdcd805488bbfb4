#include "server/http_server.h"

#include "server/log.h"

#include <httplib.h>

#include <algorithm>

namespace server {

namespace {

using Handling = httplib::Server::HandlerResponse;

constexpr size_t largestBody = size_t(16) << 20;
constexpr int defaultHttpPort = 80;
constexpr qsizetype maxShownHost = 100;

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

HttpServer::HttpServer(const QString& host, int port, const QString& basePath, const Scripts& scripts,
                       const QStringList& otherNames)
    : m_http(std::make_unique<httplib::Server>())
{
    m_base.setScheme("http");
    m_base.setHost(host);
    m_base.setPort(port);
    m_base.setPath(basePath);
    for (const auto& [path, script] : scripts)
        m_scripts[basePath.toStdString() + path] = script;

    m_http->set_socket_options(claimPortAlone);
    m_http->set_payload_max_length(largestBody);
    // On a connection that stayed open, the unread body of a refused request would pass for the next one.
    m_http->set_keep_alive_max_count(1);
    m_http->set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
    route();
    bind();
    nameOwnNames(otherNames);

    // The library ignores a stop that comes before it runs.
    m_listening = std::async(std::launch::async, [this] { return m_http->listen_after_bind(); });
    while (!m_http->is_running()) {
        if (m_listening.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
            throw std::runtime_error("cannot accept connections");
    }
}

HttpServer::~HttpServer()
{
    m_http->stop();
    m_listening.wait();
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
        for (const auto& [name, value] : source.params)
            request.query.set(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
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
