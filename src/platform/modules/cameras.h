#pragma once

#include "platform/camera.h"

#include <memory>

/// What the camera module offers the program: Qt Multimedia's cameras, behind types that need nothing of the
/// program's own code, so that the module links none of it.
namespace platform::modules {

/// One camera, as platform::Camera describes it.
class CameraDevice {
public:
    virtual ~CameraDevice() = default;

    virtual void setMode(QSize size, double framesPerSecond) = 0;
    virtual QSize frameSize() const = 0;
    virtual void start(std::function<void(const QImage&)> frameArrived) = 0;
    virtual void stop() = 0;
};

class CameraDevices {
public:
    virtual ~CameraDevices() = default;

    virtual std::vector<CameraInfo> list() = 0;
    /// The default camera for an empty name; null when there is none.
    virtual std::unique_ptr<CameraDevice> open(const QString& name) = 0;
};

/// The module, and its one function, which takes nothing and makes the cameras for the program to own.
constexpr char camerasModule[] = "vantoscope_cameras";
constexpr char makeCameraDevices[] = "vantoscope_make_camera_devices";

} // namespace platform::modules
