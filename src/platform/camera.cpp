/*
 * Ties a camera to the clip's time on the stage: entering starts it, leaving stops it and lets go
 * of the last frame, and until a frame arrives the clip is black.
 */
#include "platform/camera.h"

#include <QPainter>

namespace platform {

Video::Video(Ptr<Camera> camera) : m_camera(std::move(camera)), m_size(m_camera->frameSize())
{
    contentChanged();
}

void Video::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_frame.isNull())
        painter.fillRect(contentBounds(), Qt::black);
    else
        painter.drawImage(QPointF(), m_frame);
}

void Video::stageChanged()
{
    if (onStage()) {
        m_camera->start(guarded([this](const QImage& frame) { show(frame); }));
    } else {
        m_camera->stop();
        m_frame = {};
    }
}

void Video::show(const QImage& frame)
{
    // A frame delivered after the clip left the stage would bring back the picture just released.
    if (frame.isNull() || !onStage())
        return;
    m_frame = frame;
    // The new size must be stored before contentChanged(), which measures the clip by it, and
    // listeners are told last, when both are up to date.
    const bool resized = std::exchange(m_size, frame.size()) != frame.size();
    contentChanged();
    if (resized)
        dispatch(event::resize);
}

} // namespace platform
