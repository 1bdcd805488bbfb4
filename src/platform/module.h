#pragma once

#include <QFunctionPointer>
#include <QString>

#include <chrono>

namespace platform {

/// Where the program's own modules lie: shared objects installed beside it that bring in libraries which the
/// start screen does not need.
QString moduleFolder();

/// How long a module's loading may take in the process of its own that tries it first, before the module
/// counts as damaged: far longer than Qt Multimedia and its libraries take from a slow, cold disk, and no
/// longer than the window may stay frozen where a damaged module's initialiser never returns.
constexpr std::chrono::milliseconds moduleTrialLimit = std::chrono::seconds(10);

/// The named function of the module of that name in the folder. A module that loads stays loaded; one that is
/// missing or damaged, or lacks the function, gives null, with its path and the reason logged, and is tried
/// again at the next call, as it may have been reinstalled meanwhile. Only a regular file is opened, and it
/// is loaded first in a process of its own, where damage that its headers do not show may crash the loader,
/// and loaded in the program only when it loaded there with the function.
QFunctionPointer moduleFunction(const QString& folder, const char* module, const char* function,
                                std::chrono::milliseconds trialLimit = moduleTrialLimit);

/// What the module's function of that name, which takes nothing, makes for the caller to own. Null when the
/// module or the function cannot be had.
template <class Made>
Made* madeByModule(const QString& folder, const char* module, const char* function)
{
    const auto make = reinterpret_cast<Made* (*)()>(moduleFunction(folder, module, function));
    return make ? make() : nullptr;
}

} // namespace platform
