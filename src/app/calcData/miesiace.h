#pragma once

#include "app/calcData/Monthly.h"

#include <QString>

namespace app {

/// A month of the calendar.
struct miesiacRoku {
    double d = 0; ///< Days.
    double h = 0; ///< Hours.
    QString desc_pl, desc_sk, desc_en;
    QString romanian_number; ///< In Roman numerals.
};

} // namespace app

/// The months of a common year: February has 28 days.
namespace app::miesiace {

inline constexpr double hoursInDay = 24;

const Monthly<miesiacRoku>& MIESACE();
inline constexpr auto& MIESIACE = MIESACE;

/// The hours and the days of a month; NaN outside 1 to 12.
double liczbaGodzin(int month);
double liczbaDni(int month);

/// Every month but June, July and August.
constexpr bool inHeatingSeason(int month)
{
    return month < 6 || month > 8;
}

/// Adds up, from January on, what the function gives for each month of the heating season.
template <class ValueOfMonth>
double sumOverHeatingSeason(ValueOfMonth valueOf)
{
    double sum = 0;
    for (int month = 1; month <= monthsInYear; ++month) {
        if (inHeatingSeason(month))
            sum += valueOf(month);
    }
    return sum;
}

/// The hours of the heating season.
double liczbaGodzinSezonGrzewczy();

} // namespace app::miesiace
