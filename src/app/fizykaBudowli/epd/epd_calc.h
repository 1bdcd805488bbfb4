#pragma once

#include "app/fizykaBudowli/epd/epd_data.h"
#include "platform/base/numbers.h"

#include <QVariantMap>

namespace app {

/// An added layer of insulation.
struct warstwa_przegrody_rekord {
    double R = 0;             ///< Thermal resistance, m²K/W.
    double eko_efekt_PE = 0;  ///< Embodied primary energy, GJ per m² and unit of R.
    double eko_efekt_GWP = 0; ///< Embodied CO2 per m² and unit of R.
    std::optional<double> f;  ///< Multiplies the area.
};

/// What making the insulation took: energy in GJ and CO2, per m² and (`_A`) over the whole area.
struct energia_wbudowana_rekord {
    double em = 0;
    double em_CO2 = 0;
    double em_A = 0;
    double em_CO2_A = 0;
};

/// The savings engine: what insulating an area changes in energy, cost and emissions, and when it has paid
/// for itself. For a run, set `meteo_id`, `eta_id` and `material_A`, call `set_data`, then `calc`.
/// Nothing is rounded here, and reordering a formula can move the last digit of a shown figure.
class epd_calc {
public:
    // Outer (RSE) and inner (RSI) surface resistances, m²K/W, for horizontal, upward and downward heat flow
    static constexpr double RSE_POZIOMY = 0.04, RSI_POZIOMY = 0.13;
    static constexpr double RSE_W_GORE = 0.04, RSI_W_GORE = 0.1;
    static constexpr double RSE_W_DOL = 0.04, RSI_W_DOL = 0.17;
    static constexpr double RSE_GRUNT = 0;

    static constexpr double DEFAULT_METEO_ID = 52;
    static constexpr double U_WITHOUT_INSULATION = 1.815;
    /// The old U-value is `u_value`, or that of the construction period.
    static constexpr double U_STATUS_ZNANY = 1, U_STATUS_NIEZNANY = 2;
    /// The element is new, or is being modernised.
    static constexpr double OBL_STATUS_NOWY = 1, OBL_STATUS_MODERNIZOWANY = 2;

    // The everyday equivalents
    static constexpr double DRZEWO_ASYMILACJA = 7.5;   ///< kg of CO2 that a tree takes up in a year.
    static constexpr double SAMOCHOD_EMISJA_KM = 0.15; ///< kg of CO2 that a car emits in a kilometre.
    static constexpr double SAMOCHOD_EMISJA_DYSTANS = 65.3;
    static constexpr double ZAROWKA_MOC = 60, ZAROWKA_CZAS_PRACY_DZIEN = 24; ///< A bulb: W, hours a day.
    static constexpr double TV_MOC = 150, TV_CZAS_PRACY_DZIEN = 24;

    // People heat a warmer house more, and nobody heats around the clock
    static constexpr double REBOUND_EFFECT = 0.8;
    static constexpr double INTERMITTENT_COEFFICIENT = 0.9;

    static constexpr double defaultPriceGrowth = 0.03;
    static constexpr double defaultDiscountRate = 0.045;
    static constexpr int paybackHorizonYears = 30;

    explicit epd_calc(QString kind = przegroda::sciana, double newU = platform::notANumber,
                      std::vector<warstwa_przegrody_rekord> addedLayers = {},
                      const std::optional<QVariantMap>& state = {});

    void set_layers(std::vector<warstwa_przegrody_rekord> list);

    /// The case as a record that can be stored.
    QVariantMap data() const;
    /// Takes over a stored case, all but its kind of element and its new U-value. A number that is absent or
    /// unreadable falls back to its start value, and a case without a hash gets a new one.
    void data(const QVariantMap& state);

    /// Sets up the cavity wall filled with `d` metres of insulation. `pe` and `gwp` are per unit of thermal
    /// resistance, and `fundings` is the whole subsidy.
    void set_data(double d, double lambda, double pe = 0, double gwp = 0, double cost_m2 = 0,
                  double fundings = 0, double wzrost_ceny = defaultPriceGrowth,
                  double inflacja = defaultDiscountRate);

    double u_old() const;
    /// The U-value with the surface resistances of this kind of element taken out.
    double u_korekta(double U) const;
    double u_old_korekta() const { return u_korekta(u_old()); }
    double u_new_korekta() const { return u_korekta(u_new); }
    /// The station's climate zone; 3 for a station without one.
    double strefa_id() const;

    /// Without layers it is estimated from the resistance gained: over an element without any insulation
    /// when the flag is set, else over the old element.
    energia_wbudowana_rekord calc_energy_for_manufakturing(bool flag = false) const;

    /// The yearly change of heat loss, GJ per m², with the embodied energy spread over the insulation's life.
    /// NaN when the station has no degree days on the country's basis.
    double calc_delta_q() const;

    /// Years and months until the discounted savings cover the investment; {0, 0} when they never do.
    /// The subsidy counts in the second year, so it never shortens a payback below one year.
    /// `energy` is GJ a year, of either sign, and `price` is € per GJ.
    okres_zwrotu_rekord calc_costs(double energy, double investment, double price,
                                   int years = paybackHorizonYears) const;

    /// The country's factor rows with their results, then the row "PAYBACK".
    std::vector<wspolczynnik_epd_rekord> calc() const;
    /// How often `calc` has run in this program, by any engine. The results screen runs it exactly once
    /// for each change that it follows, and this is how that can be seen from outside.
    static long runs();

    std::optional<QString> hash;
    double eta_id = 0; ///< The age of the heating system.
    double meteo_id = DEFAULT_METEO_ID;
    double material_A = 0; ///< m²
    QString przegroda_rodzaj;
    std::optional<QString> przegroda_opcja = "opcja";
    double rok_id = 0;
    double u_status = U_STATUS_ZNANY;
    double u_value = U_WITHOUT_INSULATION;
    double obl_status = OBL_STATUS_NOWY;
    double u_new = U_WITHOUT_INSULATION;
    double cost_m2 = 0;  ///< Installed, €.
    double fundings = 0; ///< The whole subsidy, €.
    double wzrost_ceny = defaultPriceGrowth;
    double inflacja = defaultDiscountRate;
    std::vector<warstwa_przegrody_rekord> layers;

private:
    void completeResult(wspolczynnik_epd_rekord& row, const EpdFuel& fuel) const;
    wspolczynnik_epd_rekord paybackRow(const wspolczynnik_epd_rekord* prices, double deltaQ) const;
};

} // namespace app
