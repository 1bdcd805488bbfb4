#pragma once

#include "app/calcData/climate_records.h"

/// The rules by which datasets count the heating days of a month, 1 to 12.
namespace app::heating_days {

double everyDay(const stacjaMeteo& station, int month);

/// All from October to April and none in summer; in May and September as many as the station's zone, 1 to 5,
/// has.
double byZone(const stacjaMeteo& station, int month);

/// The days of the year up to the station's `end_day` and after its `start_day`.
double bySeason(const stacjaMeteo& station, int month);

} // namespace app::heating_days
