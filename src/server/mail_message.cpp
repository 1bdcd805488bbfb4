/*
 * Reduces an e-mail address to one strict ASCII form and builds a message's header lines.
 * headersOf() writes the sender and recipient as they are, so both must have been through
 * mailbox() first. Only the subject may be any text, and headerText() makes it fit.
 */
#include "server/mail_message.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace server {

namespace {

constexpr int longestAddress = 254;
/// In Base64, with its frame and the header's name, this many stay within a line of 76.
constexpr int bytesToAWord = 39;

/// A header's text on one logical line, as encoded words unless it is short and plain.
QByteArray headerText(const QString& text)
{
    static const QRegularExpression controls(R"(\p{Cc})");
    static const QRegularExpression plain(R"(\A[ -~]{0,68}\z)");
    // Control characters become blanks, or a line break in the subject would end the header and
    // start another.
    const QString line = QString(text).replace(controls, " ").simplified();
    // A text with =? in it could be read as an encoded word, so even a plain one is then encoded.
    if (plain.match(line).hasMatch() && !line.contains("=?"))
        return line.toLatin1();

    const QByteArray bytes = line.toUtf8();
    const auto continuesCharacter = [&](qsizetype at) {
        return at < bytes.size() && (bytes[at] & 0xC0) == 0x80;
    };
    QByteArrayList words;
    for (qsizetype start = 0, end = 0; start < bytes.size(); start = end) {
        end = std::min(start + bytesToAWord, bytes.size());
        // Steps back to the start of a character, since each encoded word must decode by itself:
        // of 20 two-byte characters, the first word takes 38 bytes and the second 2.
        while (continuesCharacter(end))
            --end;
        words.append("=?UTF-8?B?" + bytes.sliced(start, end - start).toBase64() + "?=");
    }
    return words.join("\r\n ");
}

} // namespace

std::optional<QString> mailbox(const QString& text)
{
    // Parts joined by single dots, where (?1) repeats the first part's pattern: a.b passes, but .a
    // and a..b do not.
    static const QRegularExpression localPart(R"(\A([\w!#$%&'*+/=?^`{|}~-]+)(\.(?1))*\z)");
    static const QRegularExpression domainName(R"(\A([a-z0-9]([a-z0-9-]*[a-z0-9])?)(\.(?1))*\z)");

    const QString address = text.trimmed();
    if (address.size() > longestAddress || address.count('@') != 1)
        return {};
    const QString user = address.section('@', 0, 0);
    // A domain that cannot be converted comes back empty, which domainName then refuses.
    const QString domain = QUrl::toAce(address.section('@', 1));
    if (!localPart.match(user).hasMatch() || !domainName.match(domain).hasMatch())
        return {};
    return user + '@' + domain;
}

QByteArrayList headersOf(const MailMessage& message, const QString& sender)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128) + '@' + sender.section('@', 1);
    return {
        "Date: " + QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toLatin1(),
        "From: " + sender.toLatin1(),
        "To: " + message.recipient.toLatin1(),
        "Subject: " + headerText(message.subject),
        "Message-ID: <" + id.toLatin1() + '>',
    };
}

} // namespace server
