#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

namespace server {

/// An e-mail with the same content as plain text and as HTML.
struct MailMessage {
    QString recipient; ///< As mailbox() gave it.
    QString subject;   ///< Any text.
    QString plain;
    QString html;
};

/// The bare ASCII address, or nothing unless the text is exactly one address. Blanks around it, which
/// touch keyboards add, are ignored.
std::optional<QString> mailbox(const QString& text);

/// The message's header lines, without those that describe its parts.
QByteArrayList headersOf(const MailMessage& message, const QString& sender);

} // namespace server
