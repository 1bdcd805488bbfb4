// The half of the print preview that hands its pages to the printer or turns them into a PDF.

#include "app/kalkulator/core/server_address.h"
#include "app/lang.h"
#include "clips/report_clips.h"
#include "kit/communication/connections.h"
#include "kit/connection/request_failure.h"
#include "kit/connection/stranger.h"
#include "kit/drukuj/drukuj.h"
#include "kit/drukuj/page_stack.h"
#include "platform/http.h"

namespace kit {

using app::lang;
namespace http = platform::http;

namespace {

constexpr int pdfDelay = 200;        // Milliseconds in which the wait notice gets onto the screen.
constexpr QPointF pdfOffset(-10, 0); // mm
/// The print queue shows it, and a PDF printer names its file after it; it is the PDF's title too.
constexpr auto reportName = "Vantoscope";

void pdfFailed()
{
    alert_connection::set_alert(lang.txt[5], requestFailure(lang.txt[113]));
}

/// The PDF waits on the server all the same, so the user is given its address.
void browserFailed(const QUrl& address)
{
    alert_connection::set_alert(lang.txt[5], lang.txt[120] + "<br>" + address.toString().toHtmlEscaped());
}

/// The server answers with the address at which it now serves the PDF.
void pdfUploaded(const http::Answer& answer)
{
    const auto address = app::addressBelowBase(QString::fromUtf8(answer.body));
    if (answer.successful() && address)
        openServerPage(*address, [address] { browserFailed(*address); });
    else
        pdfFailed();
}

} // namespace

void drukuj::drukuj_kartki()
{
    // A second job would give up the one on its way.
    if (my_pj && my_pj->sending())
        return;
    metody::wyczysc_obiekt(*mc_temp);
    my_pj.emplace(clips::sheetSize, reportName);
    if (!my_pj->start())
        return;
    mc_temp->addChild(m_pages);
    for (const auto& [number, layer] : m_pages->contentLayers())
        my_pj->addPage(*layer);
    showPages();
    // A job that was not taken has not been sent, so the preview stays for another try.
    my_pj->send(guarded([this](bool printed) {
        if (printed)
            wylacz();
        else
            alert_connection::set_alert(lang.txt[5], lang.txt[119]);
    }));
}

void drukuj::requestPdf()
{
    komunikat_connection::set_komunikat("Generowanie pliku 'pdf'",
                                        "Trwa generowanie pliku 'pdf'.<br>Proszę czekać");
    platform::after(pdfDelay, this, [this] { drukuj_do_pdf(); });
}

void drukuj::drukuj_do_pdf()
{
    http::post(app::serverAddress("pdf.php?method=inline&name=generated.pdf"), "application/pdf", buildPdf(),
               {.completed = guarded(pdfUploaded), .failed = guarded(pdfFailed), .refused = alertRefused});
    komunikat_connection::clear_komunikat();
    wylacz();
}

QString drukuj::pobierz_do_pdf()
{
    return QString::fromLatin1(buildPdf().toBase64());
}

QByteArray drukuj::buildPdf()
{
    o_pdf.emplace(reportName);
    if (m_pages) {
        for (const auto& [number, layer] : m_pages->contentLayers()) {
            o_pdf->addPage();
            o_pdf->addLayer(*layer, pdfOffset);
        }
    }
    return o_pdf->finish();
}

} // namespace kit
