#include "server/report_mail.h"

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

ReportComposer::ReportComposer(const QString& message) : m_html(pageAround().first)
{
    if (const QString typed = message.trimmed(); !typed.isEmpty())
        addMessage(typed);
}

/// In pieces, since a message may be as long as a body: each is escaped alone, and none ends between a CR
/// and its LF or between the two halves of a character.
void ReportComposer::addMessage(const QString& typed)
{
    const QString row = QString(wideRow).arg(messageStyle);
    const qsizetype inside = row.indexOf("%2");
    m_html += wire(QStringView(row).first(inside));
    for (qsizetype start = 0, end = 0; start < typed.size(); start = end) {
        end = std::min(start + messagePiece, typed.size());
        if (end < typed.size() && (typed[end - 1] == '\r' || typed[end - 1].isHighSurrogate()))
            ++end;
        const RichText piece = fromPlain(typed.sliced(start, end - start));
        m_plain += wire(piece.plain);
        m_html += wire(piece.html);
    }
    m_plain += "\r\n\r\n";
    m_html += wire(QStringView(row).sliced(inside + 2)) + "\r\n";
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
