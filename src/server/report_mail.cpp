#include "server/report_mail.h"

#include "server/script.h"

#include <algorithm>
#include <utility>

namespace server {

namespace {

// Tables and inline styles, which are all that every mail program shows alike.
constexpr auto page = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width"></head>
<body style="margin:0;padding:16px;background:#F3F6F8">
<table align="center" width="100%" cellpadding="0" cellspacing="0" style="max-width:600px;background:#FFFFFF;
font-family:Verdana,Arial,sans-serif;font-size:14px;color:#1C2B33">
<tr><td bgcolor="#0B3C52" style="padding:18px 24px;font-size:22px;font-weight:bold;color:#FFFFFF">Mirovel</td></tr>
<tr><td style="padding:24px">
<table width="100%" cellpadding="0" cellspacing="0">
%1</table>
</td></tr></table>
</body></html>
)";
constexpr auto wideRow = R"(<tr><td colspan="2" style="%1">%2</td></tr>)";
constexpr auto valueRow =
    R"(<tr><td style="padding:7px 0;border-bottom:1px solid #D5DEE4">%1</td>)"
    R"(<td align="right" style="padding:7px 0;border-bottom:1px solid #D5DEE4"><b>%2</b></td></tr>)";
constexpr auto messageStyle = "padding-bottom:20px;font-size:15px";
constexpr auto sectionStyle = "padding-top:28px;font-size:20px;font-weight:bold;color:#0B3C52";
constexpr auto blockStyle = "padding:18px 0 4px;font-size:15px;font-weight:bold;color:#0183B4";
constexpr auto footnoteStyle = "padding-top:28px;font-size:11px;font-style:italic;color:#5B6B75";

/// What a message is escaped in at a time.
constexpr qsizetype messagePiece = 64 << 10;

/// The text as it is sent: UTF-8, each line ending in CRLF.
QByteArray wire(QStringView text)
{
    return text.toUtf8().replace('\n', "\r\n");
}

bool isContinuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

/// The page before the rows and after them, as sent.
const std::pair<QByteArray, QByteArray>& pageAround()
{
    static const std::pair<QByteArray, QByteArray> around = [] {
        const QByteArray whole = wire(QString(page));
        const qsizetype rows = whole.indexOf("%1");
        return std::pair(whole.first(rows), whole.sliced(rows + 2));
    }();
    return around;
}

RichText wide(const char* style, const QString& plain, const QString& html)
{
    return {plain, QString(wideRow).arg(style, html)};
}

RichText line(const QString& indent, const ReportRow& row)
{
    return {indent + row.label.plain + ": " + row.value.plain,
            QString(valueRow).arg(row.label.html, row.value.html)};
}

RichText layOut(const ReportRow& row)
{
    const auto& [plain, html] = row.label;
    switch (row.type) {
    case ReportRow::Summary:
        return line("", row);
    case ReportRow::Result:
        return line("  ", row);
    case ReportRow::SectionTitle:
        return wide(sectionStyle, '\n' + plain + '\n' + QString(plain.size(), '='), html);
    case ReportRow::BlockTitle:
        return wide(blockStyle, '\n' + plain, html);
    case ReportRow::Footnote:
        break;
    }
    return wide(footnoteStyle, '\n' + plain, html);
}

} // namespace

ReportComposer::ReportComposer(QByteArrayView message) : m_html(pageAround().first)
{
    addMessage(message);
}

/// In pieces, as a message may be as long as a body: each is decoded and escaped alone, cut where no
/// character is, and the blanks at the end of one are held back until text follows them, so that the
/// message is trimmed and a CR and its LF meet as they would in one piece.
void ReportComposer::addMessage(QByteArrayView message)
{
    constexpr int longestCharacter = 4;
    const QString row = QString(wideRow).arg(messageStyle);
    const qsizetype inside = row.indexOf("%2");
    QString blanks;
    bool begun = false;
    for (qsizetype start = 0, end = 0; start < message.size(); start = end) {
        end = std::min(start + messagePiece, message.size());
        for (int back = 0;
             back < longestCharacter - 1 && end < message.size() && isContinuation(message[end]); ++back)
            --end;
        QString text = utf8Decoder()(message.sliced(start, end - start));
        if (!begun) {
            qsizetype first = 0;
            while (first < text.size() && text[first].isSpace())
                ++first;
            text.remove(0, first);
        }
        qsizetype last = text.size();
        while (last > 0 && text[last - 1].isSpace())
            --last;
        if (last == 0) {
            blanks += text;
            continue;
        }
        if (!begun) {
            begun = true;
            m_html += wire(QStringView(row).first(inside));
        }
        if (blanks.endsWith('\r') && text.startsWith('\n')) {
            blanks += '\n';
            text.remove(0, 1);
            --last;
        }
        addMessagePiece(std::exchange(blanks, {}));
        addMessagePiece(text.first(last));
        blanks = text.sliced(last);
    }
    if (!begun)
        return;
    m_plain += "\r\n\r\n";
    m_html += wire(QStringView(row).sliced(inside + 2)) + "\r\n";
}

void ReportComposer::addMessagePiece(const QString& piece)
{
    const RichText typed = fromPlain(piece);
    m_plain += wire(typed.plain);
    m_html += wire(typed.html);
}

void ReportComposer::add(const ReportRow& row)
{
    append(layOut(row));
}

void ReportComposer::append(const RichText& text)
{
    m_plain += wire(text.plain) + "\r\n";
    m_html += wire(text.html) + "\r\n";
}

std::pair<QByteArray, QByteArray> ReportComposer::finish() &&
{
    m_html += pageAround().second;
    return {std::move(m_plain), std::move(m_html)};
}

} // namespace server
