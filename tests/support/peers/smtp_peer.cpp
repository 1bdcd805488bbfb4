/*
 * Runs the Python mail server on a temporary folder and takes its port from the first line it
 * prints. What the server receives comes back through files in that folder, read anew at each
 * call, with one mail or login to a line.
 */
#include "support/peers/smtp_peer.h"

#include <QFile>
#include <QJsonDocument>
#include <QVariantMap>

namespace support {

namespace {

// A file that cannot be opened, as before the first mail, gives an empty list and no error.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                          : QStringList();
}

} // namespace

// Debian's own interpreter, which sees Debian's packages whatever else is on the path.
SmtpPeer::SmtpPeer(Tls tls)
    : m_process("/usr/bin/python3",
                {SMTP_PEER_SCRIPT, m_folder.path(), tls == Tls::None ? "plain" : "starttls"}),
      m_url("smtp://127.0.0.1:" + m_process.readLine())
{
}

QList<ReceivedMail> SmtpPeer::mails() const
{
    QList<ReceivedMail> mails;
    for (const QString& line : linesOf(m_folder.filePath("mails"))) {
        const QVariantMap record = QJsonDocument::fromJson(line.toUtf8()).toVariant().toMap();
        ReceivedMail mail{.sender = record["sender"].toString(),
                          .recipients = record["recipients"].toStringList(),
                          .plain = record["plain"].toString(),
                          .html = record["html"].toString(),
                          .raw = record["raw"].toString(),
                          .defects = record["defects"].toStringList()};
        // Each header is a list with the name first and the value last, and must not be empty. The
        // multimap keeps headers that repeat a name.
        for (const QVariant& header : record["headers"].toList())
            mail.headers.insert(header.toStringList().first(), header.toStringList().last());
        mails.append(mail);
    }
    return mails;
}

QStringList SmtpPeer::logins() const
{
    return linesOf(m_folder.filePath("logins"));
}

} // namespace support
