#include "app/kalkulator/core/server_address.h"

#include "app/config.h"

namespace app {

QUrl serverAddress(const QString& script)
{
    return config.adres_url + script;
}

std::optional<QUrl> addressBelowBase(const QString& answered)
{
    const QUrl reference(answered.trimmed(), QUrl::StrictMode);
    if (!reference.isValid())
        return {};
    const QUrl base(config.adres_url);
    const QUrl address = base.resolved(reference);
    // Decoded, since a browser or a proxy may take "%2e%2e%2f" or a backslash for a way up.
    const QString path = address.path(QUrl::FullyDecoded);
    const bool sameServer = address.scheme() == base.scheme() && address.authority() == base.authority();
    const bool below = path.startsWith(base.path()) && path != base.path();
    if (!sameServer || !below || path.contains('\\') || path.split('/').contains(".."))
        return {};
    return address;
}

} // namespace app
