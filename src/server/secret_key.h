#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace server {

/// The server's own secret, made once at the path and read from it at every start after. It is written
/// whole under a passing name and then linked into place, so that no start ever finds half a key, and two
/// that start together end with one. Throws std::runtime_error when it cannot be made or read, or when
/// others than its owner may read it, and when it is missing though `filedUnderIt` says that something was
/// filed under it: a new key would leave that out of reach for good.
QByteArray secretKey(const QString& path, const std::function<bool()>& filedUnderIt);

} // namespace server
