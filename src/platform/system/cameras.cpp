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
/// loaded when the cameras are first listed, not with the program, and at each listing until it loads.
class SystemCameras final : public Cameras {
public:
    explicit SystemCameras(QString moduleFolder) : m_moduleFolder(std::move(moduleFolder)) {}

    /// Tries the module again, which may have been reinstalled since it failed.
    std::vector<CameraInfo> list() override
    {
        modules::CameraDevices* devices = loaded(Again::Yes);
        return devices ? devices->list() : std::vector<CameraInfo>();
    }

    Ptr<Camera> open(const QString& name) override
    {
        modules::CameraDevices* devices = loaded(Again::No);
        auto device = devices ? devices->open(name) : nullptr;
        return device ? std::make_shared<LoadedCamera>(std::move(device)) : nullptr;
    }

    /// Whether the module loaded at the last try.
    bool usable() override { return loaded(Again::No); }

private:
    enum class Again { No, Yes };

    /// The module as it loaded at the first try, or at this one when it failed before and this tries again.
    modules::CameraDevices* loaded(Again again)
    {
        if (!m_devices && (!m_tried || again == Again::Yes)) {
            m_tried = true;
            m_devices.reset(madeByModule<modules::CameraDevices>(m_moduleFolder, modules::camerasModule,
                                                                 modules::makeCameraDevices));
        }
        return m_devices.get();
    }

    const QString m_moduleFolder;
    bool m_tried = false;
    std::unique_ptr<modules::CameraDevices> m_devices;
};

} // namespace

Ptr<Cameras> makeCameras(const QString& moduleFolder)
{
    return std::make_shared<SystemCameras>(moduleFolder);
}

} // namespace platform::system
