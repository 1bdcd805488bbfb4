#include "platform/pictures.h"

#include "platform/base/assets.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

namespace {

QSvgRenderer* rendererFor(const QString& path, QColor color)
{
    static QHash<QString, QSvgRenderer*> renderers;
    auto*& renderer = renderers[path + color.name()];
    if (!renderer) {
        renderer = new QSvgRenderer(readAsset(path).replace("currentColor", color.name().toLatin1()),
                                    QCoreApplication::instance());
        Q_ASSERT(renderer->isValid());
    }
    return renderer;
}

} // namespace

Art::Art(QString path, QColor color) : m_path(std::move(path))
{
    setColor(color);
}

void Art::setColor(QColor color)
{
    m_renderer = rendererFor(m_path, color);
    contentChanged();
}

QRectF Art::contentBounds() const
{
    return {{}, m_renderer->viewBoxF().size()};
}

void Art::paint(QPainter& painter) const
{
    m_renderer->render(&painter, contentBounds());
}

Bitmap::Bitmap(QImage image)
{
    setImage(std::move(image));
}

Bitmap::Bitmap(QSize size, QColor color) : m_image(size, QImage::Format_RGB32)
{
    fill(color);
}

void Bitmap::setImage(QImage image)
{
    m_image = std::move(image);
    contentChanged();
}

void Bitmap::fill(QColor color)
{
    m_image.fill(color);
    contentChanged();
}

void Bitmap::draw(const Clip& clip, QPointF offset)
{
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    clip.render(painter);
    painter.end();
    contentChanged();
}

void Bitmap::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(), m_image);
}

} // namespace platform
