/*
 * Checks the climate datasets and the radiation registry built on them against known figures.
 * Helpers flatten a station's months into a plain series of numbers, which the tests then sum,
 * search for extremes, compare between stations or check for NaN. The registry is examined for
 * order, identity and lookups, and the datasets for rules that hold within a country and for
 * values borrowed from another. One test uses a separate process because it depends on which
 * datasets have already been built.
 */
#include "app/calcData/miesiace.h"
#include "app/calcData/stacjeAktynometryczne.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_EE.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_LT.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_LV.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_MI_2008.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_MMC.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_SK.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_SLO.h"
#include "app/fizykaBudowli/epd/epd_calc.h"

#include <gmock/gmock.h>

#include <numeric>
#include <set>

namespace app {
namespace {

using namespace stacjeAktynometryczne;
using testing::Each;
using testing::ElementsAre;
using testing::IsNan;
using Key = double daneMiesiaca::*;
using Series = std::vector<double>;

// Gives January to December in order, twelve values for a full year. The loop yields the months
// themselves, whereas access by index starts at 1 for January.
Series series(const stacjaMeteo& station, Key key)
{
    Series values;
    for (const daneMiesiaca& month : station.data)
        values.push_back(month.*key);
    return values;
}

// Goes month by month and, within a month, by orientation. Twelve months of eight orientations
// make 96 values, so the last eight are December's, which KeepThePolishRules relies on.
Series radiation(const stacjaMeteo& station)
{
    Series values;
    for (const promieniowanieMiesiaca& month : station.promieniowanie) {
        for (const auto& orientation : orientations)
            values.push_back(month.*orientation.member);
    }
    return values;
}

double sum(const Series& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// Fixes the member now and takes the station later, giving the function shape that the table of
// extremes stores.
auto monthly(Key key)
{
    return [key](const stacjaMeteo& station) { return series(station, key); };
}

// A single value wrapped in a Series, so that it fits the same table as the monthly figures. It is
// rounded to hundredths: temperatures adding up to 107.8 give 8.9833 and then 8.98.
Series yearlyMean(const stacjaMeteo& station)
{
    return {std::round(sum(series(station, &daneMiesiaca::te)) / 12 * 100) / 100};
}

// Writes each value with that many decimals and reads it back: 18152.6 survives one decimal but
// returns as 18153 with none. NaN fails, since it is unequal to itself, and an empty series
// passes.
bool hasDecimals(const Series& values, int decimals)
{
    return std::ranges::all_of(
        values, [&](double value) { return QString::number(value, 'f', decimals).toDouble() == value; });
}

// Position and id are separate things: position 54 holds id 52. Comparing addresses shows that the
// registry points at the dataset's record and not at a copy.
TEST(RadiationRegistry, HoldsTheDatasetsOwnRecordsInItsOrder)
{
    const struct {
        int position, id;
        const stacjaMeteo& station;
        const char* head;
    } cases[] = {
        {0, 2, stacjeMeteo_MI_2008().Bialystok, "MI_2008|12 295 0|Białystok|IV"},
        {24, 24, stacjeMeteo_MI_2008().Lebork, "MI_2008|12 125 0|Lębork|I"},
        {54, 52, stacjeMeteo_MI_2008().Warszawa_Okecie, "MI_2008|12 375 0|Warszawa Okęcie|III"},
        {61, 1002, stacjeMeteo_MMC().Moskwa, "velmor|27 515 5|Moskwa (Moc\u043A\u0432\u0430)|IV"},
        {62, 1001, stacjeMeteo_MMC().Vyborg, "velmor|22 892 0|Vyborg (Выборг)|I"},
        {63, 2001, stacjeMeteo_SK().banska_bystrica, "meteonorm_sk|interpolation_2001|Banská Bystrica|0"},
        {86, 2024, stacjeMeteo_SK().strbske_pleso, "meteonorm_sk|119330|Štrbské Pleso|0"},
        {93, 4018, stacjeMeteo_SLO().ajdovscina, "meteonorm_slo|svn_4018|AJDOVŠČINA|0"},
        {111, 4008, stacjeMeteo_SLO().velenje, "meteonorm_slo|svn_4008|VELENJE|0"},
        {112, 3001, stacjeMeteo_EE().Haapsalu, "estimate_ee|estimate_3001|Haapsalu|0"},
        {127, 3104, stacjeMeteo_LT().Kedainiai, "meteonorm_lt|interpolation_3104|Kėdainiai|0"},
        {150, 3216, stacjeMeteo_LV().Vecumi, "estimate_lv|estimate_3216|Vecumi|0"},
    };
    // An assertion, because the positions below run up to 150 and would index beyond a shorter
    // list.
    ASSERT_EQ(STACJE_AKTYNOMETRYCZNE().size(), 151u);
    for (const auto& [position, id, station, head] : cases) {
        EXPECT_EQ(STACJE_AKTYNOMETRYCZNE()[position], &station) << head;
        EXPECT_EQ(getStacjaAktynometryczna(id), &station) << head;
        EXPECT_EQ((QStringList{station.src, station.ns, station.desc, station.strefa}.join('|')), head);
    }
    // 4101 is a Belgian climate station, which the registry does not hold, and NaN equals no id.
    for (const double unknown : {0.0, 51.0, 58.0, 4101.0, 5105.0, platform::notANumber})
        EXPECT_EQ(getStacjaAktynometryczna(unknown), nullptr) << unknown;
}

TEST(RadiationRegistry, ReachesEveryStationWithAWholeYear)
{
    for (const stacjaMeteo* station : STACJE_AKTYNOMETRYCZNE()) {
        SCOPED_TRACE(station->id);
        EXPECT_EQ(getStacjaAktynometryczna(station->stacja_aktynometryczna), station);
        EXPECT_TRUE(hasDecimals(series(*station, &daneMiesiaca::te), 1));
        EXPECT_THAT(series(*station, &daneMiesiaca::hdd), testing::AllOf(testing::SizeIs(12), Each(IsNan())));
        ASSERT_EQ(radiation(*station).size(), 96u);
        for (const promieniowanieMiesiaca& month : station->promieniowanie) {
            for (const auto& orientation : orientations)
                EXPECT_GE(month.*orientation.member, month.N);
        }
    }
}

TEST(RadiationRegistry, ReadsAStationsRadiation)
{
    const stacjaMeteo* warsaw = getStacjaAktynometryczna(52);
    EXPECT_EQ(irradiation(warsaw, 1, "S"), 42377);
    // February has 28 days of 24 hours, so the month's sum is divided by 672.
    EXPECT_EQ(meanIrradiance(warsaw, 2, "NW"), 25653.0 / 672);
    EXPECT_EQ(heatingSeasonIrradiation(warsaw, "S"), 560.116);
    // Month 0, month 13, an unknown orientation and a null station each give NaN.
    EXPECT_THAT((Series{irradiation(warsaw, 13, "S"), meanIrradiance(warsaw, 0, "S"),
                        heatingSeasonIrradiation(warsaw, "up"), irradiation(nullptr, 1, "S")}),
                Each(IsNan()));
}

TEST(RadiationRegistry, IsNotBuiltByARunOfTheEngine)
{
    // In a process of its own, where no other test has built a dataset.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process. The handler ends each message with a semicolon instead of a line
    // break, so the whole log can be matched as one line, and std::_Exit leaves without running
    // static destructors.
    const auto run = [] {
        qSetMessagePattern("%{message}");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
            std::fprintf(stderr, "%s;", qPrintable(line));
        });
        QLoggingCategory::setFilterRules("vantoscope.climate.debug=true");
        epd_calc engine;
        engine.meteo_id = 4102;
        engine.calc();
        std::_Exit(0);
    };
    // The anchors make a further message fail the test, so another dataset that reports its
    // building would show up here.
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^hdd_key = hdd_15_15;dataset = be;dataset = nl;$");
}

TEST(ClimateDatasets, ReachTheirBoundsAtTheRightStations)
{
    const auto& pl = stacjeMeteo_MI_2008();
    const auto& sk = stacjeMeteo_SK();
    const auto& si = stacjeMeteo_SLO();
    const auto& lt = stacjeMeteo_LT();
    /// Without a station, any may hold the value; without a value, the station may have any.
    struct Extreme {
        // When empty, the found value is compared with itself, which passes.
        std::optional<double> value;
        const stacjaMeteo* station = nullptr;
    };
    const struct {
        const ClimateDataset& dataset;
        std::function<Series(const stacjaMeteo&)> values;
        Extreme lowest, highest;
    } cases[] = {
        {pl, monthly(&daneMiesiaca::te), {-7.9, &pl.Kasprowy_Wierch}, {19.7, &pl.Nowy_Sacz}},
        {pl, monthly(&daneMiesiaca::t_min), {-26.2, &pl.Suwalki}, {}},
        {pl, monthly(&daneMiesiaca::t_max), {}, {36.5, &pl.Gorzow_Wielkopolski}},
        {pl, monthly(&daneMiesiaca::tn), {-18.9, &pl.Kasprowy_Wierch}, {12.6, &pl.Nowy_Sacz}},
        {pl, monthly(&daneMiesiaca::wilg_proc), {68.7, &pl.Zielona_Gora}, {90.1, &pl.Suwalki}},
        {pl, yearlyMean, {-0.69, &pl.Kasprowy_Wierch}, {8.98, &pl.Legnica}},
        {pl, radiation, {12998, &pl.Suwalki}, {136642, &pl.Sandomierz}},
        {sk, monthly(&daneMiesiaca::te), {-5, &sk.strbske_pleso}, {21.2, &sk.hurbanova}},
        {sk, monthly(&daneMiesiaca::wilg_proc), {60}, {88}},
        {sk, yearlyMean, {{}, &sk.strbske_pleso}, {{}, &sk.hurbanova}},
        {si, monthly(&daneMiesiaca::te), {-3}, {23}},
        {lt, monthly(&daneMiesiaca::te), {-4.2, &lt.Ignalina}, {18.4, &lt.Kaunas}},
        {lt, monthly(&daneMiesiaca::wilg_proc), {65}, {91}},
        {lt, yearlyMean, {{}, &lt.Ignalina}, {{}, &lt.Klaipeda}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        // Sorted by value, so the first entry is the minimum and the last the maximum, each with
        // the stations that reach it.
        std::map<double, std::set<const stacjaMeteo*>> holders;
        for (const stacjaMeteo* station : row.dataset.stations()) {
            for (const double value : row.values(*station)) {
                // A NaN key would break the ordering of the map, so the test stops at it.
                ASSERT_FALSE(std::isnan(value)) << station->id;
                holders[value].insert(station);
            }
        }
        // Taking the first and last entries needs a map that is not empty, hence at least one
        // station with values.
        for (const auto& [expected, found] :
             {std::pair(row.lowest, *holders.begin()), {row.highest, *holders.rbegin()}}) {
            EXPECT_EQ(found.first, expected.value.value_or(found.first));
            if (expected.station) {
                // The named station must hold the extreme alone; a tie fails.
                EXPECT_THAT(found.second, ElementsAre(expected.station));
            }
        }
    }
}

TEST(ClimateDatasets, KeepThePolishRules)
{
    const double heatingDaysOfZone[] = {242, 227, 222, 232, 252};
    std::set<Series> temperatures, radiations;
    std::vector<int> withDecimals, withFlatDecember;
    for (const stacjaMeteo* station : stacjeMeteo_MI_2008().stations()) {
        SCOPED_TRACE(station->id);
        // Zones count from 1 and the array from 0, so zone 3 reads 222 days.
        EXPECT_EQ(sum(series(*station, &daneMiesiaca::ld)), heatingDaysOfZone[station->strefa_id - 1]);
        for (const daneMiesiaca& month : station->data)
            EXPECT_TRUE(month.t_min <= month.te && month.te <= month.t_max);
        // In January, November and December the three northern orientations share one value.
        for (const int dark : {1, 11, 12}) {
            const promieniowanieMiesiaca& month = *station->promieniowanie[dark];
            EXPECT_TRUE(month.N == month.NE && month.N == month.NW);
        }
        const Series light = radiation(*station);
        EXPECT_TRUE(hasDecimals(light, 1));
        if (!hasDecimals(light, 0))
            withDecimals.push_back(station->id);
        if (std::count(light.end() - 8, light.end(), light.back()) == 8)
            withFlatDecember.push_back(station->id);
        temperatures.insert(series(*station, &daneMiesiaca::te));
        radiations.insert(light);
    }
    // A set drops duplicates, so two stations with the same twelve temperatures would lower the
    // count.
    EXPECT_EQ(temperatures.size(), 61u);
    EXPECT_EQ(radiations.size(), 61u);
    EXPECT_THAT(withDecimals, ElementsAre(3, 14, 23, 24, 28, 33, 38, 42, 45, 64));
    EXPECT_THAT(withFlatDecember, ElementsAre(6, 7, 9, 14, 18, 19, 24, 26, 43, 64));
    EXPECT_EQ(stacjeMeteo_MI_2008().Bydgoszcz.promieniowanie[1]->N, 18152.6);
    EXPECT_EQ(stacjeMeteo_MI_2008().Ketrzyn.promieniowanie[12]->S, 18775.3);
}

TEST(ClimateDatasets, LendPolishValuesToTheRussianStations)
{
    const stacjaMeteo& vyborg = stacjeMeteo_MMC().Vyborg;
    const stacjaMeteo& gdansk = stacjeMeteo_MI_2008().Gdansk_Port_Polnocny;
    EXPECT_EQ(vyborg.promieniowanie, gdansk.promieniowanie);
    EXPECT_EQ(stacjeMeteo_MMC().Moskwa.promieniowanie, stacjeMeteo_MI_2008().Bialystok.promieniowanie);
    // These days add up to 242, the figure of the first Polish zone, and Vyborg's own zone is I.
    EXPECT_THAT(series(vyborg, &daneMiesiaca::ld), ElementsAre(31, 28, 31, 30, 20, 0, 0, 0, 10, 31, 30, 31));
    const daneMiesiaca& january = *vyborg.data[1];
    EXPECT_THAT((Series{january.te, january.t_min, january.t_max, january.tn, january.wilg_proc}),
                ElementsAre(-7, -12.2, 11, -8.2, 82.4));
    EXPECT_EQ(gdansk.data[1]->te, 2);
}

TEST(ClimateDatasets, KeepTheSlovenianSeasonsAndMeans)
{
    const auto& slovenia = stacjeMeteo_SLO();
    for (const stacjaMeteo* station : slovenia.stations()) {
        SCOPED_TRACE(station->id);
        const Series te = series(*station, &daneMiesiaca::te);
        EXPECT_TRUE(hasDecimals(te, 0));
        // Rounds up to a tenth: a sum of 100 gives 83.33, then 84, then 8.4. Multiplying the whole
        // sum by 10 before dividing keeps an exact quotient from being pushed up by a rounding
        // error.
        EXPECT_EQ(std::ceil(sum(te) * 10 / 12) / 10, station->AvgTemp);
        // The season runs across the new year. Koper's months add up to 200 days, so its start_day
        // lies 165 above its end_day.
        EXPECT_EQ(sum(series(*station, &daneMiesiaca::ld)), 365 - station->start_day + station->end_day);
        EXPECT_THAT(series(*station, &daneMiesiaca::wilg_proc), Each(IsNan()));
    }
    EXPECT_THAT(series(slovenia.jesenice, &daneMiesiaca::ld),
                ElementsAre(31, 28, 31, 30, 31, 19, 0, 18, 30, 31, 30, 31));
    EXPECT_THAT(series(slovenia.koper, &daneMiesiaca::ld),
                ElementsAre(31, 28, 31, 30, 5, 0, 0, 0, 0, 14, 30, 31));
    EXPECT_THAT(
        (Series{slovenia.koper.ProjTemp, slovenia.koper.TempPrimankljaj, slovenia.koper.EnergijaSevanja}),
        ElementsAre(-4, 2100, 1283));
}

TEST(ClimateDatasets, HeatAllYearInSlovakiaAndLithuania)
{
    // Shared by both countries, so a year repeated across the border would also lower the count of
    // 41.
    std::set<Series> temperatures;
    for (const auto& stations : {stacjeMeteo_SK().stations(), stacjeMeteo_LT().stations()}) {
        for (const stacjaMeteo* station : stations) {
            EXPECT_EQ(sum(series(*station, &daneMiesiaca::ld)), 365);
            EXPECT_TRUE(hasDecimals(series(*station, &daneMiesiaca::wilg_proc), 0));
            temperatures.insert(series(*station, &daneMiesiaca::te));
        }
    }
    EXPECT_EQ(temperatures.size(), 41u);
    EXPECT_THAT(series(stacjeMeteo_LT().Klaipeda, &daneMiesiaca::wilg_proc),
                Each(testing::AllOf(testing::Ge(73), testing::Le(81))));
}

TEST(ClimateDatasets, BorrowWarsawsRadiationWhereTheyHaveNoExtremes)
{
    for (const auto& stations :
         {stacjeMeteo_SK().stations(), stacjeMeteo_SLO().stations(), stacjeMeteo_LT().stations()}) {
        for (const stacjaMeteo* station : stations) {
            EXPECT_EQ(station->promieniowanie, stacjeMeteo_MI_2008().Warszawa_Okecie.promieniowanie);
            // NaN marks these figures as absent, where a 0 would read as a temperature.
            for (const Key key : {&daneMiesiaca::t_min, &daneMiesiaca::t_max, &daneMiesiaca::tn})
                EXPECT_THAT(series(*station, key), Each(IsNan()));
        }
    }
}

TEST(Calendar, IsACommonYear)
{
    EXPECT_EQ(miesiace::liczbaDni(2), 28);
    EXPECT_EQ(miesiace::liczbaGodzin(4), 720);
    // 6552 hours are 273 days of 24 hours.
    EXPECT_EQ(miesiace::liczbaGodzinSezonGrzewczy(), 6552);
    EXPECT_THAT(miesiace::liczbaGodzin(13), IsNan());
    const miesiacRoku& october = *miesiace::MIESIACE()[10];
    EXPECT_EQ(&october, miesiace::MIESACE()[10]);
    EXPECT_THAT((QStringList{october.desc_pl, october.desc_sk, october.desc_en, october.romanian_number}),
                ElementsAre("Październik", "Október", "October", "X"));
}

} // namespace
} // namespace app
