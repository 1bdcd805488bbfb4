/*
 * Gives three interchangeable rules with one signature, so that a dataset can pass any of them as
 * its `heatingDays`.
 */
#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

#include "app/calcData/miesiace.h"

#include <algorithm>

namespace app::heating_days {

namespace {

constexpr int may = 5;
constexpr int september = 9;

// In zones 1 to 5
constexpr std::array daysInMay{20, 10, 5, 10, 20};
constexpr std::array daysInSeptember{10, 5, 5, 10, 20};

} // namespace

double everyDay(const stacjaMeteo&, int month)
{
    return miesiace::liczbaDni(month);
}

double byZone(const stacjaMeteo& station, int month)
{
    // Zone 1 is at index 0, so zone 3 has 5 days; `at` throws for a station without a zone.
    if (month == may)
        return daysInMay.at(station.strefa_id - 1);
    if (month == september)
        return daysInSeptember.at(station.strefa_id - 1);
    return miesiace::inHeatingSeason(month) ? miesiace::liczbaDni(month) : 0;
}

double bySeason(const stacjaMeteo& station, int month)
{
    double daysBefore = 0;
    for (int earlier = 1; earlier < month; ++earlier)
        daysBefore += miesiace::liczbaDni(earlier);
    const double days = miesiace::liczbaDni(month);
    // With `end_day` 135, May has 120 days before it and gets 15; the clamp gives earlier months
    // in full and later ones 0. The autumn mirrors this: `start_day` 258 leaves September 243 + 30
    // - 258 = 15.
    const double beforeSummer = std::clamp(station.end_day - daysBefore, 0.0, days);
    const double afterSummer = std::clamp(daysBefore + days - station.start_day, 0.0, days);
    return beforeSummer + afterSummer;
}

} // namespace app::heating_days
