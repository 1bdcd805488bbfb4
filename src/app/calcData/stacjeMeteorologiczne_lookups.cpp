// The lookups that the calculator does not use: months, zones, radiation and the ground.

#include "app/calcData/miesiace.h"
#include "app/calcData/stacjeAktynometryczne.h"
#include "app/calcData/stacjeMeteorologiczne.h"
#include "app/calcData/stacjeMeteorologiczneDane/daneMeteo_Grunt.h"
#include "utils/find_record.h"

#include <algorithm>
#include <cmath>

namespace app::stacjeMeteorologiczne {

namespace {

constexpr double percent = 100;

// Common path of the monthly getters: the member pointer picks the column. An unknown station
// gives NaN, which then spreads through any sum or product built on it.
double monthlyNumber(double id, int month, double daneMiesiaca::*key)
{
    const stacjaMeteo* station = getStacjaMeteo(id);
    return station ? station->data.number(month, key) : platform::notANumber;
}

const strefaKlimatu* findZone(double zone)
{
    return utils::findRecord(STREFY_KLIMATYCZNE(), &strefaKlimatu::id, zone);
}

double totalOverOrientations(const promieniowanieMiesiaca& month)
{
    double total = 0;
    for (const auto& orientation : orientations)
        total += month.*orientation.member;
    return total;
}

// Reduces a month table of either record type to month number, temperature and humidity. Humidity
// turns from percent into a fraction, so 80 becomes 0.8.
template <class Record>
Monthly<daneCWMiesiaca> seriesOf(const Monthly<Record>& months, double Record::*temperature,
                                 double Record::*humidity)
{
    // An empty table must stay empty; otherwise the loop would make up twelve months for it.
    if (months.empty())
        return {};
    std::array<daneCWMiesiaca, monthsInYear> series;
    for (int month = 1; month <= monthsInYear; ++month)
        series[month - 1] = {month, months.number(month, temperature),
                             months.number(month, humidity) / percent};
    return series;
}

} // namespace

// Subtracting the start of the list turns the found pointer into a position, so findRecord must
// return a pointer into that same list. An unknown id gives -1.
int getStacjaMeteoIndex(double id)
{
    const auto* found = utils::findRecord(STACJE_METEO(), &stacjaMeteo::id, id);
    return found ? int(found - STACJE_METEO().data()) : -1;
}

double getTemperatura(double id, int month)
{
    return monthlyNumber(id, month, &daneMiesiaca::te);
}

double getTemperaturaNieba(double id, int month)
{
    return monthlyNumber(id, month, &daneMiesiaca::tn);
}

double getLiczbaDniOgrzewania(double id, int month)
{
    return monthlyNumber(id, month, &daneMiesiaca::ld);
}

double getLiczbaGodzinOgrzewania(double id, int month)
{
    return getLiczbaDniOgrzewania(id, month) * miesiace::hoursInDay;
}

double getLiczbaGodzinOgrzewaniaRok(double id)
{
    return miesiace::sumOverHeatingSeason([id](int month) { return getLiczbaGodzinOgrzewania(id, month); });
}

// Sums (ti - outside) times heating days over the year: 20 inside, 5 outside and 30 days add 450.
// A NaN te selects the station's own monthly temperatures; any other value stands for all months.
// A month warmer than ti counts negatively, and an unknown station makes the total NaN.
double calcKlimatSd(double id, double ti, double te)
{
    double degreeDays = 0;
    for (int month = 1; month <= monthsInYear; ++month) {
        const double outside = std::isnan(te) ? getTemperatura(id, month) : te;
        degreeDays += (ti - outside) * getLiczbaDniOgrzewania(id, month);
    }
    return degreeDays;
}

double calcKlimatSg(double id, double ti)
{
    return calcKlimatSd(id, ti) * miesiace::hoursInDay;
}

// Plain mean of the twelve months, not weighted by their lengths; a single NaN month makes it NaN.
double SredniaRocznaTemperatura_calc(double id)
{
    double sum = 0;
    for (int month = 1; month <= monthsInYear; ++month)
        sum += getTemperatura(id, month);
    return sum / monthsInYear;
}

// Takes the yearly mean stored for the station's zone, so it can differ from the mean calculated
// from the months.
double SredniaRocznaTemperatura_value(double id)
{
    const strefaKlimatu* zone = findZone(getStrefaKlimatyczna(id));
    return zone ? zone->te_avg : platform::notANumber;
}

QString getStrefaKlimatycznaSymbol(double id)
{
    const strefaKlimatu* zone = findZone(getStrefaKlimatyczna(id));
    return zone ? zone->symbol : QString();
}

// An unknown zone falls back to defaultZone. That record is used without a null check, so the zone
// table has to contain it.
double TemperaturaObliczeniowaStrefa(double zone)
{
    const strefaKlimatu* found = findZone(zone);
    return (found ? found : findZone(defaultZone))->te;
}

double TemperaturaObliczeniowaMeteo(double id)
{
    return TemperaturaObliczeniowaStrefa(getStrefaKlimatyczna(id));
}

// Goes from the weather station to the radiation station it names. The radiation getters below
// pass on the null that an unknown id gives.
const stacjaMeteo* getStacjaAktynometryczna(double id)
{
    const stacjaMeteo* station = getStacjaMeteo(id);
    return station ? stacjeAktynometryczne::getStacjaAktynometryczna(station->stacja_aktynometryczna)
                   : nullptr;
}

double getPromieniowanieSloneczneMiesieczne(double id, int month, const QString& orientation)
{
    return stacjeAktynometryczne::irradiation(getStacjaAktynometryczna(id), month, orientation);
}

double getSredniePromieniowanieSloneczneMiesieczne(double id, int month, const QString& orientation)
{
    return stacjeAktynometryczne::meanIrradiance(getStacjaAktynometryczna(id), month, orientation);
}

double getPromieniowanieSloneczneRoczne(double id, const QString& orientation)
{
    return stacjeAktynometryczne::heatingSeasonIrradiation(getStacjaAktynometryczna(id), orientation);
}

// The month with the least radiation summed over the orientations, counted from 1: position 11
// gives 12. On a tie the earliest month wins.
double getMonthMinSol(double id)
{
    const stacjaMeteo* station = getStacjaMeteo(id);
    if (!station || station->promieniowanie.empty())
        return platform::notANumber;
    const auto& months = station->promieniowanie;
    return double(std::ranges::min_element(months, {}, totalOverOrientations) - months.begin() + 1);
}

Monthly<daneCWMiesiaca> getCWDaneMeteo(double id)
{
    const stacjaMeteo* station = getStacjaMeteo(id);
    if (!station)
        return {};
    return seriesOf(station->data, &daneMiesiaca::te, &daneMiesiaca::wilg_proc);
}

// Only an a of exactly 0 selects the first table. The column follows b: below 1 is R0, from 1 to
// below 3 is R1, and the rest, NaN included, is R3.
Monthly<daneCWMiesiaca> getCWDaneMeteoGrunt(double a, double b)
{
    using Ground = daneGruntuMiesiaca;
    const auto& table =
        a == 0 ? daneMeteo_Grunt::GRUNT_METEO_DATA_0() : daneMeteo_Grunt::GRUNT_METEO_DATA_10();
    const auto column = b < 1   ? &Ground::temperature_R0
                        : b < 3 ? &Ground::temperature_R1
                                : &Ground::temperature_R3;
    return seriesOf(table, column, &Ground::humidity);
}

} // namespace app::stacjeMeteorologiczne
