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

} // namespace platform
