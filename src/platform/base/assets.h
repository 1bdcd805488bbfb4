#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/// The content of an embedded file, named by its path below assets/. Asking for a file that was not
/// embedded is a mistake in the program and ends it.
QByteArray readAsset(const QString& path);

} // namespace platform
