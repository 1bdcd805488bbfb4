#include "platform/http.h"

#include "platform/listeners.h"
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

/// A request that cannot be sent fails as one that found no server would: after the call, with its handlers
/// held until then, as a request on its way holds them.
void failLater(Handlers& handlers)
{
    QTimer::singleShot(0, [handlers = std::move(handlers)] {
        if (handlers.failed)
            handlers.failed();
    });
}

/// Tells whether the request may go, and answers it after the call where it may not. The kernel's tables are
/// read here, right before Qt connects, and never for the start screen.
bool mayGo(const QUrl& address, Handlers& handlers)
{
    switch (listenerAt(address)) {
    case Listener::Nobody:
        // The calculator's package only recommends the server's, so the failure that the user is shown may
        // come from a server that was never installed: the log says what is missing.
        qWarning("Nothing listens at %s, so nothing was sent: the server, which comes with the package "
                 "vantoscope-server, is not installed or not started.",
                 qPrintable(address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString()));
        failLater(handlers);
        return false;
    case Listener::Stranger:
        if (handlers.refused)
            handlers.failed = std::move(handlers.refused);
        failLater(handlers);
        return false;
    case Listener::Trusted:
    case Listener::Remote:
        break;
    }
    return true;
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
    if (!mayGo(address, handlers))
        return;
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
    if (!mayGo(address, handlers))
        return;
    if (modules::Network* const loaded = network())
        loaded->upload(address, path, std::move(handlers));
    else
        failLater(handlers);
}

} // namespace platform::http
