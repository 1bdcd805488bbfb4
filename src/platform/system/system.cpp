#include "platform/system/system.h"

#include "platform/module.h"
#include "platform/stage.h"

#include <QApplication>
#include <QStandardPaths>

namespace platform::system {

int run(const char* programName, const std::function<void()>& start)
{
    // The program has no command line, so Qt is shown none either.
    QByteArray name(programName);
    int argumentCount = 1;
    char* arguments[] = {name.data(), nullptr};
    const QApplication application(argumentCount, arguments);

    const Services services(makeClock(),
                            makeStores(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
                            makeDesktop(), makeCameras(moduleFolder()));
    const auto stage = std::make_shared<Stage>();
    start();
    return QApplication::exec();
}

} // namespace platform::system
