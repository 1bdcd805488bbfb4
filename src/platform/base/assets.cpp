/*
 * Reads files from Qt's resource system, which the ":/" prefix selects, and cuts text files into
 * lines.
 */
#include "platform/base/assets.h"

#include <QFile>

namespace platform {

QByteArray readAsset(const QString& path)
{
    QFile file(":/" + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("No embedded asset %s", qPrintable(path));
    return file.readAll();
}

QStringList readAssetLines(const QString& path)
{
    QStringList lines = QString::fromUtf8(readAsset(path)).split('\n');
    for (QString& line : lines)
        line = line.trimmed();
    // Trimming has to come first: it removes carriage returns and the blanks before an indented
    // "#".
    lines.removeIf([](const QString& line) { return line.isEmpty() || line.startsWith('#'); });
    return lines;
}

} // namespace platform
