#include "platform/http.h"

#include "platform/module.h"
#include "platform/modules/network.h"

#include <QTimer>

namespace platform::http {

namespace {

/// Qt Network, with Kerberos and the proxy libraries behind it, comes in with the network module at the first
/// request, not with the program. Null when the module cannot be loaded, which the next request tries again.
/// What it makes lives as long as the program: its requests may still end as the program does.
struct NetworkModule {
    modules::Network* made = nullptr;
    bool tried = false;
};

NetworkModule& module()
{
    static NetworkModule module;
    return module;
}

modules::Network* network()
{
    NetworkModule& loaded = module();
    if (!loaded.made) {
        loaded.tried = true;
        loaded.made =
            madeByModule<modules::Network>(moduleFolder(), modules::networkModule, modules::makeNetwork);
    }
    return loaded.made;
}

/// A request that cannot be sent fails as one that found no server would: after the call.
void failLater(Handlers& handlers)
{
    if (handlers.failed)
        QTimer::singleShot(0, std::move(handlers.failed));
}

} // namespace

bool usable()
{
    return module().tried ? module().made != nullptr : network() != nullptr;
}

QByteArray encodeForm(const Fields& fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : fields.asKeyValueRange())
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

void post(const QUrl& address, const QByteArray& contentType, const QByteArray& body, Handlers handlers)
{
    if (modules::Network* const loaded = network())
        loaded->post(address, contentType, body, std::move(handlers));
    else
        failLater(handlers);
}

void postForm(const QUrl& address, const Fields& fields, Handlers handlers)
{
    post(address, "application/x-www-form-urlencoded", encodeForm(fields), std::move(handlers));
}

void upload(const QUrl& address, const QString& path, Handlers handlers)
{
    if (modules::Network* const loaded = network())
        loaded->upload(address, path, std::move(handlers));
    else
        failLater(handlers);
}

} // namespace platform::http
