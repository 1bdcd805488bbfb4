#include "platform/http.h"

#include "platform/listeners.h"
#include "platform/module.h"
#include "platform/modules/network.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>

#include <fcntl.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>

namespace platform::http {

namespace {

/// Qt Network, with Kerberos and the proxy libraries behind it, comes in with the network module at the first
/// request, not with the program. Null when the module cannot be loaded, which the next request tries again.
/// What it makes lives as long as the program: its requests may still end as the program does.
struct NetworkModule {
    modules::Network* made = nullptr;
    bool tried = false;
};

NetworkModule& module()
{
    static NetworkModule module;
    return module;
}

modules::Network* network()
{
    NetworkModule& loaded = module();
    if (!loaded.made) {
        loaded.tried = true;
        loaded.made =
            madeByModule<modules::Network>(moduleFolder(), modules::networkModule, modules::makeNetwork);
    }
    return loaded.made;
}

int& requestsUnderWay()
{
    static int count = 0;
    return count;
}

std::function<void()>& beforeConnecting()
{
    static std::function<void()> hook;
    return hook;
}

/// The handlers, counted among those under way until they are let go. `failed` is always there to hold the
/// count, as all of them are let go together.
Handlers counted(Handlers handlers)
{
    ++requestsUnderWay();
    const std::shared_ptr<void> count(nullptr, [](void*) { --requestsUnderWay(); });
    handlers.failed = [count, failed = std::move(handlers.failed)] {
        if (failed)
            failed();
    };
    return handlers;
}

/// A request that cannot be sent fails as one that found no server would: after the call, with its handlers
/// held until then, as a request on its way holds them.
void failLater(Handlers& handlers)
{
    QTimer::singleShot(0, [handlers = std::move(handlers)] { handlers.failed(); });
}

void refuse(const Handlers& handlers, Refusal why)
{
    if (handlers.refused)
        handlers.refused(why);
    else
        handlers.failed();
}

/// A request to this machine's loopback. It connects, without sending anything, to each address that the
/// server's may be in turn until one takes the connection; then has the kernel name the owner of the socket
/// that accepted it, off the window's thread; and hands the connection with the request to the network
/// module only where that owner is trusted. It goes once the handlers have been handed on or called.
class CheckedRequest final : public QObject {
public:
    CheckedRequest(const QUrl& address, std::vector<sockaddr_storage> targets, const QByteArray& contentType,
                   const QByteArray& body, Handlers handlers)
        : QObject(QCoreApplication::instance()), m_address(address), m_targets(std::move(targets)),
          m_contentType(contentType), m_body(body), m_handlers(std::move(handlers))
    {
        // Started after the call, as every answer comes after it.
        QTimer::singleShot(0, this, [this] { connectNext(); });
    }

