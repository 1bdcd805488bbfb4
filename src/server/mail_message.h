#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

namespace server {

/// An e-mail with the same content as plain text and as HTML.
struct MailMessage {
    QString recipient; ///< As mailbox() gave it.
    QString subject;   ///< Any text.
    /// The two texts as they are sent: UTF-8, each line ending in CRLF.
    QByteArray plain;
    QByteArray html;
};

/// The bare ASCII address, or nothing unless the text is exactly one address. Blanks around it, which
/// touch keyboards add, are ignored.
std::optional<QString> mailbox(const QString& text);

/// The message's header lines, without those that describe its parts.
QByteArrayList headersOf(const MailMessage& message, const QString& sender);

} // namespace server
