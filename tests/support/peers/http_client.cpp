/*
 * Makes HTTP requests that block the caller until the answer is in, while Qt's events go on being
 * handled. get(), postForm() and upload() shape a request, and send() carries it out and gathers
 * status, body and headers.
 */
#include "support/peers/http_client.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace support::client {

Reply send(const QByteArray& method, const QUrl& address, const QByteArray& body, const Headers& headers)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(60'000);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Set after the default content type, so that one among the headers replaces it, as upload()
    // needs.
    for (const auto& [name, value] : headers.asKeyValueRange())
        request.setRawHeader(name, value);

    QNetworkAccessManager network;
    QNetworkReply* answer =
        method == "POST" ? network.post(request, body) : network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(answer, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();

    // Failures finish the loop too; without an HTTP answer the status is 0.
    Reply reply{answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), answer->readAll()};
    for (const auto& [name, value] : answer->rawHeaderPairs())
        reply.headers[name] = value;
    return reply;
}

Reply get(const QUrl& address)
{
    return send("GET", address, {});
}

Reply postForm(const QUrl& address, const Fields& fields, const Headers& headers)
{
    QByteArrayList pairs;
    // Blanks are left alone at first and then become "+", while a real plus is already encoded:
    // "a+b c" gives "a%2Bb+c".
    for (const auto& [name, value] : fields.asKeyValueRange())
        pairs.append(name.toUtf8() + '=' + QUrl::toPercentEncoding(value, " ").replace(' ', '+'));
    return send("POST", address, pairs.join('&'), headers);
}

Reply upload(const QUrl& address, const QByteArray& content, const QByteArray& field)
{
    // The body's separators are the header's boundary, "edge", after two dashes; both must change
    // together.
    return send("POST", address,
                "--edge\r\nContent-Disposition: form-data; name=\"" + field +
                    "\"; filename=\"../a\"\r\n\r\n" + content + "\r\n--edge--\r\n",
                {{"Content-Type", "multipart/form-data; boundary=edge"}});
}

} // namespace support::client
