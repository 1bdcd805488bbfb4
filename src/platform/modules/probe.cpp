// Loads a module as the calculator loads it, looks its function up, and ends.

#include "platform/modules/probe.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int count, char** arguments)
{
    if (count != 3) {
        std::fprintf(stderr, "usage: %s MODULE FUNCTION\n", count > 0 ? arguments[0] : "probe");
        return EXIT_FAILURE;
    }
    void* const library = dlopen(arguments[1], RTLD_NOW | RTLD_LOCAL);
    const bool found = library && dlsym(library, arguments[2]);
    if (!found) {
        // Nothing when the function's symbol is there but null.
        if (const char* const why = dlerror())
            std::fputs(why, stdout);
        std::fflush(stdout);
    }
    // No destructor of the module or of its libraries runs: only the loading is tried, and a damaged module's
    // destructors could crash this process after its answer.
    _exit(found ? platform::modules::probeLoaded : platform::modules::probeRefused);
}
