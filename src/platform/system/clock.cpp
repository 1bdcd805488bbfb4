#include "platform/system/system.h"

#include <QElapsedTimer>
#include <QTimer>

namespace platform::system {

namespace {

class SystemClock final : public Clock {
public:
    SystemClock()
    {
        m_sinceStart.start();
        m_frameTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_frameTimer, &QTimer::timeout, [this] { frameDue(); });
        m_frameTimer.start(0);
    }

    qint64 now() const override { return m_sinceStart.elapsed(); }

    void schedule(int milliseconds, std::function<void()> action) override
    {
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &m_frameTimer, std::move(action));
    }

private:
    /// A frame is not a whole number of milliseconds, so each wait is aimed at the next frame's time.
    void frameDue()
    {
        const qint64 time = now();
        m_frame = std::max(m_frame, time * framesPerSecond / 1000) + 1;
        m_frameTimer.start(int(m_frame * 1000 / framesPerSecond - time));
        dispatch(event::tick);
    }

    QElapsedTimer m_sinceStart;
    QTimer m_frameTimer;
    qint64 m_frame = 0;
};

} // namespace

Ptr<Clock> makeClock()
{
    return std::make_shared<SystemClock>();
}

} // namespace platform::system
