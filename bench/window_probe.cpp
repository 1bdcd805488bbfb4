// Preloaded into a Qt program, this watches it from the inside without its knowing, so that the shipped
// binary can be measured. It prints "painted" after the first frame. With WINDOW_PROBE set to "start" or
// "idle" it then prints one line of figures and ends the program; set to "grab:FILE", it saves the first
// frame as it is on the screen to that PNG and ends the program.

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

constexpr int settlingTime = 500; // ms
constexpr int idleTime = 5000;    // ms

double peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key && key != "VmHWM:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes;
}

class Probe final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_paints++ == 0)
            QTimer::singleShot(0, this, [this] { firstFrameDone(); });
        return false;
    }

private:
    void firstFrameDone()
    {
        std::puts("painted");
        std::fflush(stdout);
        const QByteArray mode = qgetenv("WINDOW_PROBE");
        if (mode.startsWith("grab:")) {
            QWindow* window = QGuiApplication::topLevelWindows().first();
            window->screen()->grabWindow(window->winId()).save(QString::fromLocal8Bit(mode.mid(5)), "PNG");
            end();
        } else if (mode == "idle") {
            // The Back key leads from the start screen to the walls screen.
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, {});
            QCoreApplication::sendEvent(QGuiApplication::topLevelWindows().first(), &back);
            QTimer::singleShot(settlingTime, this, [this] { watchIdling(); });
        } else {
            QTimer::singleShot(settlingTime, [] { finish(peakKilobytes(), 0); });
        }
    }

    void watchIdling()
    {
        QTimer::singleShot(idleTime, Qt::PreciseTimer, this, [this, paints = m_paints, start = std::clock()] {
            const double busyMilliseconds = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
            finish(100 * busyMilliseconds / idleTime, m_paints - paints);
        });
    }

    static void finish(double first, double second)
    {
        std::printf("%f %f\n", first, second);
        end();
    }

    /// Ends the program as its own exit does: Qt 6's quit first closes the windows, and the program's window
    /// asks whether to quit instead of closing.
    static void end() { QCoreApplication::exit(0); }

    int m_paints = 0;
};

void installProbe()
{
    qApp->installEventFilter(new Probe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
