#pragma once

#include "kit/connection/xml.h"
#include "platform/base/protokol_ekranu.h"
#include "platform/http.h"

namespace kit {

namespace word {
inline constexpr std::string_view pobieranie = "pobieranie"; ///< More of the answer has come.
inline constexpr std::string_view pobrano = "pobrano";       ///< All of it has.
} // namespace word

/// The POST loader: it sends form fields to an address and reports the answer, whatever its HTTP status.
/// A request that fails reports nothing, nor does malformed XML; one that another account's program would
/// receive is not sent, and the alert says so. Make it with std::make_shared; there is no need to keep it,
/// since a request holds its loader until it ends.
class get_xml final : public platform::protokol_ekranu<platform::Dispatcher> {
public:
    enum class Format { Xml = 0, Text = 1 };

    explicit get_xml(std::string_view eventType, Format status = Format::Xml);

    /// Replaces a field of the same name.
    void dodaj_post(const QString& name, const QString& value) { m_fields[name] = value; }
    void dodaj_post(const QString& name, double value);
    void get_file();

    QUrl adres;
    int event_int = 0; ///< Whole percent received; 0 while the total is unknown.
    // The last answer, in the one or the other
    XmlElement event_xml;
    QString event_data_str;

private:
    void progressed(qint64 received, qint64 total);
    void completed(const QByteArray& body);

    Format status;
    platform::http::Fields m_fields;
};

} // namespace kit
