/*
 * Collects log lines by swapping in a message handler while an action runs.
 */
#include "support/core/log_lines.h"

#include <QtGlobal>

#include <utility>

namespace support {

QString logLinesOf(const std::function<void()>& action)
{
    // Static, because the handler is a plain function pointer and cannot capture.
    static QString lines;
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { lines += line + '\n'; });
    action();
    qInstallMessageHandler(previous);
    return std::exchange(lines, {});
}

} // namespace support
