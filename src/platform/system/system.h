#pragma once

#include "platform/services.h"

/// The services as the real system provides them.
namespace platform::system {

Ptr<Clock> makeClock();
/// One JSON file to a store, in that folder.
Ptr<Stores> makeStores(const QString& folder);
Ptr<Desktop> makeDesktop();
/// The cameras of the cameras' module in that folder, loaded when they are first asked for.
Ptr<Cameras> makeCameras(const QString& moduleFolder);

/// What a program says of itself on its command line.
struct Program {
    const char* name;
    const char* version;
    const char* summary; ///< What --help says above the options.
};

/// Answers --help and --version. Otherwise sets up Qt, the services and the stage, lets the program fill the
/// stage and open it, and runs until the window is closed or the program asks to exit. Returns the exit code:
/// 1, after one line on the standard error, for any other argument and where no display can be opened.
int run(const Program& program, int argumentCount, char** arguments, const std::function<void()>& start);

} // namespace platform::system
