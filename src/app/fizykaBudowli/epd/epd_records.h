#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace app {

/// A payback time; {0, 0} means never.
struct okres_zwrotu_rekord {
    int y = 0;
    int m = 0;

    bool operator==(const okres_zwrotu_rekord&) const = default;
};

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

} // namespace app
