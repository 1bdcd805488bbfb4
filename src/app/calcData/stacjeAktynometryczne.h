#pragma once

#include "app/calcData/climate_records.h"

/// The registry of solar-radiation stations, over seven datasets of central and eastern Europe. The Belgian
/// and Dutch stations are not among them. Its first use builds all seven; the calculator never uses it.
namespace app::stacjeAktynometryczne {

/// The datasets' own records: Poland, Russia, Slovakia, Slovenia, Estonia, Lithuania, Latvia.
const std::vector<const stacjaMeteo*>& STACJE_AKTYNOMETRYCZNE();

/// Null when no station has the id.
const stacjaMeteo* getStacjaAktynometryczna(double id);

// A station's radiation on a wall that faces "N", "NE" and so on. NaN for a null station, and for a month or
// an orientation that it lacks.

/// Wh/m² in the month.
double irradiation(const stacjaMeteo* station, int month, const QString& orientation);
/// W/m² over the month, day and night.
double meanIrradiance(const stacjaMeteo* station, int month, const QString& orientation);
/// kWh/m² in the heating season.
double heatingSeasonIrradiation(const stacjaMeteo* station, const QString& orientation);

} // namespace app::stacjeAktynometryczne
