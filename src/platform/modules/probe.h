#pragma once

/// The program that loads a module in a process of its own before the calculator loads it: a module damaged
/// in a way that its headers do not show may crash the loader, and then takes only that process with it.
/// It lies beside the modules, takes the module's path and the name of its function, and tells by its exit
/// how the loading went.
namespace platform::modules {

/// The module loaded and has the function.
constexpr int probeLoaded = 0;
/// The loader refused the module or found no such function; the loader's words, if any, are on the standard
/// output.
constexpr int probeRefused = 3;

} // namespace platform::modules
