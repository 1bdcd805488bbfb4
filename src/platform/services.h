#pragma once

#include "platform/base/events.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

class QPageLayout;

namespace platform {

class Cameras;

/// Time. It sends `tick` once a frame.
class Clock : public Dispatcher {
public:
    static constexpr int framesPerSecond = 60;

    /// Milliseconds since the program started.
    virtual qint64 now() const = 0;
    virtual void schedule(int milliseconds, std::function<void()> action) = 0;
};

/// Small named key-value stores that outlast the run.
class Stores : public Object {
public:
    /// A missing or damaged store is an empty one.
    virtual QVariantMap read(const QString& name) = 0;
    /// Replaces the store as a whole, or leaves it as it was.
    virtual void write(const QString& name, const QVariantMap& values) = 0;
};

/// The printer or the file that the user chose, which takes the finished document as a whole.
class Printout {
public:
    virtual ~Printout() = default;

    /// The paper and its margins, within which the pages are drawn.
    virtual QPageLayout pageLayout() const = 0;
    /// Hands the document over as a PDF and calls `taken` with true only once the print system has taken all
    /// of it, or the file holds all of it; after a failure, a file that was there before is as it was. The
    /// answer may come before the call returns or later, and may destroy the printout. Destroying it before
    /// the answer gives the job up: nothing is called, and what the print system got of it is cancelled.
    virtual void deliver(const QByteArray& pdf, std::function<void(bool taken)> taken) = 0;
};

struct FileFilter {
    QString description;
    QString patterns; ///< Separated by semicolons: "*.jpg;*.png".
};

/// What takes the user's system, or a person at it.
class Desktop : public Object {
public:
    using Chosen = std::function<void(const QString& path)>;

    /// A failure is ignored.
    void openInBrowser(const QUrl& address) { openInBrowser(address, {}); }
    /// Calls `failed` once it is known that no browser shows the address, which may be after the call.
    virtual void openInBrowser(const QUrl& address, std::function<void()> failed) = 0;
    /// A cancelled choice calls nothing.
    virtual void chooseFile(const FileFilter& filter, Chosen chosen) = 0;
    virtual bool canBrowsePhotos() const = 0;
    /// A cancelled choice calls nothing. The path is for loadPhoto().
    virtual void choosePhoto(Chosen chosen) = 0;
    /// Shows the print dialog for a job of that name, which the print queue shows and a PDF printer names
    /// its file by. Null when the user refuses it.
    virtual std::unique_ptr<Printout> choosePrinter(const QString& jobName) = 0;
    /// Two letters, such as "fr".
    virtual QString languageCode() const = 0;
    virtual void exit() = 0;
};

/// Everything that tests replace with doubles. There is one set at a time, which services() finds.
struct Services {
    Services(Ptr<Clock> clock, Ptr<Stores> stores, Ptr<Desktop> desktop, Ptr<Cameras> cameras);
    Services(const Services&) = delete;
    ~Services();

    const Ptr<Clock> clock;
    const Ptr<Stores> stores;
    const Ptr<Desktop> desktop;
    const Ptr<Cameras> cameras;
};

Services& services();

/// Calls the handler once a frame for as long as the owner lives, on the stage or not.
template <class Owner, class Handler>
void everyFrame(Owner* owner, Handler handler)
{
    services().clock->listen(event::tick, owner, handler);
}

/// Runs the action once after the delay, unless the owner is gone by then.
inline void after(int milliseconds, Object* owner, std::function<void()> action)
{
    services().clock->schedule(milliseconds, owner->guarded(std::move(action)));
}

} // namespace platform
