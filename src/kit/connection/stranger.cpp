/*
 * Tells the user about refused requests, and opens a server page only once the platform has
 * answered who listens at its address.
 */
#include "kit/connection/stranger.h"

#include "app/lang.h"
#include "kit/communication/connections.h"
#include "platform/services.h"

namespace kit {

void alertRefused(platform::http::Refusal why)
{
    // A refused request brings no answer that could take the wait notice down.
    komunikat_connection::clear_komunikat();
    alert_connection::set_alert(app::lang.txt[5],
                                app::lang.txt[why == platform::http::Refusal::Stranger ? 135 : 139]);
}

void openServerPage(const QUrl& address, std::function<void()> failed)
{
    // Everything is captured by value, since the callback outlives this call. A refusal raises the
    // alert and does not call `failed`.
    platform::http::askListener(address, [address, desktop = platform::services().desktop,
                                          failed = std::move(failed)](platform::Listener listener) {
        // Where nothing listens, the browser says so, as it always has.
        if (listener == platform::Listener::Stranger)
            alertRefused(platform::http::Refusal::Stranger);
        else if (listener == platform::Listener::Unknown)
            alertRefused(platform::http::Refusal::Unchecked);
        else
            desktop->openInBrowser(address, failed);
    });
}

} // namespace kit
