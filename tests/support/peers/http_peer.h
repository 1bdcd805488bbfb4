#pragma once

#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace support {

/// An HTTP server on a free loopback port that records requests and gives a canned answer, however wrong.
/// It lives on the test's thread, so it works while the test awaits something.
class HttpPeer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                    ///< Path and query, as sent.
        QMap<QByteArray, QByteArray> headers; ///< Names in lower case.
        QByteArray body;

        /// The body as a server reads a URL-encoded form.
        QMap<QString, QString> form() const;
    };

    /// On a free port unless one is given.
    explicit HttpPeer(quint16 port = 0);

    /// "http://127.0.0.1:<port>/base/"
    QString baseAddress() const;
    /// A base address at which the connection is refused.
    static QString deadAddress() { return "http://127.0.0.1:1/base/"; }

    /// Sets the answer to all requests from now on. At first it is an empty one with status 200.
    void answer(const QByteArray& body, int status = 200);
    /// Likewise, with exactly these bytes, after which the connection is closed.
    void answerRaw(const QByteArray& bytes) { m_answer = bytes; }

    /// Takes no more connections; those that it has are answered.
    void stopListening() { m_server.close(); }

    QList<Request> requests;
    /// Called with each request, once it is whole, before it is answered.
    std::function<void(const Request&)> arrived;

private:
    void read(QTcpSocket& socket);

    QByteArray m_answer;
    QTcpServer m_server;
};

} // namespace support
