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

/// The place in `STACJE_METEO`; -1 when no station has the id.
int getStacjaMeteoIndex(double id);

// The monthly climate. NaN for an unknown station, for one without months, and for a month outside 1 to 12.

double getTemperatura(double id, int month);
double getTemperaturaNieba(double id, int month); ///< Of the sky.
double getLiczbaDniOgrzewania(double id, int month);
double getLiczbaGodzinOgrzewania(double id, int month);
/// The heating hours of the heating season: those of June to August do not count.
double getLiczbaGodzinOgrzewaniaRok(double id);

inline constexpr double defaultInsideTemperature = 20;

/// The degree days of all twelve months at the inside temperature `ti`. A `te` that is a number stands in for
/// the outside temperature of every month.
double calcKlimatSd(double id, double ti = defaultInsideTemperature, double te = platform::notANumber);
/// Degree hours.
double calcKlimatSg(double id, double ti = defaultInsideTemperature);
/// The plain mean of the months, not weighted by their lengths.
double SredniaRocznaTemperatura_calc(double id);
/// Empty for a station without months.
Monthly<daneCWMiesiaca> getCWDaneMeteo(double id);

// The station's zone.

/// The zone's yearly mean temperature; NaN for a station that lies in no zone.
double SredniaRocznaTemperatura_value(double id);
/// Empty for a station that lies in no zone.
QString getStrefaKlimatycznaSymbol(double id);
/// The design outdoor temperature; that of the default zone when there is no such zone.
double TemperaturaObliczeniowaStrefa(double zone);
double TemperaturaObliczeniowaMeteo(double id);

// The radiation at the station's radiation station. The Belgian and Dutch stations name themselves, and the
// radiation registry holds none of them, so for these stations the answers are null and NaN.

const stacjaMeteo* getStacjaAktynometryczna(double id);
/// Wh/m² in the month.
double getPromieniowanieSloneczneMiesieczne(double id, int month, const QString& orientation);
/// W/m² over the month.
double getSredniePromieniowanieSloneczneMiesieczne(double id, int month, const QString& orientation);
/// kWh/m² in the heating season.
double getPromieniowanieSloneczneRoczne(double id, const QString& orientation);

/// The first month with the least radiation in the station's own table; NaN for a station without one.
double getMonthMinSol(double id);

/// The year in the ground: from set 0 when `a` is 0, else from set 10; the temperatures R0 when `b` is below
/// 1, R1 when it is below 3, else R3.
Monthly<daneCWMiesiaca> getCWDaneMeteoGrunt(double a, double b);

} // namespace app::stacjeMeteorologiczne
