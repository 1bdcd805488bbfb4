#include "platform/system/system.h"

#include "platform/module.h"
#include "platform/stage.h"
#include "platform/system/print_queue.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform::system {

namespace {

/// How long a print given up as the program ends has for its cancel to reach the print system.
constexpr std::chrono::milliseconds cancelsWithin(2000);

/// The signals by which the system or a user asks a program to end. The program ends as its own exit does,
/// so that whatever the print system made of a print on its way is cancelled, and then dies of the signal.
constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

/// Written by the signal handler, which may do little else, and read on the window's thread.
int signalPipe[2] = {-1, -1};

void signalled(int number)
{
    const auto byte = char(number);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

/// Has the program end at any of the ending signals; the signal that came, or 0, is left in `received`.
std::unique_ptr<QSocketNotifier> endAtSignals(int& received)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("The program cannot follow signals to end: %s", std::strerror(errno));
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [&received] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) == 1)
            received = byte;
        QApplication::exit(128 + received);
    });
    struct sigaction action = {};
    action.sa_handler = signalled;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int number : endingSignals)
        sigaction(number, &action, nullptr);
    return notifier;
}

} // namespace

int run(const char* programName, const std::function<void()>& start)
{
    // The program has no command line, so Qt is shown none either.
    QByteArray name(programName);
    int argumentCount = 1;
    char* arguments[] = {name.data(), nullptr};
    const QApplication application(argumentCount, arguments);
    int received = 0;
    const auto signalWatch = endAtSignals(received);

    int code = 0;
    {
        const Services services(
            makeClock(), makeStores(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
            makeDesktop(), makeCameras(moduleFolder()));
        const auto stage = std::make_shared<Stage>();
        start();
        code = QApplication::exec();
    }
    // The stage has gone, and with it every print: what a print system made of one is being cancelled.
    letJobsEnd(cancelsWithin);
    if (received) {
        std::signal(received, SIG_DFL);
        std::raise(received);
    }
    return code;
}

} // namespace platform::system
