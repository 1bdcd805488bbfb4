#pragma once

#include "app/fizykaBudowli/epd/epd_records.h"

#include <map>

namespace app {

/// The kinds of building element.
namespace przegroda {
inline constexpr QLatin1String sciana("sciana");         ///< Wall.
inline constexpr QLatin1String stropodach("stropodach"); ///< Flat roof.
inline constexpr QLatin1String strop("strop");           ///< Ceiling.
inline constexpr QLatin1String podloga("podloga");       ///< Floor.
} // namespace przegroda

/// A construction period, with the U-values typical of it.
struct okres_budowy_rekord {
    /// A way of building an element.
    struct Option {
        QString hash;
        QString desc;
    };
    struct ZoneRow {
        int strefa_id = 0;
        std::map<QString, double> u; ///< W/(m²K), by the option's hash.
    };

    int rok_id = 0; ///< The first year; 0 for the earliest period.
    QString desc;
    QString uwagi; ///< The standard in force.
    std::vector<Option> opcje_sciana, opcje_stropodach;
    std::vector<ZoneRow> sciana, stropodach, strop, podloga;
};

} // namespace app

/// The savings engine's tables: each country's emission, energy and price factors, the efficiencies of
/// heating systems, and U-values by construction period.
namespace app::epd_data {

// Embodied energy and CO2 per unit of added thermal resistance, for an engine without layers
inline constexpr double TOTAL_ENERGY_CONSUMPTION_PER_FU = 0.00695;
inline constexpr double TOTAL_CO2_EMISSIONS_PER_FU = 0.75;

/// Of the empty cavity wall, W/(m²K).
inline constexpr double U_OLD_VALUE = 1.4;
/// Its resistance without the surfaces, m²K/W. The figures rest on this rounded value, not on 0.5443.
inline constexpr double R_ZERO_VALUE = 0.544;

/// Factors per GJ of fuel: "GWP" in tonnes of CO2, "PE" in GJ of primary energy, "COST" in €.
const std::vector<wspolczynnik_epd_rekord>& EPD_WSPOLCZYNNIKI_EMISJI_BE();
const std::vector<wspolczynnik_epd_rekord>& EPD_WSPOLCZYNNIKI_EMISJI_NL();
/// The table of `config.country`; empty for a country that has none.
const std::vector<wspolczynnik_epd_rekord>& EPD_WSPOLCZYNNIKI_EMISJI();

/// The oldest first, labelled for the whole run in the language that was live at the first use.
const std::vector<sprawnosc_zrodla_rekord>& EFFICIENCY_OF_HEATING_SOURCE_LIST();
const std::vector<sprawnosc_zrodla_rekord>& get_sprawnosci_lista(const QString& ignored = {});

/// The efficiency of a boiler of that age; 1 for electric heating and for an unknown id or fuel.
double get_eta(double id, QLatin1String fuel = {});

const std::vector<okres_budowy_rekord>& ROK_ID_ARRAY();

/// Without an option, or with one that the zone's row lacks, the row's first option counts.
/// NaN for a period, element or zone that the table lacks.
double get_u(double rok_id, const QString& element = przegroda::sciana, double strefa_id = 1,
             const std::optional<QString>& option = {});

/// Null for ceilings and floors, which have no options, and for an unknown period.
const std::vector<okres_budowy_rekord::Option>* rok_id_opcje(double rok_id,
                                                             const QString& element = przegroda::sciana);

} // namespace app::epd_data
