#pragma once

#include "server/transport.h"

#include <QSet>
#include <QUrl>

#include <map>
#include <memory>

namespace server {

/// The HTTP side: it listens, turns away what no script should see, and hands the rest to the scripts.
/// It serves on threads of its own from construction to destruction.
class HttpServer final : private Responder {
public:
    /// By their paths below the base path. They must outlive the server.
    using Scripts = std::map<std::string, const Script*>;

    /// Throws std::runtime_error when it cannot listen there. Requests must name the server as the listen
    /// address does, as localhost on loopback, or by one of the other names, which are in lower case.
    /// A listening socket that the system hands over is served in place of host and port, whose address
    /// then names the server; the server closes it.
    HttpServer(const QString& host, int port, const QString& basePath, const Scripts& scripts,
               const QStringList& otherNames = {}, int handedListener = -1, const Limits& limits = {});
    /// Stops accepting at once, and gives the answers under way two seconds at most.
    ~HttpServer() override;

    /// With the port that was really taken.
    QUrl baseAddress() const { return m_base; }

private:
    /// Returns the listening socket.
    int bind();
    /// Takes the address of a socket that is listening already.
    void adopt(int listener);
    void nameOwnNames(const QStringList& otherNames);

    std::optional<Answer> screen(const Head& head) const override;
    Answer answer(const Head& head, const QByteArray& body) const override;
    bool waitsOnAnotherServer(const Head& head) const override;
    Answer refusal(std::string_view target, int status, const QByteArray& reason) const override;

    /// Refuses what a page that points a name of its own at this machine sends, and logs it.
    std::optional<Answer> misdirection(const Head& head) const;
    void checkOrigin(const Head& head) const;
    /// In the form of the script at the path, if there is one.
    Answer error(const std::string& path, int status, const QByteArray& reason) const;

    QUrl m_base;
    Scripts m_scripts;        ///< By their whole paths.
    QSet<QString> m_ownNames; ///< What the Host header may say, in lower case.
    std::unique_ptr<Transport> m_transport;
};

} // namespace server
