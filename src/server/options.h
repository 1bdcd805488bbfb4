#pragma once

#include <QStringList>
#include <QUrl>

namespace server {

/// Where mail is handed over, and as whom.
struct RelayOptions {
    QUrl address;
    QString sender;
    QByteArray user; ///< Empty for a relay that asks for no login.
    QByteArray password;
    QByteArray trustedCertificates; ///< A PEM file; empty for the system's.
};

/// What the command line and the environment say.
struct Options {
    QString host;
    int port = 0; ///< 0 takes any free one.
    QString dataDir;
    RelayOptions relay;
    QStringList hostNames; ///< Names that the Host header may give besides the listen address's own.
    qint64 maxStorage = 0; ///< Bytes that the data folder may hold in all.
    qint64 maxKept = 0;    ///< Of those, what kept projects may take, so that downloads always have the rest.
};

/// Throws std::runtime_error for a value that cannot be used. Asked for help or the version, or given an
/// unknown option, it ends the program.
Options readOptions(const QStringList& arguments);

} // namespace server
