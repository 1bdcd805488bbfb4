#pragma once

#include "app/catalogue_records.h"

#include <QRegularExpression>

#include <optional>

namespace app {

/// The values of `data.szukaj_rodzaj`. They run the other way from the ids of the tree's tabs.
namespace search_kind {
inline constexpr int systems = 1;
inline constexpr int products = 2;
} // namespace search_kind

/// The name test of the catalogue's search: the query is a regular expression that is looked for anywhere
/// in the name, both in lower case. Where it is not a valid one, or takes too long over a name, it is looked
/// for as plain text.
class NameFilter {
public:
    explicit NameFilter(const QString& query);

    bool accepts(const QString& name) const;

private:
    QString m_text;
    std::optional<QRegularExpression> m_pattern;
};

/// Whether the system's four properties lie within the bounds of the query in `data`. A bound of 0 or NaN
/// is none, and a property that is not a number fails every bound.
bool withinSearchRanges(const katalog_pozycja_rekord& system);

} // namespace app
