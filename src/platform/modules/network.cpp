#include "platform/modules/network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

namespace platform::modules {

namespace {

using http::Handlers;

/// Far beyond any answer of our server; it keeps a runaway one from filling the memory.
constexpr qint64 largestAnswer = qint64(128) << 20;

/// Qt reports an error status as an error too, with a code from 200 on; the lower codes are transport.
/// With any other status, such a code means a body that could not be unpacked.
bool arrivedWhole(const QNetworkReply& reply, int status)
{
    return reply.error() == QNetworkReply::NoError ||
           (status >= 400 && reply.error() >= QNetworkReply::ContentAccessDenied);
}

void follow(QNetworkReply* reply, Handlers handlers)
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, progressed = std::move(handlers.progressed)](qint64 received, qint64) {
                         // Qt passes the count as the total once an answer of unknown length is complete.
                         const QVariant total = reply->header(QNetworkRequest::ContentLengthHeader);
                         if (received > largestAnswer)
                             reply->abort();
                         else if (progressed && received > 0)
                             progressed(received, total.isValid() ? total.toLongLong() : -1);
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, handlers = std::move(handlers)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && arrivedWhole(*reply, status)) {
            if (handlers.completed)
                handlers.completed({status, reply->readAll()});
        } else if (handlers.failed) {
            handlers.failed();
        }
    });
}

/// The request line and the fields of a request on a connection of our own. No coding is asked for, so an
/// answer that comes coded all the same is not taken; and it asks for the connection's end after the answer.
QByteArray headOf(const QUrl& address, const QByteArray& contentType, qint64 bodySize)
{
    const QByteArray path = address.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray target = path.isEmpty() ? "/" : path;
    const QByteArray query = address.hasQuery() ? '?' + address.query(QUrl::FullyEncoded).toLatin1() : "";
    const QUrl host =
        address.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return "POST " + target + query + " HTTP/1.1\r\nHost: " + host.authority(QUrl::FullyEncoded).toLatin1() +
           "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(bodySize) +
           "\r\nConnection: close\r\n\r\n";
}

/// One request on a connection that it owns, and its answer, read with Beast's parser. It goes once its
/// handlers have been called.
class OwnRequest final : public QObject {
public:
    OwnRequest(int descriptor, Handlers handlers)
        : QObject(QCoreApplication::instance()), m_handlers(std::move(handlers))
    {
        m_parser.body_limit(largestAnswer);
        m_parser.eager(true);
        if (!m_socket->setSocketDescriptor(descriptor)) {
            ::close(descriptor);
            QTimer::singleShot(0, this, [this] { end(false); });
            return;
        }
        connect(m_socket, &QTcpSocket::readyRead, this, &OwnRequest::read);
        connect(m_socket, &QTcpSocket::disconnected, this, &OwnRequest::closed);
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                closed();
            else
                end(false);
        });
    }

    void send(const QByteArray& bytes) { m_socket->write(bytes); }

private:
    void read()
    {
        if (m_ended)
            return;
        m_unread += m_socket->readAll();
        while (!m_unread.isEmpty() && !m_parser.is_done()) {
            boost::beast::error_code error;
            const size_t used =
                m_parser.put(boost::asio::buffer(m_unread.constData(), size_t(m_unread.size())), error);
            m_unread.remove(0, qsizetype(used));
            if (error == boost::beast::http::error::need_more)
                break;
            if (error) {
                end(false);
                return;
            }
        }
        if (m_parser.is_header_done() && m_handlers.progressed && !m_parser.get().body().empty()) {
            const auto length = m_parser.content_length();
            m_handlers.progressed(qint64(m_parser.get().body().size()), length ? qint64(*length) : -1);
        }
        if (m_parser.is_done())
            end(true);
    }

    void closed()
    {
        read();
        if (m_ended)
            return;
        // An answer that never began is none, which Beast's parser would take for an empty one.
        boost::beast::error_code error;
        if (m_parser.got_some())
            m_parser.put_eof(error);
        end(m_parser.got_some() && !error && m_parser.is_done());
    }

    void end(bool whole)
    {
        if (m_ended)
            return;
        m_ended = true;
        m_socket->disconnect(this);
        m_socket->abort();
        deleteLater();
        const auto& answer = m_parser.get();
        const auto coding = answer[boost::beast::http::field::content_encoding];
        if (whole && (coding.empty() || boost::beast::iequals(coding, "identity"))) {
            if (m_handlers.completed)
                m_handlers.completed({int(answer.result_int()), QByteArray::fromStdString(answer.body())});
        } else if (m_handlers.failed) {
            m_handlers.failed();
        }
        m_handlers = {};
    }

    Handlers m_handlers;
    QTcpSocket* m_socket = new QTcpSocket(this);
    boost::beast::http::response_parser<boost::beast::http::string_body> m_parser;
    QByteArray m_unread;
    bool m_ended = false;
};

class SystemNetwork final : public Network {
public:
    void post(const QUrl& address, const QByteArray& contentType, const QByteArray& body,
              Handlers handlers) override
    {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        follow(m_manager->post(request, body), std::move(handlers));
    }

    void postOn(int socket, const QUrl& address, const QByteArray& contentType, const QByteArray& body,
                Handlers handlers) override
    {
        (new OwnRequest(socket, std::move(handlers)))->send(headOf(address, contentType, body.size()) + body);
    }

private:
    // The application owns it, so that the replies that it owns go before Qt does.
    QNetworkAccessManager* m_manager = new QNetworkAccessManager(QCoreApplication::instance());
};

} // namespace

} // namespace platform::modules

extern "C" Q_DECL_EXPORT platform::modules::Network* vantoscope_make_network()
{
    return new platform::modules::SystemNetwork;
}
