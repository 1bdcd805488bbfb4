#pragma once

#include <QUrl>

#include <optional>

namespace app {

/// The address of a script, such as "pdf.php?method=inline", below the server's base address.
QUrl serverAddress(const QString& script);

/// An address that a server's answer has named, taken relative to the base address. Nothing unless it
/// lies below the base: another host, another scheme, a way up by "..", the base itself, an error page.
std::optional<QUrl> addressBelowBase(const QString& answered);

} // namespace app
