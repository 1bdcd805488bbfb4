/*
 * Stands in for the platform's services under a test's control: a clock moved by hand, a desktop
 * that answers from preset fields, and cameras that the test plugs in. The clock's time moves in
 * runTimersUntil(), which the frame loop calls so that timers run before the tick they precede.
 * Desktop and cameras pass calls on to another service where the test has set one.
 */
#include "support/doubles.h"

#include "platform/printing.h"

namespace support {

void ManualClock::schedule(int milliseconds, std::function<void()> action)
{
    // Timers due at the same time run in the order they were scheduled, as a multimap puts equal
    // keys last.
    m_timers.emplace(m_now + milliseconds, std::move(action));
}

void ManualClock::advance(qint64 milliseconds)
{
    // Fixed first, because the frames below move m_now.
    const qint64 end = m_now + milliseconds;
    while (nextFrameTime() <= end)
        advanceFrames(1);
    runTimersUntil(end);
}

void ManualClock::advanceFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        runTimersUntil(nextFrameTime());
        ++m_frames;
        dispatch(platform::event::tick);
    }
}

void ManualClock::stall(qint64 milliseconds)
{
    runTimersUntil(m_now + milliseconds);
    // Frames that fell due are counted without a tick, so a later advance() does not make up for
    // them.
    while (nextFrameTime() <= m_now)
        ++m_frames;
}

void ManualClock::runTimersUntil(qint64 time)
{
    while (!m_timers.empty() && m_timers.begin()->first <= time) {
        // Taken out before it runs, so the action can schedule more timers; a new one that is due
        // by the same time still runs in this loop.
        const auto timer = m_timers.extract(m_timers.begin());
        // The action sees its own due time: on a run to 100, a timer due at 30 that schedules 10
        // more gets 40.
        m_now = timer.key();
        timer.mapped()();
    }
    m_now = time;
}

void ScriptedDesktop::chooseFile(const platform::FileFilter& filter, Chosen chosen)
{
    lastFilter = filter;
    if (!fileToChoose.isEmpty())
        chosen(fileToChoose);
}

void ScriptedDesktop::openInBrowser(const QUrl& address, std::function<void()> failed)
{
    opened.append(address);
    if (browser)
        browser->openInBrowser(address, std::move(failed));
    else if (!hasBrowser && failed)
        failed();
}

namespace {

/// A PDF printer, which keeps 10 points free all round.
class FilePrintout final : public platform::Printout {
public:
    FilePrintout(const QString& path, bool taken) : m_path(path), m_taken(taken) {}

    QPageLayout pageLayout() const override
    {
        return {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)};
    }

    void deliver(const QByteArray& pdf, std::function<void(bool taken)> taken) override
    {
        taken(platform::saveWhole(m_path, pdf) && m_taken);
    }

private:
    QString m_path;
    bool m_taken;
};

} // namespace

std::unique_ptr<platform::Printout> ScriptedDesktop::choosePrinter(const QString& jobName)
{
    jobNames.append(jobName);
    if (printDialog)
        return printDialog->choosePrinter(jobName);
    return printToFile.isEmpty() ? nullptr
                                 : std::make_unique<FilePrintout>(printToFile, printSystemTakesJobs);
}

std::vector<platform::CameraInfo> FakeCameras::list()
{
    if (system)
        return system->list();
    std::vector<platform::CameraInfo> infos;
    if (codeMissing)
        return infos;
    for (const auto& camera : m_cameras)
        infos.push_back(camera->info);
    return infos;
}

platform::Ptr<platform::Camera> FakeCameras::open(const QString& name)
{
    if (system)
        return system->open(name);
    if (codeMissing)
        return nullptr;
    for (const auto& camera : m_cameras) {
        if (name.isEmpty() || camera->info.name == name)
            return camera;
    }
    return nullptr;
}

platform::Ptr<FakeCamera> FakeCameras::plugIn(const platform::CameraInfo& info)
{
    // The list and the caller share the camera, so a test can send frames through the one that
    // open() gave out.
    m_cameras.push_back(std::make_shared<FakeCamera>());
    m_cameras.back()->info = info;
    return m_cameras.back();
}

} // namespace support
