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

std::vector<ReportRow> readRows(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        throw Refusal(BadRequest, "tab_mail_json is no JSON list");
    std::vector<ReportRow> rows;
    for (const QJsonValue row : document.array())
        rows.push_back(readRow(row));
    return rows;
}

} // namespace

Answer ReportMailer::answer(const Request& request) const
{
    const Fields form = request.form();
    const auto recipient = mailbox(form.text("adres_odbiorcy"));
    if (!recipient)
        throw Refusal(BadRequest, "the recipient is not one valid address");
    const RichText body = composeReport(form.text("wiadomosc"), readRows(form.required("tab_mail_json")));
    m_relay.send({*recipient, form.text("tytul"), body.plain, body.html});
    return {"0"};
}

} // namespace server
