/*
 * Checks the savings engine against fixed figures: heat loss, results by indicator and fuel,
 * payback time, embodied energy and the stored form of a case. Several tests take the wall that
 * filledWall builds, run calc() and read its rows through values and extras, which find a row by
 * its symbol and walk the fuels in the order of epd_fuel::all. The engine consults the global
 * config when it runs, so a change of country between two calls alters the results of the same
 * object.
 */
#include "app/config.h"
#include "app/fizykaBudowli/epd/epd_calc.h"

#include <gmock/gmock.h>

namespace app {
namespace {

using namespace epd_symbol;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
using Payback = okres_zwrotu_rekord;
using Rows = std::vector<wspolczynnik_epd_rekord>;

/// 100 m² filled with 70 mm, heated by a boiler of 75 % efficiency.
epd_calc filledWall(double station = 4102, double price = 21)
{
    epd_calc engine;
    engine.meteo_id = station;
    engine.eta_id = 5;
    engine.material_A = 100;
    engine.set_data(0.07, 0.034, 0.029478, 1.5334, price);
    return engine;
}

/// Gas, electricity, fuel and oil.
template <class Value = double>
std::vector<Value> values(const Rows& rows, QLatin1String symbol)
{
    // findResultRow answers null when no row has the symbol, so ask for one that is present.
    // PAYBACK holds a Payback and not a number, which is why its callers must name Value.
    std::vector<Value> found;
    for (const EpdFuel& fuel : epd_fuel::all)
        found.push_back(std::get<Value>((findResultRow(rows, symbol)->*fuel.result).value));
    return found;
}

// The member pointers apply from left to right: first the fuel's result within the row, then the
// optional figure within that result. value() throws on an empty optional, so a missing figure
// fails the test and cannot pass for 0.
std::vector<double> extras(const Rows& rows, QLatin1String symbol,
                           std::optional<double> wynik_paliwa_rekord::*key)
{
    std::vector<double> found;
    for (const EpdFuel& fuel : epd_fuel::all)
        found.push_back((findResultRow(rows, symbol)->*fuel.result.*key).value());
    return found;
}

auto areNear(const std::vector<double>& expected, double tolerance = 0.0005)
{
    // Pointwise compares the lengths too, so a missing or surplus figure fails as well.
    return Pointwise(DoubleNear(tolerance), expected);
}

TEST(SavingsEngine, WorksOutTheHeatLossOfAFilledCavity)
{
    const epd_calc engine = filledWall();
    // The corrected values take the surfaces out of the resistance: 1 / 0.3606432 = 2.7728, less
    // 0.17 leaves 2.6028, which is 1 / 0.3841982.
    EXPECT_THAT(
        (std::vector{engine.u_new, engine.u_old_korekta(), engine.u_new_korekta(), engine.calc_delta_q()}),
        areNear({0.3606432, 1.8372703, 0.3841982, -0.2487003}, 5e-8));
}

TEST(SavingsEngine, GivesTheBelgianFigures)
{
    using Result = wynik_paliwa_rekord;
    const Rows rows = filledWall().calc();

    QStringList symbols;
    for (const auto& row : rows)
        symbols << row.symbol;
    // Joining the symbols checks the order of the rows as well as their presence.
    EXPECT_EQ(symbols.join(' '), "GWP PE ODP AP POCP EP COST PAYBACK");

    // Gas: 0.2487003 × 100 / 0.75 = 33.160 GJ, and × 277.78 gives 9211.2. Electricity skips the
    // division by 0.75 but has a factor of 2.5: 24.870 × 277.78 × 2.5 = 17271.
    EXPECT_THAT(values(rows, PE), areNear({-9211.198, -17270.996, -9211.198, -10132.317}));
    // These figures are quotients of the row's own value: 9211.198 / 1314 = 7.010 here and
    // 9211.198 / 3285 = 2.804 below.
    EXPECT_THAT(extras(rows, PE, &Result::zarowka_liczba_lat), areNear({-7.010, -13.144, -7.010, -7.711}));
    EXPECT_THAT(extras(rows, PE, &Result::tv_liczba_lat), areNear({-2.804, -5.258, -2.804, -3.084}));
    EXPECT_THAT(values(rows, COST), areNear({-552.667, -1442.462, -709.257, -4697.673}));
    EXPECT_THAT(values(rows, GWP), areNear({-91190.128, -100723.641, -121034.170, -117718.165}));
    // Again derived from the row: 91190.128 / 375 = 243.174 and 91190.128 / 0.15 = 607934.19.
    EXPECT_THAT(extras(rows, GWP, &Result::drzewa_liczba), areNear({-243.174, -268.596, -322.758, -313.915}));
    EXPECT_THAT(extras(rows, GWP, &Result::samochod_km),
                areNear({-607934.186, -671490.942, -806894.465, -784787.767}));
    // Years come first, then months. The engine's time is longer than a plain division: 2100 /
    // 552.667 is 3.8 years for gas, against the 3 years and 11 months expected.
    EXPECT_THAT(values<Payback>(rows, PAYBACK),
                ElementsAre(Payback{3, 11}, Payback{1, 6}, Payback{3, 1}, Payback{1, 0}));
    // The further indicators take no account of the boiler.
    EXPECT_THAT(values(rows, AP), areNear({-1.711, -44.766, -24.870, -7.006}));

    // This refers into rows, which must therefore outlive it.
    const Result& gas = findResultRow(rows, PE)->wynik_gaz_ziemny;
    EXPECT_THAT((std::vector{*gas.value_gj, gas.value_em, gas.value_em_CO2}),
                areNear({-33.160, 6.069, 315.7}));
}

TEST(SavingsEngine, FollowsTheCountryAtEveryRun)
{
    const epd_calc engine = filledWall(5102, 15);
    EXPECT_THAT(values(engine.calc(), COST), testing::Each(testing::IsNan())) << "no Belgian degree days";
    EXPECT_THAT(values<Payback>(engine.calc(), PAYBACK), testing::Each(Payback{}));

    // The same engine now finds degree days for its station: 0.2010634 × 100 / 0.75 × 277.78 =
    // 7446.85 for gas. Electricity has a factor of 1 here: 20.10634 × 277.78 = 5585.1.
    config.country = "nl";
    const Rows rows = engine.calc();
    EXPECT_NEAR(engine.calc_delta_q(), -0.2010634, 5e-8);
    EXPECT_THAT((std::vector{values(rows, PE)[0], values(rows, COST)[0], values(rows, GWP)[0],
                             values(rows, PE)[1], values(rows, COST)[1]}),
                areNear({-7446.852, -364.893, -73723.242, -5585.139, -893.615}));
    EXPECT_THAT(values<Payback>(rows, PAYBACK),
                ElementsAre(Payback{4, 3}, Payback{1, 9}, testing::_, testing::_));

    config.country = "de";
    // The COST row is absent here, yet PAYBACK keeps its row with an empty record for each fuel.
    EXPECT_EQ(findResultRow(engine.calc(), COST), nullptr);
    EXPECT_THAT(values<Payback>(engine.calc(), PAYBACK), testing::Each(Payback{}));
}

TEST(SavingsEngine, CountsTheSubsidyInTheSecondYear)
{
    // Gas saves 552.667 in a year and cannot cover 2100 in the first, so the subsidy matters: a
    // million ends the wait one month into the second year, and NaN leaves no payback. Oil saves
    // 4697.673 and is done within the first year, so even a NaN subsidy does not touch its result.
    const struct {
        double area, price, subsidy;
        Payback gas, oil;
    } cases[] = {
        {100, 21, 500, {3, 0}, {1, 0}}, // Twelve months carry into the year.
        {100, 21, 1e6, {1, 1}, {1, 0}},   {100, 21, platform::notANumber, {0, 0}, {1, 0}},
        {100, 135, 0, {29, 11}, {2, 11}}, {100, 136, 0, {0, 0}, {3, 0}}, // Beyond thirty years.
        {0, 21, 0, {0, 0}, {0, 0}},       {0, 21, 1, {1, 0}, {1, 0}},
    };
    for (const auto& [area, price, subsidy, gas, oil] : cases) {
        epd_calc engine = filledWall(4102, price);
        engine.material_A = area;
        engine.fundings = subsidy;
        EXPECT_THAT(values<Payback>(engine.calc(), PAYBACK), ElementsAre(gas, testing::_, testing::_, oil))
            << area << " m² at " << price << " with " << subsidy;
    }
}

TEST(SavingsEngine, SavesNothingWithoutInsulationAndKnowsNothingWithoutAStation)
{
    epd_calc engine;
    engine.material_A = 100;
    EXPECT_THAT(engine.calc_delta_q(), testing::IsNan());

    // With a station but no set_data the results are true zeros, no longer NaN.
    engine.meteo_id = 4101;
    const Rows rows = engine.calc();
    for (const QLatin1String symbol : {GWP, PE, ODP, AP, POCP, EP, COST})
        EXPECT_THAT(values(rows, symbol), testing::Each(0.0));
    EXPECT_THAT(values<Payback>(rows, PAYBACK), testing::Each(Payback{}));
}

TEST(SavingsEngine, TakesOutTheSurfacesOfEachKindOfElement)
{
    // A U-value of 0.5 is a resistance of 2, so a sciana keeps 2 - 0.17 = 1.83 and an okno keeps
    // all of it.
    const std::pair<const char*, double> surfaces[] = {
        {"sciana", 0.17}, {"stropodach", 0.14}, {"strop", 0.14}, {"podloga", 0.21}, {"okno", 0}};
    for (const auto& [kind, resistance] : surfaces)
        EXPECT_NEAR(1 / epd_calc(kind, 0.5).u_new_korekta(), 2 - resistance, 1e-12) << kind;
}

TEST(SavingsEngine, SumsTheEmbodiedEnergyOfLayersOrEstimatesIt)
{
    const auto figures = [](const energia_wbudowana_rekord& e) {
        return std::vector{e.em, e.em_CO2, e.em_A, e.em_CO2_A};
    };
    // The first number of a layer multiplies the next two: 2 × 0.1 + 1 × 0.4 = 0.6 and 2 × 3 + 1 ×
    // 5 = 11. The fourth is the share of the area, whole when left out: 6 × 10 + 5 × 10 × 0.5 =
    // 85.
    epd_calc engine("sciana", 0.25, {{2, 0.1, 3}, {1, 0.4, 5, 0.5}},
                    QVariantMap{{"material_A", 10}, {"obl_status", 2}, {"u_value", 0.5}});
    EXPECT_THAT(figures(engine.calc_energy_for_manufakturing()), areNear({0.6, 11, 4, 85}, 1e-12));

    engine.set_layers({});
    // Without layers the estimate follows the resistance of u_value: 1 / 0.5 × 0.75 = 1.5, and 15
    // over the area of 10.
    EXPECT_THAT(figures(engine.calc_energy_for_manufakturing()), areNear({0.0139, 1.5, 0.139, 15}, 1e-12));
    // With true the gain in resistance counts instead: 4 is 1 / 0.25 from the constructor, and (4
    // - 0.551) × 0.75 = 2.587.
    EXPECT_NEAR(engine.calc_energy_for_manufakturing(true).em_CO2, (4 - 1 / 1.815) * 0.75, 1e-12);
}

TEST(SavingsEngine, RestoresAStoredCaseAndFillsItsGaps)
{
    epd_calc engine;
    engine.data({{"meteo_id", "4101"},
                 {"obl_status", 2},
                 {"u_status", 2},
                 {"rok_id", 1992},
                 {"przegroda_opcja", "opcja_4"},
                 {"przegroda_rodzaj", "strop"},
                 {"u_new", 0.2}});
    EXPECT_EQ(engine.meteo_id, 4101);
    EXPECT_EQ(engine.strefa_id(), 3);
    EXPECT_EQ(engine.u_old(), 0.55);
    // The stored u_new of 0.2 is not taken over.
    EXPECT_EQ(engine.u_new, 1.815);
    EXPECT_EQ(engine.hash.value().size(), 32);
    // A NaN U-value in the constructor must not disturb the stored case: all of it, the generated
    // hash included, has to survive the round trip.
    EXPECT_EQ(epd_calc("sciana", platform::notANumber, {}, engine.data()).data(), engine.data());

    engine.data({{"hash", "case"}, {"meteo_id", "Uccle"}});
    // Loading replaces the whole case: fields missing from the new map return to their defaults
    // and keep nothing of the previous load, and a station that is no number does the same. The
    // option alone ends up as an invalid QVariant.
    QVariantMap fresh = epd_calc().data();
    fresh["hash"] = "case";
    fresh["przegroda_opcja"] = {};
    EXPECT_EQ(engine.data(), fresh);
}

} // namespace
} // namespace app
