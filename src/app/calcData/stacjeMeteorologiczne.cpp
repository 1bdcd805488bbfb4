/*
 * Lists the Belgian and Dutch stations once and answers questions by id from that list. Where the
 * caller names no source or basis, `config.country` decides at the time of the call.
 */
#include "app/calcData/stacjeMeteorologiczne.h"

#include "app/AppConfig/Config.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_BE.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_NL.h"
#include "app/config.h"
#include "utils/find_record.h"

namespace app::stacjeMeteorologiczne {

namespace {

constexpr auto belgianBasis = "hdd_15_15";
constexpr auto dutchBasis = "hdd_18_10";

// Empty for any other country, which `getKlimatHDD` then answers with NaN.
QString basisOfCountry()
{
    if (config.country == "bl")
        return belgianBasis;
    return config.country == "nl" ? dutchBasis : "";
}

} // namespace

const std::vector<const stacjaMeteo*>& STACJE_METEO()
{
    const auto& be = stacjeMeteo_BE();
    const auto& nl = stacjeMeteo_NL();
    // Picked by hand, so a station added to a dataset is found by id only once it is listed here
    // too.
    static const std::vector<const stacjaMeteo*> stations{
        &be.oostende, &be.saint_hubert, &be.uccle,     &nl.de_built,  &nl.wageningen, &nl.zuid_limburg,
        &nl.de_kooy,  &nl.amsterdam,    &nl.rotterdam, &nl.eindhoven, &nl.groningen};
    return stations;
}

const std::vector<strefaKlimatu>& STREFY_KLIMATYCZNE()
{
    return climateZones();
}

std::vector<const stacjaMeteo*> listaStacjiMeteo(const QString& src)
{
    // Only a null `src` selects the country's default; an empty string that is not null is
    // compared as a tag.
    const QString tag = src.isNull() ? Config::DEFAUL_METEO_DB.value(config.country) : src;
    // A copy, so that the filtering leaves the shared list whole.
    std::vector<const stacjaMeteo*> stations = STACJE_METEO();
    std::erase_if(stations, [&](const stacjaMeteo* station) { return station->src != tag; });
    return stations;
}

const stacjaMeteo* getStacjaMeteo(double id)
{
    const auto* found = utils::findRecord(STACJE_METEO(), &stacjaMeteo::id, id);
    return found ? *found : nullptr;
}

double getKlimatHDD(double id, const QString& key)
{
    const QString basis = key.isNull() ? basisOfCountry() : key;
    qCDebug(climateLog).noquote() << "hdd_key =" << basis;
    const stacjaMeteo* station = getStacjaMeteo(id);
    if (station && basis == belgianBasis)
        return station->hdd_15_15;
    if (station && basis == dutchBasis)
        return station->hdd_18_10;
    return platform::notANumber;
}

int getStrefaKlimatyczna(double id)
{
    const stacjaMeteo* station = getStacjaMeteo(id);
    // Two cases differ here: an unknown station gives the default zone 3, a known one without a
    // zone gives 0.
    return station ? station->strefa_id : defaultZone;
}

} // namespace app::stacjeMeteorologiczne
