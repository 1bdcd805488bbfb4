#pragma once

#include "platform/clip.h"

#include <QImage>

class QSvgRenderer;

namespace platform {

/// Vector art from an embedded SVG file, as large as the file's view box. A file is parsed once for all
/// the clips that show it in the same colour.
class Art : public Clip {
public:
    /// The path is below assets/. The colour stands in for the file's "currentColor".
    explicit Art(QString path, QColor color = Qt::black);

    void setColor(QColor color);

protected:
    QRectF contentBounds() const override;
    void paint(QPainter& painter) const override;

private:
    QString m_path;
    QSvgRenderer* m_renderer = nullptr;
};

/// An image, one unit to a pixel and smoothed when scaled. It shares its pixels with the image it was
/// given.
class Bitmap : public Clip {
public:
    explicit Bitmap(QImage image = {});
    /// An opaque bitmap of one colour.
    Bitmap(QSize size, QColor color);

    const QImage& image() const { return m_image; }
    void setImage(QImage image);
    void fill(QColor color);

    /// Draws a snapshot of the clip over the pixels, in the clip's own coordinates shifted by the offset.
    /// The clip's position, scale and rotation play no part.
    void draw(const Clip& clip, QPointF offset = {});

protected:
    QRectF contentBounds() const override { return m_image.rect(); }
    void paint(QPainter& painter) const override;

private:
    QImage m_image;
};

} // namespace platform
