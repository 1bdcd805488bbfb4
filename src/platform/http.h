#pragma once

#include <QByteArray>
#include <QMap>
#include <QUrl>

#include <functional>

/// POST requests. They run in the background, have no time-out and answer on the one thread, never from
/// inside the call. Wrap a handler with Object::guarded() where its owner may go first.
///
/// A request to loopback goes only to a listening socket of root's (the one that the system holds for the
/// server) or of this user's (a server that the user started): a port above 1024 belongs to whoever binds it
/// first, and any account could hold it while the server is down. Where nothing listens, the request fails
/// at once, as one that found no server would, and no one who binds the port a moment later gets it. A
/// request to another machine goes as it always has.
namespace platform::http {

struct Answer {
    int status = 0;
    QByteArray body;

    bool successful() const { return status >= 200 && status < 300; }
};

/// Each is optional. Exactly one of the first three is called, and then all are let go.
struct Handlers {
    /// The server has answered in full, with whatever status.
    std::function<void(const Answer&)> completed;
    std::function<void()> failed;
    /// Another account's program holds the address, so nothing was sent. Without it, `failed` is called.
    std::function<void()> refused;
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

} // namespace platform::http
