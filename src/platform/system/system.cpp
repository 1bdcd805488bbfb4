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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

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

constexpr auto options = R"(
Options:
  -h, --help     Displays help on the options.
  -v, --version  Displays version information.
)";

/// The exit code of a command line that the program answers without starting, or none.
std::optional<int> answer(const Program& program, int argumentCount, char** arguments)
{
    const auto isHelp = [](std::string_view argument) { return argument == "-h" || argument == "--help"; };
    const auto isVersion = [](std::string_view argument) {
        return argument == "-v" || argument == "--version";
    };
    for (int index = 1; index < argumentCount; ++index) {
        if (!isHelp(arguments[index]) && !isVersion(arguments[index])) {
            std::fprintf(stderr, "%s: unknown option '%s'; see --help\n", program.name, arguments[index]);
            return EXIT_FAILURE;
        }
    }
    if (argumentCount < 2)
        return std::nullopt;
    if (isHelp(arguments[1]))
        std::printf("Usage: %s [--help | --version]\n%s\n%s", program.name, program.summary, options);
    else
        std::printf("%s %s\n", program.name, program.version);
    return EXIT_SUCCESS;
}

/// Qt aborts a program whose display it cannot open, leaving a core, after several lines of its own. So while
/// the application is set up, Qt's messages are held back: a fatal one ends the program with one line that
/// says what was tried, and the others are passed on once the setup is done.
class HeldMessages {
public:
    explicit HeldMessages(const char* program) : m_passedOn(qInstallMessageHandler(hold))
    {
        s_program = program;
    }

    ~HeldMessages()
    {
        qInstallMessageHandler(m_passedOn);
        for (const Held& message : s_held) {
            const QMessageLogContext context(message.file, message.line, message.function, message.category);
            m_passedOn(message.type, context, message.text);
        }
        s_held.clear();
    }

    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

private:
    struct Held {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s: %s\n", s_program, qPrintable(whatWasTried()));
            std::_Exit(EXIT_FAILURE);
        }
        s_held.push_back({type, context.file, context.line, context.function, context.category, text});
    }

    static QString whatWasTried()
    {
        QStringList named;
        for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
            if (qEnvironmentVariableIsSet(variable))
                named += QString("%1=%2").arg(variable, qEnvironmentVariable(variable));
        }
        return named.isEmpty() ? "no display to open: DISPLAY is not set"
                               : "cannot open the display, with " + named.join(", ");
    }

    QtMessageHandler m_passedOn;
    static inline const char* s_program = nullptr;
    static inline std::vector<Held> s_held;
};

} // namespace

int run(const Program& program, int argumentCount, char** arguments, const std::function<void()>& start)
{
    if (const auto exitCode = answer(program, argumentCount, arguments))
        return *exitCode;

    // Qt is shown no command line: the program's own options are all answered above.
    QByteArray name(program.name);
    int qtArgumentCount = 1;
    char* qtArguments[] = {name.data(), nullptr};
    std::optional<HeldMessages> held(std::in_place, program.name);
    // Qt opens the display as the application is made.
    const QApplication application(qtArgumentCount, qtArguments);
    held.reset();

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
