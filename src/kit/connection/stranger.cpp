#include "kit/connection/stranger.h"

#include "app/lang.h"
#include "kit/communication/connections.h"
#include "platform/listeners.h"
#include "platform/services.h"

namespace kit {

void alertStranger()
{
    komunikat_connection::clear_komunikat();
    alert_connection::set_alert(app::lang.txt[5], app::lang.txt[135]);
}

void openServerPage(const QUrl& address, std::function<void()> failed)
{
    // Where nothing listens, the browser says so, as it always has.
    if (platform::listenerAt(address) == platform::Listener::Stranger)
        alertStranger();
    else
        platform::services().desktop->openInBrowser(address, std::move(failed));
}

} // namespace kit
