#pragma once

#include <QFunctionPointer>
#include <QString>

namespace platform {

/// Where the program's own modules lie: shared objects installed beside it that bring in libraries which the
/// start screen does not need.
QString moduleFolder();

/// The named function of the module of that name in the folder. A module that loads stays loaded; one that is
/// missing or damaged, or lacks the function, gives null, with its path and the reason logged, and is tried
/// again at the next call, as it may have been reinstalled meanwhile.
QFunctionPointer moduleFunction(const QString& folder, const char* module, const char* function);

/// What the module's function of that name, which takes nothing, makes for the caller to own. Null when the
/// module or the function cannot be had.
template <class Made>
Made* madeByModule(const QString& folder, const char* module, const char* function)
{
    const auto make = reinterpret_cast<Made* (*)()>(moduleFunction(folder, module, function));
    return make ? make() : nullptr;
}

} // namespace platform
