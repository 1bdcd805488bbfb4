#pragma once

#include "app/calcData/climate_records.h"

#include <QStringList>

#include <map>

namespace app {

/// A row of a CSV file of assets/climate, with its cells named by the file's heading.
struct ClimateRow {
    QStringList heading;
    QStringList cells;

    /// Empty when the file has no such column.
    QString text(const QString& column) const;
    /// NaN for an empty cell too.
    double number(const QString& column) const;
};

/// The rows below the heading. Lines that start with "#" are comments, and cells are never quoted.
std::vector<ClimateRow> readClimateTable(const QString& file);

/// Twelve-month series by their owner and key, from files whose rows are "name,key,origin,1,…,12".
class MonthlyTables {
public:
    void read(const QString& file);

    /// Each key comes from the first of the owners that has it, and keeps its default when none has.
    template <class Record, std::size_t keyCount>
    std::array<Record, monthsInYear> records(const QStringList& owners,
                                             const std::array<NumberKey<Record>, keyCount>& keys) const
    {
        std::array<Record, monthsInYear> months{};
        for (const auto& [key, member] : keys) {
            const Series* series = find(owners, key);
            for (int i = 0; series && i < monthsInYear; ++i)
                months[i].*member = (*series)[i];
        }
        return months;
    }

private:
    using Series = std::array<double, monthsInYear>;

    const Series* find(const QStringList& owners, const QString& key) const;

    std::map<std::pair<QString, QString>, Series> m_series;
};

} // namespace app
