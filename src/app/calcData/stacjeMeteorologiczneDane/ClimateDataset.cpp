/*
 * Loads one source in its constructor: each row of the station file becomes a record, to which the
 * monthly tables and, where the source has a rule, computed heating days are added. Names and
 * records are kept in two lists with matching positions, and `named` goes from one to the other.
 * Nothing alters the lists after construction, so the pointers and references handed out stay
 * valid as long as the dataset does.
 */
#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

#include "app/calcData/ClimateTable.h"
#include "utils/find_record.h"

namespace app {

Q_LOGGING_CATEGORY(climateLog, "vantoscope.climate", QtInfoMsg)

namespace {

// `readStation` loops over this table, so a further number needs only a member, an entry here and
// a larger array size.
constexpr std::array<NumberKey<stacjaMeteo>, 8> stationKeys{{
    {"hdd_15_15", &stacjaMeteo::hdd_15_15},
    {"hdd_18_10", &stacjaMeteo::hdd_18_10},
    {"start_day", &stacjaMeteo::start_day},
    {"end_day", &stacjaMeteo::end_day},
    {"AvgTemp", &stacjaMeteo::AvgTemp},
    {"ProjTemp", &stacjaMeteo::ProjTemp},
    {"TempPrimankljaj", &stacjaMeteo::TempPrimankljaj},
    {"EnergijaSevanja", &stacjaMeteo::EnergijaSevanja},
}};

constexpr std::array<NumberKey<daneMiesiaca>, 7> climateKeys{{
    {"ld", &daneMiesiaca::ld},
    {"te", &daneMiesiaca::te},
    {"t_min", &daneMiesiaca::t_min},
    {"t_max", &daneMiesiaca::t_max},
    {"tn", &daneMiesiaca::tn},
    {"wilg_proc", &daneMiesiaca::wilg_proc},
    {"hdd", &daneMiesiaca::hdd},
}};

stacjaMeteo readStation(const ClimateRow& row, const QString& src, const QString& codePrefix)
{
    stacjaMeteo station{
        .src = src, .id = row.text("id").toInt(), .ns = row.text("ns"), .desc = row.text("desc")};
    // With the prefix "svn_" and the id 12, the code becomes "svn_12".
    if (station.ns.isEmpty())
        station.ns = codePrefix + QString::number(station.id);
    station.stacja_aktynometryczna = station.id;
    // Text that is no number gives 0, which matches no zone and leaves the symbol "0".
    station.strefa_id = row.text("strefa_id").toInt();
    const strefaKlimatu* zone = utils::findRecord(climateZones(), &strefaKlimatu::id, station.strefa_id);
    station.strefa = zone ? zone->symbol : "0";
    for (const auto& [key, member] : stationKeys)
        station.*member = row.number(key);
    return station;
}

} // namespace

ClimateDataset::ClimateDataset(const Source& source)
{
    qCDebug(climateLog).noquote() << "dataset =" << source.folder;
    MonthlyTables tables;
    if (source.hasMonths) {
        tables.read("shared.csv");
        tables.read(source.folder + "/months.csv");
    }
    for (const ClimateRow& row : readClimateTable(source.folder + "/stations.csv")) {
        m_names.append(row.text("name"));
        // Growing the vector may move the earlier records, so this reference must not be kept
        // beyond its own turn of the loop.
        stacjaMeteo& station = m_stations.emplace_back(readStation(row, source.src, source.codePrefix));
        if (!source.hasMonths)
            continue;
        // The months may stand under the station's own name or under the one in its "shared"
        // column, which lets stations borrow a table.
        const QStringList owners{row.text("name"), row.text("shared")};
        auto climate = tables.records(owners, climateKeys);
        // Runs after the table is read, because it replaces the `ld` found there, and after
        // `readStation`, because a rule may need the station's zone or season days. Month 1 is at
        // index 0.
        for (int month = 1; source.heatingDays && month <= monthsInYear; ++month)
            climate[month - 1].ld = source.heatingDays(station, month);
        station.data = climate;
        station.promieniowanie = tables.records(owners, orientations);
    }
}

std::vector<const stacjaMeteo*> ClimateDataset::stations() const
{
    return allNamed(m_names);
}

std::vector<const stacjaMeteo*> ClimateDataset::stationsByName() const
{
    QStringList names = m_names;
    // Sorts a copy; `m_names` must keep its order to match `m_stations`.
    names.sort();
    return allNamed(names);
}

std::vector<const stacjaMeteo*> ClimateDataset::allNamed(const QStringList& names) const
{
    std::vector<const stacjaMeteo*> records;
    records.reserve(names.size());
    for (const QString& name : names)
        records.push_back(&named(name));
    return records;
}

const stacjaMeteo& ClimateDataset::named(const QString& name) const
{
    // Takes the first match, so a repeated name would leave the later station out of reach.
    const qsizetype index = m_names.indexOf(name);
    if (index < 0)
        qFatal("No climate station %s", qPrintable(name));
    return m_stations[index];
}

} // namespace app
