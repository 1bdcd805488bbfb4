/*
 * Holds the factor tables behind the savings figures and picks from them by country, fuel and age
 * of the heating system. One builder fills both countries' tables, so they can differ in three
 * figures only. The heating ages live in the shared `data` instead of a local static and are
 * filled when first asked for.
 */
#include "app/fizykaBudowli/epd/epd_data.h"

#include "app/config.h"
#include "app/data.h"
#include "app/lang.h"

namespace app::epd_data {

namespace {

using FactorTable = std::vector<wspolczynnik_epd_rekord>;

constexpr double gigajoulesPerKilowattHour = 0.0036;

// A price of 0.06 € per kWh becomes 0.06 / 0.0036, about 16.67 € per GJ, the unit of the "COST"
// row.
constexpr double pricePerGigajoule(double pricePerKilowattHour)
{
    return pricePerKilowattHour / gigajoulesPerKilowattHour;
}

/// The factors in which the countries differ. Prices are € per kWh.
struct NationalFactors {
    double electricityPrimaryEnergy;
    double gasPrice;
    double electricityPrice;
};

FactorTable factorTable(const NationalFactors& national)
{
    using namespace epd_symbol;
    // The four numbers fill the fuel fields by position, so swapping two of them compiles and
    // silently changes the results.
    return {
        // gaz_ziemny, elektr, wegiel, olej
        {GWP, "Greenhouse effect", 0.055, 0.081, 0.073, 0.071},
        {PE, "Use of primary energy", 1, national.electricityPrimaryEnergy, 1, 1.1},
        {ODP, "Depletion of ozone layer", 1.16e-8, 6e-9, 9.52e-9, 1.16e-8},
        {AP, "Acidification effect", 0.0000688, 0.0018, 0.001, 0.0002817},
        {POCP, "Potential for ozone creation", 0.0000158, 0.0013, 0.000158, 0.0000321},
        {EP, "Eutrophication", 0.0000121, 0.00049, 0.00054, 0.0000291},
        {COST, "Cost", pricePerGigajoule(national.gasPrice), pricePerGigajoule(national.electricityPrice),
         pricePerGigajoule(0.077), pricePerGigajoule(0.51)},
    };
}

} // namespace

const FactorTable& EPD_WSPOLCZYNNIKI_EMISJI_BE()
{
    static const FactorTable table =
        factorTable({.electricityPrimaryEnergy = 2.5, .gasPrice = 0.06, .electricityPrice = 0.2088});
    return table;
}

const FactorTable& EPD_WSPOLCZYNNIKI_EMISJI_NL()
{
    static const FactorTable table =
        factorTable({.electricityPrimaryEnergy = 1, .gasPrice = 0.049, .electricityPrice = 0.16});
    return table;
}

const FactorTable& EPD_WSPOLCZYNNIKI_EMISJI()
{
    // Static because a reference to it is returned. The country is compared anew at each call, so
    // a changed `config.country` counts from the next call on.
    static const FactorTable none;
    if (config.country == "bl")
        return EPD_WSPOLCZYNNIKI_EMISJI_BE();
    return config.country == "nl" ? EPD_WSPOLCZYNNIKI_EMISJI_NL() : none;
}

const std::vector<sprawnosc_zrodla_rekord>& EFFICIENCY_OF_HEATING_SOURCE_LIST()
{
    if (data.heatingAges.empty()) {
        data.heatingAges = {{3, lang.dane[2], 0.65},
                            {4, lang.dane[3], 0.7},
                            {5, lang.dane[4], 0.75},
                            {6, lang.dane[5], 0.85}};
    }
    return data.heatingAges;
}

const std::vector<sprawnosc_zrodla_rekord>& get_sprawnosci_lista(const QString&)
{
    return EFFICIENCY_OF_HEATING_SOURCE_LIST();
}

double get_eta(double id, QLatin1String fuel)
{
    // Only these three fuels depend on the age: id 5 gives 0.75 for gas, while `elektr` gets 1
    // whatever the id.
    const bool burnt =
        fuel == epd_fuel::gaz_ziemny.key || fuel == epd_fuel::wegiel.key || fuel == epd_fuel::olej.key;
    const auto* age =
        utils::findRecord(EFFICIENCY_OF_HEATING_SOURCE_LIST(), &sprawnosc_zrodla_rekord::id, id);
    return burnt && age ? age->eta : 1;
}

} // namespace app::epd_data
