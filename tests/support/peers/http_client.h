#pragma once

#include <QMap>
#include <QUrl>

/// Requests as a browser or any other client would make them. Each waits for its answer.
namespace support::client {

using Headers = QMap<QByteArray, QByteArray>;
using Fields = QMap<QString, QString>;

struct Reply {
    int status = 0; ///< 0 when no answer came.
    QByteArray body;
    Headers headers;
};

Reply send(const QByteArray& method, const QUrl& address, const QByteArray& body,
           const Headers& headers = {});
Reply get(const QUrl& address);
Reply postForm(const QUrl& address, const Fields& fields, const Headers& headers = {});
Reply upload(const QUrl& address, const QByteArray& content, const QByteArray& field = "file");

} // namespace support::client
