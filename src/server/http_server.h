#pragma once

#include "server/script.h"

#include <QUrl>

#include <future>
#include <map>
#include <memory>

namespace httplib {
class ContentReader;
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace server {

/// The HTTP side: it listens, turns away what no script should see, and hands the rest to the scripts.
/// It serves on threads of its own from construction to destruction.
class HttpServer {
public:
    /// By their paths below the base path. They must outlive the server.
    using Scripts = std::map<std::string, const Script*>;

    /// Throws std::runtime_error when it cannot listen there.
    HttpServer(const QString& host, int port, const QString& basePath, const Scripts& scripts);
    /// Lets the requests under way finish.
    ~HttpServer();

    /// With the port that was really taken.
    QUrl baseAddress() const { return m_base; }

private:
    void route();
    void bind();
    /// Tells whether the request is dealt with before its body is read.
    bool screen(const httplib::Request& request, httplib::Response& response) const;
    void serve(const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader* body) const;
    void checkOrigin(const httplib::Request& request) const;
    void refuse(const httplib::Request& request, httplib::Response& response, int status,
                const QByteArray& reason) const;

    QUrl m_base;
    Scripts m_scripts; ///< By their whole paths.
    std::unique_ptr<httplib::Server> m_http;
    std::future<bool> m_listening;
};

} // namespace server
