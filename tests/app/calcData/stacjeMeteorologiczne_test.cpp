/*
 * Checks which climate stations a country offers, their degree days and the figures derived from
 * their months. config.country selects both the default list and the basis of the degree days, so
 * expectations change after it is set. The Belgian stations carry monthly data, while the Dutch
 * one tested has none and yields NaN or empty results. An unknown id gives NaN, null or the third
 * zone, depending on the lookup.
 */
#include "app/calcData/stacjeMeteorologiczne.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_BE.h"
#include "app/config.h"

#include <gmock/gmock.h>

namespace app::stacjeMeteorologiczne {
namespace {

using testing::IsNan;

// Puts names, order and degree days into one text, so a single comparison covers the whole offer.
QString offered(const QString& src = {})
{
    QStringList entries;
    for (const stacjaMeteo* station : listaStacjiMeteo(src))
        entries << station->desc + ' ' + platform::numberText(getKlimatHDD(station->id));
    return entries.join(", ");
}

TEST(ClimateStations, AreOfferedByCountryWithDegreeDaysOnItsBasis)
{
    EXPECT_EQ(offered(), "Oostende 1982, Saint Hubert 2761, Uccle 1913.4");
    EXPECT_THAT(getKlimatHDD(5105), IsNan());
    EXPECT_EQ(getKlimatHDD(4101, "hdd_18_10"), 2012);

    config.country = "nl";
    EXPECT_EQ(offered(), "De Bilt (Utrecht) 2137, Wageningen 2234, Zuid Limburg / Beek 2144, De Kooy 2093, "
                         "Amsterdam 2085, Rotterdam 2040, Eindhoven 2113, Groningen 2368");
    // Uccle now shows 2012, its hdd_18_10 figure from above, and not 1913.4: the basis follows the
    // country in the configuration, not the station's.
    EXPECT_EQ(offered("zandorel_pirsvel_be"), "Oostende 2032, Saint Hubert 2922, Uccle 2012");

    config.country = "de";
    EXPECT_EQ(offered(), "");
    EXPECT_THAT(getKlimatHDD(4101), IsNan());
}

TEST(ClimateStations, AreFoundById)
{
    const stacjaMeteo* uccle = getStacjaMeteo(4101);
    ASSERT_EQ(uccle, &stacjeMeteo_BE().uccle);
    EXPECT_EQ(uccle->ns, "svn_4101");
    EXPECT_EQ(uccle->strefa, "0");
    EXPECT_EQ(getStrefaKlimatyczna(4101), 0);

    // 4101.5 must not be cut down to 4101, and 52 belongs to a station of the radiation registry.
    for (const double unknown : {52.0, 4101.5, platform::notANumber}) {
        EXPECT_EQ(getStacjaMeteo(unknown), nullptr);
        EXPECT_THAT(getKlimatHDD(unknown), IsNan());
        EXPECT_EQ(getStrefaKlimatyczna(unknown), 3);
    }
}

TEST(ClimateStations, HaveMonthsInBelgiumOnly)
{
    for (const stacjaMeteo* station : listaStacjiMeteo()) {
        double degreeDays = 0;
        for (const daneMiesiaca& month : station->data)
            degreeDays += month.hdd;
        EXPECT_EQ(degreeDays, station->hdd_18_10);
        EXPECT_EQ(station->promieniowanie[7]->SE, 130639);
        // Months sit at 1 to 12, with empty slots on either side.
        EXPECT_EQ(station->data[0], nullptr);
        EXPECT_EQ(station->data[13], nullptr);
    }
    EXPECT_TRUE(getStacjaMeteo(5105)->data.empty());
    EXPECT_EQ(getStacjaMeteo(5105)->promieniowanie[1], nullptr);
}

TEST(ClimateLookups, SumUpAStationsMonths)
{
    EXPECT_EQ(getTemperatura(4103, 7), 17.3);
    EXPECT_EQ(getLiczbaGodzinOgrzewania(4101, 1), 720);
    EXPECT_EQ(getLiczbaGodzinOgrzewaniaRok(4101), 3768);
    // 4800 hours are 200 days; the two days in June would make it 4848.
    EXPECT_EQ(getLiczbaGodzinOgrzewaniaRok(4102), 4800) << "without the two days in June";
    EXPECT_DOUBLE_EQ(calcKlimatSd(4101), 2139.1);
    EXPECT_DOUBLE_EQ(calcKlimatSd(4103), 2214.3);
    EXPECT_DOUBLE_EQ(calcKlimatSg(4102), 75108) << "with them";
    EXPECT_EQ(calcKlimatSd(4101, 20, 5), 2355);
    EXPECT_DOUBLE_EQ(SredniaRocznaTemperatura_calc(4102), 8.65);
    EXPECT_EQ(getMonthMinSol(4102), 12);
    EXPECT_THAT(*getCWDaneMeteo(4101)[12], testing::FieldsAre(12, 4.1, IsNan()));
    EXPECT_EQ(getStacjaMeteoIndex(4103), 0);
    // Positions run on from the three Belgian stations to the eight Dutch ones, so the last of
    // eleven is 10.
    EXPECT_EQ(getStacjaMeteoIndex(5108), 10);
}

TEST(ClimateLookups, GiveNothingWhereTheDataEnds)
{
    for (const double id : {5105, 52}) {
        EXPECT_THAT((std::vector{getTemperatura(id, 1), getLiczbaGodzinOgrzewaniaRok(id), calcKlimatSg(id),
                                 SredniaRocznaTemperatura_calc(id), getMonthMinSol(id)}),
                    testing::Each(IsNan()));
        EXPECT_TRUE(getCWDaneMeteo(id).empty());
        EXPECT_EQ(getStacjaAktynometryczna(id), nullptr);
    }
    // Months 0 and 13 lie outside the year, while the sky temperature and radiation are missing
    // even for a valid month.
    EXPECT_THAT((std::vector{getTemperatura(4101, 0), getLiczbaDniOgrzewania(4101, 13),
                             getTemperaturaNieba(4101, 1), getPromieniowanieSloneczneMiesieczne(4101, 1, "S"),
                             getSredniePromieniowanieSloneczneMiesieczne(4101, 1, "S"),
                             getPromieniowanieSloneczneRoczne(4101, "S")}),
                testing::Each(IsNan()));
    EXPECT_EQ(getStacjaMeteoIndex(52), -1);
}

TEST(ClimateLookups, PutAnUnknownStationInTheThirdZone)
{
    EXPECT_EQ(SredniaRocznaTemperatura_value(52), 7.6);
    EXPECT_EQ(getStrefaKlimatycznaSymbol(52), "III");
    // A known station in zone 0 gets no mean and no symbol, unlike the unknown one.
    EXPECT_THAT(SredniaRocznaTemperatura_value(4101), IsNan());
    EXPECT_EQ(getStrefaKlimatycznaSymbol(4101), "");
    EXPECT_EQ(TemperaturaObliczeniowaStrefa(5), -24);
    EXPECT_EQ(TemperaturaObliczeniowaMeteo(5105), -20);
}

TEST(ClimateLookups, PickTheGroundsSetAndColumn)
{
    const double none = platform::notANumber;
    // With a at 0, b picks the column: 0.5 gives 13.4 in January, while 3 and NaN give 5.7. The
    // values 10 and -1 for a lead to one set, and NaN for a to another.
    const struct {
        double a, b, january, july;
    } cases[] = {{0, 0.5, 13.4, 17.2}, {0, 3, 5.7, 7.6},  {0, none, 5.7, 7.6},
                 {10, 1, 5, 7.2},      {-1, 2.9, 5, 7.2}, {none, 0, 15.3, 18.2}};
    for (const auto& [a, b, january, july] : cases) {
        const auto year = getCWDaneMeteoGrunt(a, b);
        EXPECT_THAT(*year[1], testing::FieldsAre(1, january, 1)) << a << ' ' << b;
        EXPECT_THAT(*year[7], testing::FieldsAre(7, july, 1)) << a << ' ' << b;
    }
}

} // namespace
} // namespace app::stacjeMeteorologiczne
