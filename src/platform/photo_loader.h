#pragma once

#include <QImage>

#include <functional>

namespace platform {

/// Reads a JPEG, PNG, WebP or TIFF file, upright as its EXIF data says. The image is null when the file is
/// unreadable, cut short or larger than 64 megapixels.
QImage readPhoto(const QString& path);

/// Runs readPhoto() in the background and hands the result over on the one thread.
void loadPhoto(const QString& path, std::function<void(const QImage&)> loaded);

} // namespace platform
