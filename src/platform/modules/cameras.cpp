#include "platform/modules/cameras.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace platform::modules {

namespace {

class SystemCamera final : public CameraDevice {
public:
    explicit SystemCamera(const QCameraDevice& device) : m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                         [this](const QVideoFrame& frame) { handOver(frame); });
    }

    void setMode(QSize size, double framesPerSecond) override
    {
        const auto formats = m_camera.cameraDevice().videoFormats();
        const auto distance = [&](const QCameraFormat& format) {
            const QSize off = format.resolution() - size;
            return std::pair(std::abs(off.width()) + std::abs(off.height()),
                             std::abs(format.maxFrameRate() - framesPerSecond));
        };
        m_captureSize = size;
        if (!formats.isEmpty()) {
            m_camera.setCameraFormat(*std::ranges::min_element(formats, {}, distance));
            m_captureSize = m_camera.cameraFormat().resolution();
        }
    }

    QSize frameSize() const override { return m_captureSize.transposed(); }

    void start(std::function<void(const QImage&)> frameArrived) override
    {
        m_frameArrived = std::move(frameArrived);
        m_camera.start();
    }

    void stop() override
    {
        m_camera.stop();
        m_frameArrived = nullptr;
    }

private:
    /// Qt turns the image upright, so a quarter turn back lays it on its side.
    void handOver(const QVideoFrame& frame) const
    {
        if (const auto frameArrived = m_frameArrived; frameArrived && frame.isValid())
            frameArrived(frame.toImage().transformed(QTransform().rotate(-90)));
    }

    QCamera m_camera;
    QVideoSink m_sink;
    QMediaCaptureSession m_session;
    QSize m_captureSize{640, 480};
    std::function<void(const QImage&)> m_frameArrived;
};

CameraInfo::Position positionOf(const QCameraDevice& device)
{
    switch (device.position()) {
    case QCameraDevice::BackFace:
        return CameraInfo::Position::Back;
    case QCameraDevice::FrontFace:
        return CameraInfo::Position::Front;
    default:
        return CameraInfo::Position::Unknown;
    }
}

class SystemCameras final : public CameraDevices {
public:
    std::vector<CameraInfo> list() override
    {
        std::vector<CameraInfo> cameras;
        for (const auto& device : QMediaDevices::videoInputs())
            cameras.push_back({QString::fromUtf8(device.id()), positionOf(device)});
        return cameras;
    }

    std::unique_ptr<CameraDevice> open(const QString& name) override
    {
        QCameraDevice chosen = QMediaDevices::defaultVideoInput();
        for (const auto& device : QMediaDevices::videoInputs()) {
            if (QString::fromUtf8(device.id()) == name)
                chosen = device;
        }
        return chosen.isNull() ? nullptr : std::make_unique<SystemCamera>(chosen);
    }
};

} // namespace

} // namespace platform::modules

extern "C" Q_DECL_EXPORT platform::modules::CameraDevices* vantoscope_make_camera_devices()
{
    return new platform::modules::SystemCameras;
}
