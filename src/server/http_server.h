#pragma once

#include "server/script.h"

#include <QSet>
#include <QUrl>

#include <map>
#include <memory>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace server {

class Front;

/// The HTTP side: it listens, turns away what no script should see, and hands the rest to the scripts.
/// It serves on threads of its own from construction to destruction.
class HttpServer {
public:
    /// By their paths below the base path. They must outlive the server.
    using Scripts = std::map<std::string, const Script*>;

    /// Throws std::runtime_error when it cannot listen there. Requests must name the server as the listen
    /// address does, as localhost on loopback, or by one of the other names, which are in lower case.
    /// A listening socket that the system hands over is served in place of host and port, whose address
    /// then names the server; the server closes it.
    HttpServer(const QString& host, int port, const QString& basePath, const Scripts& scripts,
               const QStringList& otherNames = {}, int handedListener = -1);
    /// Lets the requests under way finish.
    ~HttpServer();

    /// With the port that was really taken.
    QUrl baseAddress() const { return m_base; }

private:
    class Library;

    void route();
    void bind();
    /// Takes the address of a socket that is listening already.
    void adopt(int listener);
    /// Tells whether the request is dealt with before its body is read.
    bool screen(const httplib::Request& request, httplib::Response& response) const;
    void serve(const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader* body) const;
    void nameOwnNames(const QStringList& otherNames);
    /// Refuses what a page that points a name of its own at this machine sends, and logs it.
    bool isMisdirected(const httplib::Request& request, httplib::Response& response) const;
    void checkOrigin(const httplib::Request& request) const;
    /// Logs the refusal when the address is a script's.
    void refuse(const httplib::Request& request, httplib::Response& response, int status,
                const QByteArray& reason) const;
    /// In the form of the script at the address, if there is one.
    void sendError(const httplib::Request& request, httplib::Response& response, int status,
                   const QByteArray& reason) const;

    QUrl m_base;
    Scripts m_scripts;        ///< By their whole paths.
    QSet<QString> m_ownNames; ///< What the Host header may say, in lower case.
    std::unique_ptr<Library> m_http;
    std::unique_ptr<Front> m_front; ///< Goes first, as it hands requests to the library.
};

} // namespace server
