#include "server/http_server.h"

#include "server/log.h"
#include "server/request_body.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <boost/beast/http/field.hpp>
#include <utility>

namespace server {

namespace {

namespace http = boost::beast::http;

constexpr int defaultHttpPort = 80;
constexpr qsizetype maxShownHost = 100;

/// The path that a target names, its escapes undone by the rule of the fields, where a plus sign is itself.
std::string pathOf(std::string_view target)
{
    const std::string_view path = target.substr(0, target.find('?'));
    return percentDecoded(QByteArrayView(path.data(), qsizetype(path.size())), false).toStdString();
}

/// What follows the question mark, as sent.
QByteArray queryOf(std::string_view target)
{
    const size_t mark = target.find('?');
    if (mark == target.npos)
        return {};
    return QByteArray(target.data() + mark + 1, qsizetype(target.size() - mark - 1));
}

QString textOf(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

/// A socket of the first of the host's addresses at which it can listen, or -1 with errno set.
int listenerAt(const std::string& host, int port)
{
    addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        errno = EADDRNOTAVAIL;
        return -1;
    }
    int listener = -1;
    for (const addrinfo* each = found; each && listener < 0; each = each->ai_next) {
        listener = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        if (listener < 0)
            continue;
        // Without it a restart would wait for the last connections' time to pass. The port is not shared.
        const int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(listener, each->ai_addr, each->ai_addrlen) < 0) {
            const int error = errno;
            ::close(std::exchange(listener, -1));
            errno = error;
        }
    }
    freeaddrinfo(found);
    return listener;
}

} // namespace

HttpServer::HttpServer(const QString& host, int port, const QString& basePath, const Scripts& scripts,
                       const QStringList& otherNames, int handedListener, const Limits& limits)
{
    m_base.setScheme("http");
    m_base.setHost(host);
    m_base.setPort(port);
    m_base.setPath(basePath);
    for (const auto& [path, script] : scripts)
        m_scripts[basePath.toStdString() + path] = script;

    int listener = handedListener;
    if (listener >= 0)
        adopt(listener);
    else
        listener = bind();
    nameOwnNames(otherNames);
    if (listen(listener, SOMAXCONN) < 0) {
        ::close(listener);
        throw std::runtime_error("cannot accept connections");
    }
    m_transport = std::make_unique<Transport>(listener, static_cast<const Responder&>(*this), limits);
}

HttpServer::~HttpServer() = default;

int HttpServer::bind()
{
    errno = 0;
    const int listener = listenerAt(m_base.host().toStdString(), m_base.port());
    if (listener < 0) {
        const std::string reason = errno == EADDRINUSE ? "the port is already in use"
                                   : errno == EACCES   ? "permission denied"
                                                       : "that is no address of this machine";
        throw std::runtime_error("cannot listen on " + m_base.authority().toStdString() + ": " + reason);
    }
    adopt(listener);
    return listener;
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

std::optional<Answer> HttpServer::misdirection(const Head& head) const
{
    const std::string path = pathOf(head.target());
    // An empty field counts as one: a second one names the host as well, whichever a reader would take.
    const size_t hosts = head.count(http::field::host);
    if (hosts > 1)
        return refusal(head.target(), BadRequest, "the request names more than one host");
    const QString named = textOf(head[http::field::host]).toLower();
    if (named.isEmpty())
        return refusal(head.target(), BadRequest, "the request names no host");
    if (m_ownNames.contains(named))
        return {};
    // The name goes into the log only as printable ASCII, for the operator who may mean to add it.
    QString shown = named.left(maxShownHost);
    std::ranges::replace_if(
        shown, [](QChar c) { return c < u' ' || c > u'~'; }, u'?');
    log(QString("%1: the host \"%2\" is none of this server's names").arg(int(Misdirected)).arg(shown));
    return error(path, Misdirected, "the request names a host that is not this server");
}

std::optional<Answer> HttpServer::screen(const Head& head) const
{
    if (auto misdirected = misdirection(head))
        return misdirected;
    const std::string path = pathOf(head.target());
    const bool reads = head.method() == http::verb::get || head.method() == http::verb::head;
    if (reads && path == m_base.path().toStdString())
        return Answer{"Vantoscope server\n"};
    if (!m_scripts.contains(path))
        return refusal(head.target(), NotFound, "there is no such address");
    if (!reads && head.method() != http::verb::post)
        return refusal(head.target(), MethodNotAllowed, "only GET and POST are taken");
    // A form whose boundary could not be found in time linear in the body is refused before it is read.
    if (const std::string_view type = head[http::field::content_type]; !reads && isMultipart(type)) {
        try {
            boundaryOf(type);
        } catch (const Refusal& refused) {
            return refusal(head.target(), refused.status, refused.what());
        }
    }
    return {};
}

Answer HttpServer::answer(const Head& head, const QByteArray& body) const
{
    const std::string path = pathOf(head.target());
    try {
        Request request{.isPost = head.method() == http::verb::post};
        if (request.isPost) {
            request.body = body;
            const std::string_view type = head[http::field::content_type];
            if (isMultipart(type))
                request.parts = formParts(std::exchange(request.body, {}), type);
            checkOrigin(head);
        }
        request.query = Fields(queryOf(head.target()));
        return m_scripts.at(path)->answer(request);
    } catch (const Refusal& refusal) {
        return this->refusal(head.target(), refusal.status, refusal.what());
    } catch (const std::exception& failure) {
        log(failure.what());
        return refusal(head.target(), InternalError, "the server has failed");
    }
}

bool HttpServer::waitsOnAnotherServer(const Head& head) const
{
    const auto script = m_scripts.find(pathOf(head.target()));
    return script != m_scripts.end() && script->second->waitsOnAnotherServer();
}

/// Browsers name the page behind every POST; the application names none. The Host header is checked
/// first, so a page that points a name of its own at this machine is already turned away.
void HttpServer::checkOrigin(const Head& head) const
{
    if (head.count(http::field::origin) == 0)
        return;
    if (textOf(head[http::field::origin]) != m_base.toString(QUrl::RemovePath))
        throw Refusal(Forbidden, "posts from web pages of another origin are not taken");
}

Answer HttpServer::refusal(std::string_view target, int status, const QByteArray& reason) const
{
    const std::string path = pathOf(target);
    if (m_scripts.contains(path))
        log(QString("%1 %2: %3").arg(status).arg(QString::fromStdString(path), reason));
    return error(path, status, reason);
}

Answer HttpServer::error(const std::string& path, int status, const QByteArray& reason) const
{
    const auto script = m_scripts.find(path);
    if (script == m_scripts.end())
        return {.body = reason + '\n', .status = status};
    return {.body = script->second->errorText(status, reason), .status = status};
}

} // namespace server
