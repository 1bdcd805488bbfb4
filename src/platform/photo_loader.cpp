#include "platform/photo_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QtEndian>

namespace platform {

namespace {

constexpr qint64 mostPixels = qint64(64) << 20;
constexpr int allocationLimitMiB = 512; // as many pixels at 16 bits to a channel

/// Qt fills the missing end of a JPEG with grey and calls that success, so we look for the end marker
/// ourselves: behind the headers, since a thumbnail inside them has one of its own.
bool isWholeJpeg(QFile& file)
{
    constexpr uchar marker = 0xFF;
    constexpr uchar startOfScan = 0xDA;
    const qint64 size = file.size();
    const uchar* bytes = file.map(0, size);
    if (!bytes)
        return false;

    qint64 position = 2;
    while (position + 4 <= size && !(bytes[position] == marker && bytes[position + 1] == startOfScan)) {
        const bool padding = bytes[position] != marker || bytes[position + 1] == marker;
        position += padding ? 1 : 2 + qFromBigEndian<quint16>(bytes + position + 2);
    }
    return QByteArrayView(bytes, size).indexOf("\xFF\xD9", position) >= 0;
}

} // namespace

QImage readPhoto(const QString& path)
{
    // Not BMP or GIF: Qt takes half of such a file for a whole one.
    static const QByteArrayList photoFormats{"jpeg", "png", "webp", "tiff"};

    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = QImageReader::imageFormat(&file);
    if (!photoFormats.contains(format) || (format == "jpeg" && !isWholeJpeg(file)))
        return {};

    QImageReader::setAllocationLimit(allocationLimitMiB);
    QImageReader reader(&file, format);
    reader.setAutoTransform(true);
    if (qint64(reader.size().width()) * reader.size().height() > mostPixels)
        return {};

    QImage image = reader.read();
    // The two formats that are painted without a conversion.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

void loadPhoto(const QString& path, std::function<void(const QImage&)> loaded)
{
    auto* application = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([application, path, loaded = std::move(loaded)]() mutable {
        auto handOver = [image = readPhoto(path), loaded = std::move(loaded)] { loaded(image); };
        QMetaObject::invokeMethod(application, std::move(handOver), Qt::QueuedConnection);
    });
}

} // namespace platform
