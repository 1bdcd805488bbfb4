/*
 * Joins the stations of seven datasets into one list of pointers, made at the first call, and
 * searches it by id. The radiation figures all go through `irradiation`, whose NaN for a missing
 * value survives the later sums and divisions, so the other two functions need no checks of their
 * own.
 */
#include "app/calcData/stacjeAktynometryczne.h"

#include "app/calcData/miesiace.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_EE.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_LT.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_LV.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_MI_2008.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_MMC.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_SK.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_SLO.h"
#include "utils/find_record.h"

namespace app::stacjeAktynometryczne {

namespace {

constexpr double wattHoursPerKilowattHour = 1000;

// The order of the blocks is the order of the registry; the Slovenian stations enter sorted by
// name, not in file order.
std::vector<const stacjaMeteo*> gatherStations()
{
    std::vector<const stacjaMeteo*> all;
    for (const auto& block :
         {stacjeMeteo_MI_2008().stations(), stacjeMeteo_MMC().stations(), stacjeMeteo_SK().stations(),
          stacjeMeteo_SLO().stationsByName(), stacjeMeteo_EE().stations(), stacjeMeteo_LT().stations(),
          stacjeMeteo_LV().stations()})
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

} // namespace

const std::vector<const stacjaMeteo*>& STACJE_AKTYNOMETRYCZNE()
{
    static const std::vector<const stacjaMeteo*> stations = gatherStations();
    return stations;
}

const stacjaMeteo* getStacjaAktynometryczna(double id)
{
    // The list holds pointers, so a hit is a pointer to a pointer and needs one dereference to
    // give the station.
    const auto* found = utils::findRecord(STACJE_AKTYNOMETRYCZNE(), &stacjaMeteo::id, id);
    return found ? *found : nullptr;
}

double irradiation(const stacjaMeteo* station, int month, const QString& orientation)
{
    const auto* facing =
        utils::findRecord(orientations, &NumberKey<promieniowanieMiesiaca>::key, orientation);
    return station && facing ? station->promieniowanie.number(month, facing->member) : platform::notANumber;
}

// Energy over the month divided by all its hours: 74400 Wh/m² in January, over 744 hours, is 100
// W/m².
double meanIrradiance(const stacjaMeteo* station, int month, const QString& orientation)
{
    return irradiation(station, month, orientation) / miesiace::liczbaGodzin(month);
}

double heatingSeasonIrradiation(const stacjaMeteo* station, const QString& orientation)
{
    // One NaN month in the season makes the whole sum NaN, but a gap in June to August does no
    // harm because those months are not asked for.
    const auto inMonth = [&](int month) { return irradiation(station, month, orientation); };
    return miesiace::sumOverHeatingSeason(inMonth) / wattHoursPerKilowattHour;
}

} // namespace app::stacjeAktynometryczne
