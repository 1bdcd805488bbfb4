/*
 * Posts the collected fields and turns what comes back into reports, leaving the result in public
 * members for the listener to read. get_file starts the request, whose callbacks lead to
 * progressed and completed.
 */
#include "kit/connection/get_xml.h"

#include "kit/connection/stranger.h"
#include "platform/base/numbers.h"

namespace kit {

get_xml::get_xml(std::string_view eventType, Format status) : protokol_ekranu(eventType), status(status) {}

void get_xml::dodaj_post(const QString& name, double value)
{
    dodaj_post(name, platform::numberText(value));
}

void get_xml::get_file()
{
    // shared_from_this needs a shared_ptr that already owns the loader; the copies in the
    // callbacks then keep it alive.
    const auto self = std::static_pointer_cast<get_xml>(shared_from_this());
    platform::http::postForm(
        adres, m_fields,
        {.completed = [self](const platform::http::Answer& answer) { self->completed(answer.body); },
         .refused = alertRefused,
         .progressed = [self](qint64 received, qint64 total) { self->progressed(received, total); }});
}

void get_xml::progressed(qint64 received, qint64 total)
{
    // 512 of 2048 bytes give 25.
    event_int = total > 0 ? int(100 * received / total) : 0;
    report(word::pobieranie);
}

void get_xml::completed(const QByteArray& body)
{
    // Malformed XML leaves before the report and keeps the previous event_xml, while a blank body
    // is reported as an empty element.
    if (status == Format::Text)
        event_data_str = QString::fromUtf8(body);
    else if (auto root = parseXml(body))
        event_xml = std::move(*root);
    else
        return;
    report(word::pobrano);
}

} // namespace kit
