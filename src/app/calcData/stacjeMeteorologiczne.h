#pragma once

#include "app/calcData/climate_records.h"

/// The climate stations that the calculator offers: those of Belgium and the Netherlands. A station is
/// named by its id, and the records handed out are the datasets' own, which live as long as the program.
namespace app::stacjeMeteorologiczne {

inline constexpr int DEFAULT_STACJA_METEO = 5105;
/// Stands in for the zone of a station that is unknown.
inline constexpr int defaultZone = 3;

/// In the order of the station picker.
const std::vector<const stacjaMeteo*>& STACJE_METEO();
const std::vector<strefaKlimatu>& STREFY_KLIMATYCZNE();

/// The stations with that source tag; without one, those of `config.country`.
std::vector<const stacjaMeteo*> listaStacjiMeteo(const QString& src = {});

/// Null when no station has the id.
const stacjaMeteo* getStacjaMeteo(double id);

/// A year's heating degree days under "hdd_15_15" or "hdd_18_10"; without a key, on the basis that
/// `config.country` uses. NaN when there is no such station, basis or value.
double getKlimatHDD(double id, const QString& key = {});

/// 0 for a station that lies in no zone.
int getStrefaKlimatyczna(double id);

} // namespace app::stacjeMeteorologiczne
