/*
 * Makes small photos in memory, some with Exif data, cut short or altered, and writes them to a
 * temporary file for platform::readPhoto. The red corner shows which way a result was turned, its
 * size whether the sides were swapped. A null image is how the loader refuses a file.
 */
#include "platform/photo_loader.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <gmock/gmock.h>

#include <random>

namespace {

/// 120 × 80, noisy so that it takes some room, with a red block in its top left corner.
QByteArray encoded(const char* format)
{
    QImage image(120, 80, QImage::Format_RGB32);
    std::minstd_rand random;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 32 && y < 32 ? qRgb(255, 0, 0) : qRgb(0, random() % 256, 255));
    }
    QBuffer buffer;
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return buffer.data();
}

// The orientation is appended as a raw byte, so callers pass 6 and not '6'.
QByteArray exifTurnedBy(char orientation)
{
    return QByteArray::fromHex("4d4d002a 00000008 0001 0112 0003 00000001 00") + orientation +
           QByteArray(6, '\0');
}

// Copies the bytes as they lie in memory, so a caller that needs big-endian converts the number
// first.
template <class Number>
QByteArray bytesOf(Number number)
{
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

QByteArray jpegWith(const QByteArray& exif)
{
    const QByteArray content = QByteArray("Exif\0\0", 6) + exif;
    // Offset 2 is just behind the JPEG's start marker. The length counts its own two bytes: 26
    // bytes of Exif data and the 6 before them make 32, so 34 is written.
    return encoded("jpeg").insert(2,
                                  "\xFF\xE1" + bytesOf(qToBigEndian<quint16>(content.size() + 2)) + content);
}

QImage read(const QByteArray& bytes)
{
    QTemporaryFile file(QDir::tempPath() + "/XXXXXX.jpg"); // The name says nothing about the format.
    file.open();
    file.write(bytes);
    // Closed first, so that all the bytes are written out when the loader opens the file by name.
    file.close();
    return platform::readPhoto(file.fileName());
}

bool isRed(const QImage& image, QPoint pixel)
{
    return image.valid(pixel) && image.pixelColor(pixel).red() > 200;
}

} // namespace

TEST(PhotoLoader, ReadsTheUsualFormatsWholeOrNotAtAll)
{
    for (const char* format : {"jpeg", "png", "webp", "tiff"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = encoded(format);
        const QImage image = read(bytes);
        EXPECT_EQ(image.size(), QSize(120, 80));
        EXPECT_TRUE(isRed(image, {8, 8}));
        for (const int percent : {1, 50, 95})
            EXPECT_TRUE(read(bytes.left(bytes.size() * percent / 100)).isNull()) << percent;
    }
}

TEST(PhotoLoader, TurnsAPhotoUprightAsItsExifDataSays)
{
    // The red point (8, 8) goes to (120 - 8, 80 - 8) by a half turn and to (80 - 8, 8) by a
    // quarter turn clockwise.
    const struct {
        char orientation;
        QSize size;
        QPoint red;
    } cases[] = {
        {1, {120, 80}, {8, 8}}, {3, {120, 80}, {112, 72}}, {6, {80, 120}, {72, 8}}, {8, {80, 120}, {8, 112}}};
    for (const auto& [orientation, size, red] : cases) {
        const QImage image = read(jpegWith(exifTurnedBy(orientation)));
        EXPECT_EQ(image.size(), size) << int(orientation);
        EXPECT_TRUE(isRed(image, red)) << int(orientation);
    }
}

TEST(PhotoLoader, IsNotMisledByAThumbnailOrByWhatFollowsAJpeg)
{
    const QByteArray withThumbnail = jpegWith(exifTurnedBy(1) + encoded("jpeg"));
    EXPECT_FALSE(read(withThumbnail + "a film clip, as some phones append").isNull());
    // The cut takes the photo's own end, while the thumbnail's end marker is still there to be
    // mistaken for it.
    EXPECT_TRUE(read(withThumbnail.chopped(500)).isNull());
}

TEST(PhotoLoader, RefusesWhatIsNoPhotoOrTooLarge)
{
    QByteArray huge = encoded("jpeg");
    huge.replace(huge.indexOf("\xFF\xC0") + 5, 4, QByteArray::fromHex("2710 2710")); // 10000 × 10000

    EXPECT_TRUE(read(huge).isNull());
    EXPECT_TRUE(read({}).isNull());
    EXPECT_TRUE(read("Dear customer,").isNull());
    EXPECT_TRUE(read("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>").isNull());
    EXPECT_TRUE(platform::readPhoto(QDir::tempPath()).isNull());
    EXPECT_TRUE(platform::readPhoto("no such file").isNull());
}
