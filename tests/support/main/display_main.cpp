#include "support/core/fresh_state.h"

#include <QApplication>

/// Fontconfig keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    const QApplication application(argc, argv);
    return support::runTests(argc, argv);
}
