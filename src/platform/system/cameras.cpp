#include "platform/modules/cameras.h"

#include "platform/module.h"
#include "platform/system/system.h"

namespace platform::system {

namespace {

/// A camera of the module.
class LoadedCamera final : public Camera {
public:
    explicit LoadedCamera(std::unique_ptr<modules::CameraDevice> device) : m_device(std::move(device)) {}

    void setMode(QSize size, double framesPerSecond) override { m_device->setMode(size, framesPerSecond); }
    QSize frameSize() const override { return m_device->frameSize(); }
    void start(std::function<void(const QImage&)> frameArrived) override
    {
        m_device->start(std::move(frameArrived));
    }
    void stop() override { m_device->stop(); }

private:
    std::unique_ptr<modules::CameraDevice> m_device;
};

/// The cameras of the cameras' module, which brings Qt Multimedia and its libraries in with it: it is
/// loaded when the cameras are first asked for, not with the program.
class SystemCameras final : public Cameras {
public:
    std::vector<CameraInfo> list() override
    {
        modules::CameraDevices* devices = loaded();
        return devices ? devices->list() : std::vector<CameraInfo>();
    }

    Ptr<Camera> open(const QString& name) override
    {
        modules::CameraDevices* devices = loaded();
        auto device = devices ? devices->open(name) : nullptr;
        return device ? std::make_shared<LoadedCamera>(std::move(device)) : nullptr;
    }

    bool usable() override { return loaded(); }

private:
    modules::CameraDevices* loaded()
    {
        if (!m_loaded) {
            m_loaded = true;
            m_devices.reset(
                madeByModule<modules::CameraDevices>(modules::camerasModule, modules::makeCameraDevices));
        }
        return m_devices.get();
    }

    bool m_loaded = false;
    std::unique_ptr<modules::CameraDevices> m_devices;
};

} // namespace

Ptr<Cameras> makeCameras()
{
    return std::make_shared<SystemCameras>();
}

} // namespace platform::system
