#pragma once

#include "utils/find_record.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace app {

/// An age of heating system.
struct sprawnosc_zrodla_rekord {
    int id = 0;
    QString desc;
    double eta = 1; ///< Efficiency.
};

/// A payback time; {0, 0} means never.
struct okres_zwrotu_rekord {
    int y = 0;
    int m = 0;

    bool operator==(const okres_zwrotu_rekord&) const = default;
};

/// Carries twelve months into a year, once: {2, 12} is {3, 0}.
constexpr okres_zwrotu_rekord withMonthsCarried(okres_zwrotu_rekord time)
{
    return time.m >= 12 ? okres_zwrotu_rekord{time.y + 1, time.m - 12} : time;
}

/// The result for one fuel in one row. A saving is negative.
struct wynik_paliwa_rekord {
    double value_1m2 = 0;
    double value_em = 0;
    double value_em_CO2 = 0;
    /// A payback time in the row "PAYBACK", a number in all others.
    std::variant<double, okres_zwrotu_rekord> value;
    std::optional<double> value_gj, zarowka_liczba_lat, tv_liczba_lat; ///< In the row "PE".
    std::optional<double> drzewa_liczba, samochod_km;                  ///< In the row "GWP".
};

/// A row of a factor table; in the engine's result list it also carries a result for each fuel.
struct wspolczynnik_epd_rekord {
    QString symbol;
    QString desc;
    double gaz_ziemny = 0, elektr = 0, wegiel = 0, olej = 0;
    wynik_paliwa_rekord wynik_gaz_ziemny, wynik_elektr, wynik_wegiel, wynik_olej;
};

/// The symbols of the result list's rows.
namespace epd_symbol {
inline constexpr QLatin1String GWP("GWP"); ///< CO2 over the insulation's life, kg.
inline constexpr QLatin1String PE("PE");   ///< Primary energy, kWh a year.
inline constexpr QLatin1String ODP("ODP");
inline constexpr QLatin1String AP("AP");
inline constexpr QLatin1String POCP("POCP");
inline constexpr QLatin1String EP("EP");
inline constexpr QLatin1String COST("COST"); ///< € a year.
inline constexpr QLatin1String PAYBACK("PAYBACK");
} // namespace epd_symbol

/// Null when the list has no row with that symbol.
inline const wspolczynnik_epd_rekord* findResultRow(const std::vector<wspolczynnik_epd_rekord>& rows,
                                                    QLatin1String symbol)
{
    return utils::findRecord(rows, &wspolczynnik_epd_rekord::symbol, symbol);
}

/// A fuel, as the places of its factor and its result in a row: `row.*fuel.result`.
struct EpdFuel {
    QLatin1String key;
    double wspolczynnik_epd_rekord::*factor;
    wynik_paliwa_rekord wspolczynnik_epd_rekord::*result;
};

namespace epd_fuel {
using Row = wspolczynnik_epd_rekord;
inline constexpr EpdFuel gaz_ziemny{QLatin1String("gaz_ziemny"), &Row::gaz_ziemny, &Row::wynik_gaz_ziemny};
inline constexpr EpdFuel elektr{QLatin1String("elektr"), &Row::elektr, &Row::wynik_elektr};
/// What the report calls fuel heating.
inline constexpr EpdFuel wegiel{QLatin1String("wegiel"), &Row::wegiel, &Row::wynik_wegiel};
inline constexpr EpdFuel olej{QLatin1String("olej"), &Row::olej, &Row::wynik_olej};
inline constexpr std::array all{gaz_ziemny, elektr, wegiel, olej};
} // namespace epd_fuel

} // namespace app
