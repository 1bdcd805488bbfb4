#include "support/core/fresh_state.h"

#include <QApplication>

/// Fontconfig keeps its caches to the end of the process. The print system's library loses a few strings and
/// options of the cache that it builds for a printer's PPD, whenever Qt's printer marks the printer's
/// options; as the library has no frame pointers, the stack of such an option ends in cupsAddOption.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:_ppdCacheCreateWithPPD\nleak:cupsAddOption";
}

/// GCC 12's leak checker can misjudge where a loaded plugin keeps its thread-local data, and crash on it.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    const QApplication application(argc, argv);
    return support::runTests(argc, argv);
}
