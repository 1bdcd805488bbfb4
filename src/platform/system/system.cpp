#include "platform/system/system.h"

#include "platform/stage.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace platform::system {

namespace {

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

    const Services services(makeClock(),
                            makeStores(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
                            makeDesktop(), makeCameras());
    const auto stage = std::make_shared<Stage>();
    start();
    return QApplication::exec();
}

} // namespace platform::system
