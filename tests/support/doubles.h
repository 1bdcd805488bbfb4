#pragma once

#include "platform/camera.h"
#include "platform/services.h"

#include <map>

namespace support {

/// Time that passes only when a test says so.
class ManualClock final : public platform::Clock {
public:
    qint64 now() const override { return m_now; }
    void schedule(int milliseconds, std::function<void()> action) override;

    /// Runs the timers and the frames that fall due, in their order.
    void advance(qint64 milliseconds);
    void advanceFrames(int count);
    /// Lets time pass without frames, as on a machine that cannot keep up.
    void stall(qint64 milliseconds);

private:
    qint64 nextFrameTime() const { return (m_frames + 1) * 1000 / framesPerSecond; }
    void runTimersUntil(qint64 time);

    qint64 m_now = 0;
    qint64 m_frames = 0;
    std::multimap<qint64, std::function<void()>> m_timers;
};

class MemoryStores final : public platform::Stores {
public:
    QVariantMap read(const QString& name) override { return content.value(name); }
    void write(const QString& name, const QVariantMap& values) override { content[name] = values; }

    QMap<QString, QVariantMap> content;
};

/// A user and a system that do what the test has set up, and a record of what they were asked.
class ScriptedDesktop final : public platform::Desktop {
public:
    void openInBrowser(const QUrl& address, std::function<void()> failed) override;
    void chooseFile(const platform::FileFilter& filter, Chosen chosen) override;
    bool canBrowsePhotos() const override { return hasPhotoLibrary; }
    void choosePhoto(Chosen chosen) override { chooseFile({}, std::move(chosen)); }
    std::unique_ptr<platform::Printout> choosePrinter(const QString& jobName) override;
    QString languageCode() const override { return language; }
    void exit() override { exited = true; }

    QString language = "en";
    bool hasPhotoLibrary = true;
    QString fileToChoose;             ///< Empty cancels the chooser.
    QString printToFile;              ///< A PDF file; empty refuses the print dialog.
    bool printSystemTakesJobs = true; ///< When false, the file is written and the job refused all the same.
    bool hasBrowser = true;           ///< When false, an address is asked for and not shown.
    /// When set, its print dialog is shown in place of the above: the real one, for instance.
    platform::Ptr<platform::Desktop> printDialog;
    /// When set, it opens the addresses, which are recorded all the same.
    platform::Ptr<platform::Desktop> browser;

    QList<QUrl> opened;
    QStringList jobNames;
    platform::FileFilter lastFilter;
    bool exited = false;
};

/// A camera whose frames the test sends.
class FakeCamera final : public platform::Camera {
public:
    void setMode(QSize size, double) override { askedSize = size; }
    QSize frameSize() const override { return size; }
    void start(std::function<void(const QImage&)> frameArrived) override { send = std::move(frameArrived); }
    void stop() override { send = nullptr; }
    bool running() const { return bool(send); }

    platform::CameraInfo info;
    QSize size{1136, 640};
    QSize askedSize;
    std::function<void(const QImage&)> send;
};

/// The first camera is the default one.
class FakeCameras final : public platform::Cameras {
public:
    std::vector<platform::CameraInfo> list() override;
    platform::Ptr<platform::Camera> open(const QString& name) override;
    bool usable() override { return system ? system->usable() : !codeMissing; }
    platform::Ptr<FakeCamera> plugIn(const platform::CameraInfo& info);

    /// As if the program's code for cameras could not be loaded: there are then none to open.
    bool codeMissing = false;
    /// When set, its cameras are shown in place of the above: the real ones, for instance.
    platform::Ptr<platform::Cameras> system;

private:
    std::vector<platform::Ptr<FakeCamera>> m_cameras;
};

} // namespace support
