#pragma once

#include "platform/listeners.h"

#include <QByteArray>
#include <QMap>
#include <QUrl>

#include <functional>

/// POST requests. They run in the background, have no time-out and answer on the one thread, never from
/// inside the call. Wrap a handler with Object::guarded() where its owner may go first.
///
/// A request to loopback goes only to a socket of root's (the one that the system holds for the server) or of
/// this user's (a server that the user started): a port above 1024 belongs to whoever binds it first, and any
/// account could hold it while the server is down. So the connection is made first, and not a byte goes on it
/// before the kernel has named the owner of the socket at its other end; a request whose connection ends
/// before its answer fails, and is never sent again on another. Where nothing listens, the request fails as
/// one that found no server would. A request to another machine goes as it always has.
namespace platform::http {

struct Answer {
    int status = 0;
    QByteArray body;

    bool successful() const { return status >= 200 && status < 300; }
};

/// Why nothing was sent to an address of this machine.
enum class Refusal {
    Stranger,  ///< Another account's program holds the address.
    Unchecked, ///< The kernel would not tell whose program holds it.
};

/// Each is optional. Exactly one of the first three is called, and then all are let go.
struct Handlers {
    /// The server has answered in full, with whatever status.
    std::function<void(const Answer&)> completed;
    std::function<void()> failed;
    /// Nothing was sent, for that reason. Without it, `failed` is called.
    std::function<void(Refusal)> refused;
    /// The total is -1 when the server has not announced it.
    std::function<void(qint64 received, qint64 total)> progressed;
};

using Fields = QMap<QString, QString>;

/// "name=value&…" with everything escaped, the plus sign included, which QUrlQuery would leave to be
/// read as a blank.
QByteArray encodeForm(const Fields& fields);

/// False when the last request could not be sent for want of the program's own code for requests, which has
/// been logged; a request then fails as one that found no server would, and the next one tries again.
bool usable();

void post(const QUrl& address, const QByteArray& contentType, const QByteArray& body, Handlers handlers);
void postForm(const QUrl& address, const Fields& fields, Handlers handlers);
/// Sends a file as the multipart field "file". A file that cannot be read is a failure.
void upload(const QUrl& address, const QString& path, Handlers handlers);

/// listenerAt() off the window's thread, answered on it after the call, and counted among the requests
/// under way until then.
void askListener(const QUrl& address, std::function<void(Listener)> answered);

/// The requests whose handlers have not all been let go yet.
int underWay();

/// Called on the window's thread right before each connection to loopback is made, so that a test can
/// change who listens at that moment. None by default.
void setBeforeConnecting(std::function<void()> hook);

} // namespace platform::http
