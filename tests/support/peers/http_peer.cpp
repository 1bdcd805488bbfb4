/*
 * Each connection's bytes stay in its socket until read() finds a whole request there; it is then
 * recorded, shown to the arrived callback, answered with the bytes of m_answer, and the connection
 * closed. All this hangs on socket signals, so the thread's event loop must turn.
 */
#include "support/peers/http_peer.h"

#include <stdexcept>

namespace support {

QMap<QString, QString> HttpPeer::Request::form() const
{
    QMap<QString, QString> fields;
    // Splitting and the plus signs come before percent-decoding, so encoded ones survive:
    // "a=1+2%2B3" gives "1 2+3".
    for (const QByteArray& pair : QByteArray(body).replace('+', ' ').split('&')) {
        // A pair without exactly one "=" is dropped, and a repeated name keeps its last value.
        if (const QByteArrayList sides = pair.split('='); sides.size() == 2)
            fields[QByteArray::fromPercentEncoding(sides[0])] = QByteArray::fromPercentEncoding(sides[1]);
    }
    return fields;
}

HttpPeer::HttpPeer(quint16 port)
{
    answer({});
    if (!m_server.listen(QHostAddress::LocalHost, port))
        throw std::runtime_error("Cannot listen on loopback");
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(*socket); });
    });
}

QString HttpPeer::baseAddress() const
{
    return QString("http://127.0.0.1:%1/base/").arg(m_server.serverPort());
}

void HttpPeer::answer(const QByteArray& body, int status)
{
    answerRaw("HTTP/1.1 " + QByteArray::number(status) + " Canned\r\nConnection: close\r\nContent-Length: " +
              QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

/// Leaves the bytes in the socket until the request is whole.
void HttpPeer::read(QTcpSocket& socket)
{
    const QByteArray bytes = socket.peek(socket.bytesAvailable());
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    QByteArrayList lines = bytes.first(headEnd).split('\n');
    const QByteArrayList words = lines.takeFirst().split(' ');
    Request request{.method = words.value(0), .target = words.value(1), .body = bytes.sliced(headEnd + 4)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    // Without a Content-Length this compares with 0, so the request is whole at the end of its
    // head.
    if (request.body.size() < request.headers.value("content-length").toLongLong())
        return;

    socket.skip(bytes.size());
    requests.append(request);
    // The callback may still call answer() to choose the reply to this very request.
    if (arrived)
        arrived(request);
    socket.write(m_answer);
    socket.disconnectFromHost();
}

} // namespace support
