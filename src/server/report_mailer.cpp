#include "server/report_mailer.h"

#include "server/report_mail.h"
#include "server/smtp_relay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace server {

namespace {

ReportRow readRow(const QJsonValue& row)
{
    const int type = row["typ"].toInt();
    const QJsonValue label = row["w_1"];
    const QJsonValue value = row["w_2"];
    if (type < ReportRow::Summary || type > ReportRow::Footnote || !label.isString() ||
        !(value.isString() || value.isUndefined() || value.isNull()))
        throw Refusal(BadRequest, "tab_mail_json holds something that is no row");
    return {ReportRow::Type(type), fromMarkup(label.toString()), fromMarkup(value.toString())};
}

constexpr auto noList = "tab_mail_json is no JSON list";

bool isJsonBlank(char each)
{
    return each == ' ' || each == '\t' || each == '\n' || each == '\r';
}

qsizetype skipBlanks(QByteArrayView json, qsizetype at)
{
    while (at < json.size() && isJsonBlank(json[at]))
        ++at;
    return at;
}

/// Where the element that starts there ends: at the comma or the bracket after it, outside its strings
/// and brackets. Whether it is JSON is for Qt to tell.
qsizetype elementEnd(QByteArrayView json, qsizetype at)
{
    int depth = 0;
    for (bool inString = false; at < json.size(); ++at) {
        const char each = json[at];
        if (inString) {
            if (each == '\\')
                ++at;
            else if (each == '"')
                inString = false;
        } else if (each == '"') {
            inString = true;
        } else if (each == '[' || each == '{') {
            ++depth;
        } else if ((each == ']' || each == '}') && depth-- == 0) {
            return at;
        } else if (each == ',' && depth == 0) {
            return at;
        }
    }
    throw Refusal(BadRequest, noList);
}

QJsonValue element(QByteArrayView text)
{
    const QJsonDocument alone = QJsonDocument::fromJson('[' + text.toByteArray() + ']');
    if (!alone.isArray() || alone.array().size() != 1)
        throw Refusal(BadRequest, noList);
    return alone.array().first();
}

/// Each row is read by Qt alone and laid out at once: read whole, the document of a long report took six
/// times the size of its text, beside the mail that it makes.
void addRows(ReportComposer& report, QByteArrayView json)
{
    constexpr QByteArrayView byteOrderMark = "\xEF\xBB\xBF";
    qsizetype at = skipBlanks(json, json.startsWith(byteOrderMark) ? byteOrderMark.size() : 0);
    if (at == json.size() || json[at] != '[')
        throw Refusal(BadRequest, noList);
    if (at = skipBlanks(json, at + 1); at < json.size() && json[at] == ']') {
        if (skipBlanks(json, at + 1) != json.size())
            throw Refusal(BadRequest, noList);
        return;
    }
    for (;;) {
        const qsizetype end = elementEnd(json, at);
        if (json[end] != ',' && json[end] != ']')
            throw Refusal(BadRequest, noList);
        report.add(readRow(element(json.sliced(at, end - at))));
        if (json[end] == ']') {
            if (skipBlanks(json, end + 1) != json.size())
                throw Refusal(BadRequest, noList);
            return;
        }
        at = end + 1;
    }
}

} // namespace

Answer ReportMailer::answer(const Request& request) const
{
    const Fields form = request.form();
    const auto recipient = mailbox(form.text("adres_odbiorcy"));
    if (!recipient)
        throw Refusal(BadRequest, "the recipient is not one valid address");
    ReportComposer report(form.view("wiadomosc"));
    addRows(report, form.requiredView("tab_mail_json"));
    auto [plain, html] = std::move(report).finish();
    m_relay.send({*recipient, form.text("tytul"), std::move(plain), std::move(html)});
    return {"0"};
}

} // namespace server
