/*
 * Turns comma-separated climate files into rows that carry their heading, so that cells are found
 * by column name and not by position. Monthly series are built from such rows and accumulate over
 * successive reads, so the files have to be read before a lookup. A row whose cell count differs
 * from the heading's ends the program.
 */
#include "app/calcData/ClimateTable.h"

#include "platform/base/assets.h"

namespace app {

QString ClimateRow::text(const QString& column) const
{
    // An unknown column has index -1, for which `value` returns an empty string.
    return cells.value(heading.indexOf(column));
}

double ClimateRow::number(const QString& column) const
{
    const QString cell = text(column);
    return cell.isEmpty() ? platform::notANumber : platform::readNumber(cell);
}

std::vector<ClimateRow> readClimateTable(const QString& file)
{
    QStringList heading;
    std::vector<ClimateRow> rows;
    for (const QString& line : platform::readAssetLines("climate/" + file)) {
        const QStringList cells = line.split(',');
        if (heading.isEmpty())
            heading = cells;
        else if (cells.size() == heading.size())
            rows.push_back({heading, cells});
        else
            qFatal("Not a row of %s: %s", qPrintable(file), qPrintable(line));
    }
    return rows;
}

void MonthlyTables::read(const QString& file)
{
    for (const ClimateRow& row : readClimateTable(file)) {
        // A name and key read again, from the same file or a later one, overwrite the earlier
        // series.
        Series& series = m_series[{row.text("name"), row.text("key")}];
        for (int month = 1; month <= monthsInYear; ++month)
            series[month - 1] = row.number(QString::number(month));
    }
}

const MonthlyTables::Series* MonthlyTables::find(const QStringList& owners, const QString& key) const
{
    for (const QString& owner : owners) {
        if (const auto found = m_series.find({owner, key}); found != m_series.end())
            return &found->second;
    }
    return nullptr;
}

} // namespace app
