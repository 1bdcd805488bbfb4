#pragma once

#include "platform/clip.h"

#include <QImage>

namespace platform {

/// One camera. Its frames lie on their side, as a tablet's sensor does: a quarter turn clockwise makes
/// them upright, whichever way the device itself is mounted.
class Camera : public Object {
public:
    /// Takes the mode nearest to that size and, among those, to that rate.
    virtual void setMode(QSize size, double framesPerSecond) = 0;
    /// The size of the frames in the mode that was taken.
    virtual QSize frameSize() const = 0;
    virtual void start(std::function<void(const QImage&)> frameArrived) = 0;
    virtual void stop() = 0;
};

struct CameraInfo {
    enum class Position { Unknown, Front, Back };

    QString name;
    Position position = Position::Unknown;
};

class Cameras : public Object {
public:
    virtual std::vector<CameraInfo> list() = 0;
    /// False when the program cannot work cameras at all, for want of its own code for them, which has been
    /// logged. There are then none.
    virtual bool usable() { return true; }
    /// The default camera for an empty name; null when there is none.
    virtual Ptr<Camera> open(const QString& name) = 0;
};

/// The live picture of a camera, which runs only while this clip is on the stage. The clip is as large
/// as the frames, and sends `resize` when they turn out to have another size than the camera announced.
class Video : public Clip {
public:
    explicit Video(Ptr<Camera> camera);

protected:
    QRectF contentBounds() const override { return {{}, m_size}; }
    void paint(QPainter& painter) const override;
    void stageChanged() override;

private:
    void show(const QImage& frame);

    Ptr<Camera> m_camera;
    QSize m_size;
    QImage m_frame;
};

} // namespace platform
