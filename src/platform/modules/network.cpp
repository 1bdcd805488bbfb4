#include "platform/modules/network.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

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

class SystemNetwork final : public Network {
public:
    void post(const QUrl& address, const QByteArray& contentType, const QByteArray& body,
              Handlers handlers) override
    {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        follow(m_manager->post(request, body), std::move(handlers));
    }

    void upload(const QUrl& address, const QString& path, Handlers handlers) override
    {
        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        auto file = std::make_unique<QFile>(path);
        if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
            if (handlers.failed)
                QTimer::singleShot(0, std::move(handlers.failed));
            return;
        }
        QHttpPart part;
        part.setRawHeader("Content-Disposition", R"(form-data; name="file"; filename=")" +
                                                     QUrl::toPercentEncoding(QFileInfo(path).fileName()) +
                                                     '"');
        part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        part.setBodyDevice(file.get());
        file.release()->setParent(form.get());
        form->append(part);

        QNetworkReply* reply = m_manager->post(QNetworkRequest(address), form.get());
        form.release()->setParent(reply);
        follow(reply, std::move(handlers));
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
