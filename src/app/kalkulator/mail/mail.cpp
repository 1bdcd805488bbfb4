/*
 * Posts what the user typed together with the report's rows, and turns the answer into a message.
 * A click on bt_wyslij leads to send, which puts up a progress text; requestEnded later clears it
 * and shows the outcome. Only a mail that went out is reported to the owner, so after a failure
 * the form is not asked to close and its text can be sent again.
 */
#include "app/kalkulator/mail/mail.h"

#include "app/kalkulator/core/server_address.h"
#include "kit/connection/request_failure.h"
#include "kit/connection/stranger.h"
#include "platform/http.h"
#include "platform/stage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app {

namespace http = platform::http;

namespace {

constexpr double panelTop = 70;

// Keeps the order of the rows; no rows give []. The type travels as its number, so renumbering
// MailRow changes what the server receives.
QString toJson(const std::vector<mail_wiersz_rekord>& rows)
{
    QJsonArray list;
    for (const auto& row : rows) {
        QJsonObject object{{"typ", int(row.typ)}, {"w_1", row.w_1}};
        // A row without a value is sent without the key, not with an empty text: a section title
        // has just typ 2 and w_1.
        if (row.w_2)
            object["w_2"] = *row.w_2;
        list.append(object);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

/// The mailer answers 0 for a mail that went out. An empty answer would read as 0 too, and must not.
bool meansSent(const http::Answer& answer)
{
    // A body of "0" with a line break after it still counts as sent, but under an unsuccessful
    // status it does not.
    const QString text = QString::fromUtf8(answer.body).trimmed();
    return answer.successful() && !text.isEmpty() && platform::readNumber(text) == 0;
}

} // namespace

mail::mail(std::string_view eventType, Mode tryb) : protokol_ekranu(eventType)
{
    mc_in->bt_anuluj->setCaption(lang.txt[90].toHtmlEscaped());
    mc_in->bt_wyslij->setCaption(lang.txt[95].toHtmlEscaped());
    przemianuj_na_link(mc_in->bt_anuluj, mc_in->bt_wyslij);
    mc_in->txt_temat->setText(lang.txt[110] + ':');
    mc_in->txt_tresc->setText(lang.txt[111] + ':');
    mc_in->txt_email->setText(lang.txt[112] + ':');
    if (tryb == Mode::Statement)
        prefill(lang.txt[109]);
    else if (tryb == Mode::Estimate)
        prefill(lang.txt[129]);
    ustaw_scene();
}

void mail::prefill(const QString& text)
{
    mc_in->ti_temat->setText(text);
    mc_in->ti_tresc->setText(text);
}

void mail::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    mc_in->setPosition({szerokosc_sceny / 2 - mc_in->width() / 2, panelTop});
}

void mail::events(const Event& event)
{
    if (event.from(mc_in->bt_anuluj)) {
        report(word::zamknij_okno);
    } else if (event.from(mc_in->bt_wyslij)) {
        platform::stage().setFocus(nullptr);
        send();
    }
}

void mail::send()
{
    http::postForm(
        serverAddress("pdf_gen/index.php"),
        {{"adres_odbiorcy", mc_in->ti_email->text()},
         {"tytul", mc_in->ti_temat->text()},
         {"wiadomosc", mc_in->ti_tresc->text()},
         {"tab_mail_json", toJson(obj_mail.tab_mail)}},
        {.completed = guarded([this](const http::Answer& answer) { requestEnded(meansSent(answer)); }),
         .failed = guarded([this] { requestEnded(false); }),
         .refused = kit::alertRefused});
    komunikat_connection::set_komunikat(lang.txt[5], lang.txt[116]); // Sending messages
}

// False stands both for an answer other than 0 and for a request that failed; the user sees the
// same failure text for either.
void mail::requestEnded(bool sent)
{
    komunikat_connection::clear_komunikat();
    alert_connection::set_alert(lang.txt[5], sent ? lang.txt[117] : kit::requestFailure(lang.txt[118]));
    if (sent) {
        report(word::zamknij_okno);
        report(word::wyslano);
    }
}

} // namespace app
