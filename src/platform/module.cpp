#include "platform/module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace platform {

QFunctionPointer moduleFunction(const char* module, const char* function)
{
    // By path, so that a module of another installation is never taken.
    QLibrary library(QCoreApplication::applicationDirPath() + "/" MODULE_FOLDER "/lib" + module + ".so");
    const QFunctionPointer found = library.resolve(function);
    if (!found)
        qWarning("The program's module %s cannot be used: %s", module, qPrintable(library.errorString()));
    return found;
}

} // namespace platform
