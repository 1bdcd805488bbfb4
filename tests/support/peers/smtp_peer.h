#pragma once

#include "support/peers/child_process.h"

#include <QTemporaryDir>

namespace support {

/// A mail as Python's parser reads it: decoded, with '\n' for line breaks.
struct ReceivedMail {
    QString sender; ///< Of the envelope, as are the recipients.
    QStringList recipients;
    QMultiMap<QString, QString> headers;
    QString plain;
    QString html;
    QString raw;
    QStringList defects; ///< What the parser found wrong with it.

    QString subject() const { return headers.value("Subject"); }
};

/// A real SMTP server, aiosmtpd, on a free loopback port. It refuses the recipient "unknown@…" and, after
/// reading it, any mail to "full@…"; a mail to "slowN@…" it records at once and takes N seconds later. It
/// accepts and records every login, over TLS or not.
class SmtpPeer {
public:
    enum class Tls { None, StartTls };

    explicit SmtpPeer(Tls tls = Tls::None);

    QString url() const { return m_url; }
    /// The PEM file of the self-signed certificate.
    QString certificate() const { return m_folder.filePath("certificate.pem"); }
    /// A mail is here before its sender hears that it was taken.
    QList<ReceivedMail> mails() const;
    /// Each as "user:password".
    QStringList logins() const;

private:
    QTemporaryDir m_folder;
    ChildProcess m_process;
    QString m_url;
};

} // namespace support
