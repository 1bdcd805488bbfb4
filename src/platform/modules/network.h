#pragma once

#include "platform/http.h"

/// What the network module offers the program: Qt Network's requests, behind a type that needs nothing of the
/// program's own code, so that the module links none of it.
namespace platform::modules {

/// The requests of platform::http, as it describes them.
class Network {
public:
    virtual ~Network() = default;

    virtual void post(const QUrl& address, const QByteArray& contentType, const QByteArray& body,
                      http::Handlers handlers) = 0;
    /// The same on a connection that the program has made and checked itself, whose socket is the module's
    /// from now on: it makes no other connection for the request, so one whose connection ends before the
    /// answer fails. Plain HTTP only.
    virtual void postOn(int socket, const QUrl& address, const QByteArray& contentType,
                        const QByteArray& body, http::Handlers handlers) = 0;
};

/// The module, and its one function, which takes nothing and makes the requests for the program to own.
constexpr char networkModule[] = "vantoscope_network";
constexpr char makeNetwork[] = "vantoscope_make_network";

} // namespace platform::modules
