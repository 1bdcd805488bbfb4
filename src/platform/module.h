#pragma once

#include <QFunctionPointer>

namespace platform {

/// The named function of one of the program's own modules, shared objects installed beside it that bring in
/// libraries which the start screen does not need. The module is loaded on the first call for it and stays
/// loaded. Null when the module or the function is missing, which is logged.
QFunctionPointer moduleFunction(const char* module, const char* function);

/// What the module's function of that name, which takes nothing, makes for the caller to own. Null when the
/// module or the function is missing.
template <class Made>
Made* madeByModule(const char* module, const char* function)
{
    const auto make = reinterpret_cast<Made* (*)()>(moduleFunction(module, function));
    return make ? make() : nullptr;
}

} // namespace platform
