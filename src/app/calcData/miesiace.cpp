/*
 * Reads the calendar file once, at the first question about a month, and answers from that copy
 * afterwards. The hours are derived from the days while reading, and the season's total is summed
 * from them.
 */
#include "app/calcData/miesiace.h"

#include "app/calcData/ClimateTable.h"

namespace app::miesiace {

namespace {

Monthly<miesiacRoku> readCalendar()
{
    const std::vector<ClimateRow> rows = readClimateTable("calendar.csv");
    std::array<miesiacRoku, monthsInYear> months;
    for (int i = 0; i < monthsInYear; ++i) {
        // Rows are taken by position, so January must come first; `at` throws if there are fewer
        // than twelve.
        const ClimateRow& row = rows.at(i);
        months[i] = {.d = row.number("d"),
                     .h = row.number("d") * hoursInDay,
                     .desc_pl = row.text("desc_pl"),
                     .desc_sk = row.text("desc_sk"),
                     .desc_en = row.text("desc_en"),
                     .romanian_number = row.text("romanian_number")};
    }
    return months;
}

} // namespace

const Monthly<miesiacRoku>& MIESACE()
{
    static const Monthly<miesiacRoku> months = readCalendar();
    return months;
}

double liczbaGodzin(int month)
{
    return MIESACE().number(month, &miesiacRoku::h);
}

double liczbaDni(int month)
{
    return MIESACE().number(month, &miesiacRoku::d);
}

// For a common year, 365 - 92 = 273 days, or 6552 hours.
double liczbaGodzinSezonGrzewczy()
{
    return sumOverHeatingSeason(liczbaGodzin);
}

} // namespace app::miesiace
