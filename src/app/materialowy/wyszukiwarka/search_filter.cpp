#include "app/materialowy/wyszukiwarka/search_filter.h"

#include "app/data.h"
#include "platform/base/numbers.h"

namespace app {

namespace {

/// Plenty for any sensible query, and a fraction of a millisecond for one that backtracks without end.
constexpr int stepsPerName = 20'000;

bool within(const QString& property, double lower, double upper)
{
    const auto absent = [](double bound) { return bound == 0 || std::isnan(bound); };
    const double value = platform::readTypedNumber(property);
    return (absent(lower) || value >= lower) && (absent(upper) || value <= upper);
}

} // namespace

NameFilter::NameFilter(const QString& query) : m_text(query.toLower())
{
    // The limit counts afresh from each place where a match is tried, so the pattern is tried only at the
    // start and walks along the name itself.
    const QRegularExpression limited(
        QString(R"((*LIMIT_MATCH=%1)\A(?s:.*?)(?:%2))").arg(QString::number(stepsPerName), m_text));
    if (QRegularExpression(m_text).isValid() && limited.isValid())
        m_pattern = limited;
}

bool NameFilter::accepts(const QString& name) const
{
    const QString lowerCase = name.toLower();
    if (m_pattern) {
        if (const auto match = m_pattern->match(lowerCase); match.isValid())
            return match.hasMatch();
    }
    return lowerCase.contains(m_text);
}

bool withinSearchRanges(const katalog_pozycja_rekord& system)
{
    return within(system.grubosc, data.szukaj_grubosc_od, data.szukaj_grubosc_do) &&
           within(system.izolacyjnosc_akustyczna, data.szukaj_ia_od, data.szukaj_ia_do) &&
           within(system.dopuszczalna_wysokosc, data.szukaj_dw_od, data.szukaj_dw_do) &&
           within(system.odpornosc_ogniowa, data.szukaj_oo_od, data.szukaj_oo_do);
}

} // namespace app
