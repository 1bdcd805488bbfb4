#pragma once

#include <QByteArray>
#include <QStringList>

namespace platform {

/// The content of an embedded file, named by its path below assets/. Asking for a file that was not
/// embedded is a mistake in the program and ends it.
QByteArray readAsset(const QString& path);

/// The lines of an embedded UTF-8 text, trimmed, without the empty ones and the comments that start with "#".
QStringList readAssetLines(const QString& path);

} // namespace platform
