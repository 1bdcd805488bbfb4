#pragma once

#include "app/calcData/climate_records.h"

#include <QLoggingCategory>
#include <QStringList>

namespace app {

/// Debug lines of the climate data, off unless "vantoscope.climate.debug" is switched on.
Q_DECLARE_LOGGING_CATEGORY(climateLog)

/// The stations of one source, read from a folder of assets/climate (its README describes the files).
/// A subclass names each station as a member. The files are embedded, so a fault in one is a mistake in the
/// program and ends it.
class ClimateDataset {
public:
    ClimateDataset(const ClimateDataset&) = delete;
    ClimateDataset& operator=(const ClimateDataset&) = delete;

    /// In the order of the file.
    std::vector<const stacjaMeteo*> stations() const;
    /// In the alphabetical order of the members' names.
    std::vector<const stacjaMeteo*> stationsByName() const;

protected:
    struct Source {
        QString folder;
        QString src;
        /// With the id it makes the code of a station that has none of its own.
        QString codePrefix;
        bool hasMonths = true;
        /// Null where the file lists the heating days.
        double (*heatingDays)(const stacjaMeteo& station, int month) = nullptr;
    };

    explicit ClimateDataset(const Source& source);
    ~ClimateDataset() = default;

    const stacjaMeteo& named(const QString& name) const;

private:
    std::vector<const stacjaMeteo*> allNamed(const QStringList& names) const;

    QStringList m_names;
    std::vector<stacjaMeteo> m_stations;
};

} // namespace app
