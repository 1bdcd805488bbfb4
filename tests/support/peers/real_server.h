#pragma once

#include "support/peers/child_process.h"

#include <QTemporaryDir>
#include <QUrl>

namespace support {

/// The real vantoscope-server on a free loopback port, with a temporary data folder. The test fails
/// unless the server ends cleanly, so a sanitizer's finding in it counts.
///
///     SmtpPeer smtp;
///     RealServer server({"--smtp", smtp.url()});
///     app::config.adres_url = server.baseAddress();
class RealServer {
public:
    static QString program();

    /// The arguments hold over the defaults, among them a relay that refuses the connection.
    explicit RealServer(const QStringList& arguments = {}, const ChildProcess::Environment& variables = {});
    ~RealServer();

    /// Ends with a slash.
    QString baseAddress() const { return m_baseAddress; }
    QUrl address(const QString& script) const { return m_baseAddress + script; }
    QString dataDir() const { return m_folder.filePath("data"); }
    QString log() { return m_process.log(); }
    void stop() { m_process.stop(); }
    qint64 processId() const { return m_process.processId(); }
    /// A line of its /proc/PID/status, such as VmRSS or VmHWM, in KiB; -1 when there is none.
    qint64 memory(const QByteArray& field) const;

private:
    QTemporaryDir m_folder;
    ChildProcess m_process;
    QString m_baseAddress;
};

} // namespace support