    ~CheckedRequest() override
    {
        if (m_socket >= 0)
            close(m_socket);
    }

private:
    void connectNext()
    {
        dropSocket();
        if (m_next == m_targets.size()) {
            nobodyListens();
            return;
        }
        const sockaddr_storage& target = m_targets[m_next++];
        if (const auto& hook = beforeConnecting())
            hook();
        m_socket = socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_socket < 0) {
            connectNext();
            return;
        }
        const socklen_t size = target.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&target), size) == 0) {
            check();
        } else if (errno == EINPROGRESS) {
            m_connecting = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Write);
            connect(m_connecting.get(), &QSocketNotifier::activated, this, [this] { connectionMade(); });
        } else {
            connectNext();
        }
    }

    void connectionMade()
    {
        // A socket stays writable, so the notifier would go on firing until it is gone.
        if (!m_connecting)
            return;
        m_connecting->setEnabled(false);
        m_connecting.release()->deleteLater();
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            check();
        else
            connectNext();
    }

    /// The task holds a socket of its own for the same connection, so that it may outlive this.
    void check()
    {
        const int socket = fcntl(m_socket, F_DUPFD_CLOEXEC, 0);
        if (socket < 0) {
            checked(Peer::Unknown);
            return;
        }
        QThreadPool::globalInstance()->start(
            [socket, application = QCoreApplication::instance(), self = QPointer(this)] {
                const Peer peer = peerOf(socket);
                close(socket);
                QMetaObject::invokeMethod(
                    application,
                    [self, peer] {
                        if (self)
                            self->checked(peer);
                    },
                    Qt::QueuedConnection);
            });
    }

    void checked(Peer peer)
    {
        deleteLater();
        switch (peer) {
        case Peer::Trusted:
            if (modules::Network* const loaded = network()) {
                loaded->postOn(std::exchange(m_socket, -1), m_address, m_contentType, m_body,
                               std::move(m_handlers));
            } else {
                m_handlers.failed();
            }
            break;
        case Peer::Stranger:
            refuse(m_handlers, Refusal::Stranger);
            break;
        case Peer::Unknown:
            refuse(m_handlers, Refusal::Unchecked);
            break;
        case Peer::Gone:
            m_handlers.failed();
            break;
        }
        m_handlers = {};
    }

    void nobodyListens()
    {
        deleteLater();
        // The calculator's package only recommends the server's, so the failure that the user is shown may
        // come from a server that was never installed: the log says what is missing.
        qWarning("Nothing listens at %s, so nothing was sent: the server, which comes with the package "
                 "vantoscope-server, is not installed or not started.",
                 qPrintable(m_address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString()));
        m_handlers.failed();
        m_handlers = {};
    }

    void dropSocket()
    {
        m_connecting.reset();
        if (m_socket >= 0)
            close(std::exchange(m_socket, -1));
    }

    const QUrl m_address;
    const std::vector<sockaddr_storage> m_targets;
    size_t m_next = 0;
    const QByteArray m_contentType;
    const QByteArray m_body;
    Handlers m_handlers;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_connecting;
};

/// The file as the multipart field "file", with the type that its boundary makes. Nothing when the file
/// cannot be read.
std::optional<std::pair<QByteArray, QByteArray>> fileForm(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    constexpr int boundaryBytes = 24;
    QByteArray random(boundaryBytes, '\0');
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QByteArray boundary = "vantoscope-" + random.toBase64(QByteArray::Base64UrlEncoding);
    QByteArray body = "--" + boundary +
                      "\r\nContent-Type: application/octet-stream\r\nContent-Disposition: form-data; "
                      "name=\"file\"; filename=\"" +
                      QUrl::toPercentEncoding(QFileInfo(path).fileName()) + "\"\r\n\r\n";
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    body += content + "\r\n--" + boundary + "--\r\n";
    return std::pair{"multipart/form-data; boundary=" + boundary, body};
}

} // namespace

bool usable()
{
    return module().tried ? module().made != nullptr : network() != nullptr;
}

QByteArray encodeForm(const Fields& fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : fields.asKeyValueRange())
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

void post(const QUrl& address, const QByteArray& contentType, const QByteArray& body, Handlers handlers)
{
    handlers = counted(std::move(handlers));
    if (std::vector<sockaddr_storage> targets = loopbackTargets(address); !targets.empty())
        new CheckedRequest(address, std::move(targets), contentType, body, std::move(handlers));
    else if (modules::Network* const loaded = network())
        loaded->post(address, contentType, body, std::move(handlers));
    else
        failLater(handlers);
}

void postForm(const QUrl& address, const Fields& fields, Handlers handlers)
{
    post(address, "application/x-www-form-urlencoded", encodeForm(fields), std::move(handlers));
}

void upload(const QUrl& address, const QString& path, Handlers handlers)
{
    if (const auto form = fileForm(path)) {
        post(address, form->first, form->second, std::move(handlers));
    } else {
        handlers = counted(std::move(handlers));
        failLater(handlers);
    }
}

void askListener(const QUrl& address, std::function<void(Listener)> answered)
{
    ++requestsUnderWay();
    QThreadPool::globalInstance()->start(
        [address, application = QCoreApplication::instance(), answered = std::move(answered)]() mutable {
            auto handOver = [listener = listenerAt(address), answered = std::move(answered)] {
                --requestsUnderWay();
                answered(listener);
            };
            QMetaObject::invokeMethod(application, std::move(handOver), Qt::QueuedConnection);
        });
}

int underWay()
{
    return requestsUnderWay();
}

void setBeforeConnecting(std::function<void()> hook)
{
    beforeConnecting() = std::move(hook);
}

} // namespace platform::http
